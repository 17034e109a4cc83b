#pragma once
// A test runtime whose content folder holds a copy of the shipped dictionaries, and a guard that sets
// the device language through the locale variables and puts them back afterwards.
#include "i18n/languageManager.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace langtest {

// Sets the device language for the life of the guard ("el_GR.UTF-8"; "" leaves every variable unset).
class DeviceLanguage {
public:
    explicit DeviceLanguage(const std::string& locale) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        set(locale);
    }
    ~DeviceLanguage() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    DeviceLanguage(const DeviceLanguage&) = delete;
    DeviceLanguage& operator=(const DeviceLanguage&) = delete;

    void set(const std::string& locale) {
        for (const char* name : kNames)
            unsetenv(name);
        if (locale.empty()) return;
        setenv("LC_ALL", locale.c_str(), 1);
        setenv("LANG", locale.c_str(), 1);
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

// The scene object that carries the text provider.
inline const char* const kManagerObject = R"({"name": "Language", "components": {"languageManager": {}}})";

struct LanguageWorld : qetest::TestWorld {
    LanguageWorld() : qetest::TestWorld(qetest::gameRegistry()) {
        std::filesystem::copy(std::string(QUINDLE_SOURCE_CONTENT) + "/i18n", content + "/i18n",
                              std::filesystem::copy_options::recursive);
    }

    // Loads a scene holding the text provider (and `more` objects) and runs its first frame.
    languageManager* start(const std::string& more = "") {
        std::string objects = kManagerObject;
        if (!more.empty()) objects += ", " + more;
        if (!load(objects).ok) return nullptr;
        frames(1);
        return languageManager::Instance();
    }

    // A new program start on the same data and content folders.
    void restart() {
        qe::RuntimeConfig config = rt->config;
        run.reset();
        rt.reset();
        rt = std::make_unique<qe::Runtime>(config);
        run = std::make_unique<qe::HeadlessRunner>(*rt);
    }
};

} // namespace langtest

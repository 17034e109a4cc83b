// The game's text provider as a start reads it: the input is one of the five dictionary files (the
// first byte picks which), the others are the shipped ones. A fresh runtime loads a scene holding the
// provider and runs its first frame. It never crashes; every entry the soft reader keeps is the
// text of its key in that language, and a key lost to damage reads in English.
#include "FuzzSupport.h"

#include "i18n/PoFile.h"
#include "i18n/languageManager.h"
#include "platform/core/Runtime.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/loader/Describe.h"
#include "platform/log/Log.h"
#include "registry/Registry.h"

#include <memory>

namespace {

const char* const kFiles[] = {"en.po", "tr.po", "es.po", "el.po", "ro.po"}; // by language code

struct Content {
    fuzz::TempDir dir{"dictionary"};
    qe::ClassRegistry registry;
    std::string content = dir.path + "/content";
    std::string data = dir.path + "/data";
    std::string scene = content + "/scenes/language.json";

    Content() {
        namespace fs = std::filesystem;
        registerBehaviours(registry);
        fs::path shipped = QUINDLE_SOURCE_CONTENT;
        fs::create_directories(content + "/scenes");
        fs::create_directories(content + "/i18n");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "i18n" && entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), fs::path(content) / entry.path().filename());
        for (const char* file : kFiles)
            fs::copy_file(shipped / "i18n" / file, fs::path(content) / "i18n" / file);
        fuzz::writeFile(scene, R"({"format": 1, "objects": [
            {"name": "Language", "components": {"languageManager": {}}}]})");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Content c;
    if (size == 0) return 0;
    int code = data[0] % 5;
    std::string text = fuzz::text(data + 1, size - 1);
    std::string file = c.content + "/i18n/" + kFiles[code];
    fuzz::writeFile(file, text);
    std::filesystem::remove_all(c.data); // the stored language of the last input

    {
        qe::RuntimeConfig config;
        config.contentDir = c.content;
        config.dataDir = c.data;
        config.seed = 1;
        config.registry = &c.registry;
        qe::Runtime rt(config);
        qe::HeadlessRunner run(rt);
        FUZZ_CHECK(rt.loadSceneFileNow(c.scene).ok);
        run.frame();
        languageManager* texts = languageManager::Instance();
        FUZZ_CHECK(texts);
        i18n::PoReading reading = i18n::parsePoSoftly(text);
        const languageManager::Dictionary& dic = texts->dictionaryOf(code);
        for (const i18n::PoEntry& e : reading.entries) {
            auto it = dic.find(e.key);
            FUZZ_CHECK(it != dic.end() && it->second == e.text);
        }
        texts->currentLang = code;
        const languageManager::Dictionary& english = texts->dictionaryOf(0);
        for (const i18n::PoProblem& p : reading.problems) {
            if (p.droppedKey.empty() || dic.count(p.droppedKey)) continue;
            auto it = english.find(p.droppedKey);
            FUZZ_CHECK(texts->GetText(p.droppedKey) == (it == english.end() ? std::string() : it->second));
        }
    }
    qe::clearLog();
    std::filesystem::copy_file(std::string(QUINDLE_SOURCE_CONTENT) + "/i18n/" + kFiles[code], file,
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}

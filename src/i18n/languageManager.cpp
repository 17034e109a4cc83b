#include "i18n/languageManager.h"

#include "i18n/PoFile.h"
#include "platform/core/Runtime.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

#include <filesystem>
#include <vector>

namespace {

const char* const kLanguageKey = "GAMELANGUAGE";

} // namespace

void languageManager::awake() {
    if (instance() && instance() != this) {
        runtime().destroy(gameObject);
        return;
    }
    instance() = this;
    runtime().dontDestroyOnLoad(gameObject);
    fillDictionaries();
    currentLang = getLanguage();
}

void languageManager::onDestroy() {
    if (instance() == this) instance() = nullptr;
}

void languageManager::fillDictionaries() {
    struct Source {
        const char* file;
        Dictionary* dic;
    };
    const Source sources[] = {
        {"en.po", &enDic}, {"tr.po", &trDic}, {"es.po", &esDic}, {"el.po", &grDic}, {"ro.po", &roDic},
    };
    std::filesystem::path dir = std::filesystem::path(runtime().config.contentDir) / "i18n";
    for (const Source& s : sources) {
        s.dic->clear();
        std::vector<i18n::PoEntry> entries;
        std::string error;
        if (!i18n::readPo((dir / s.file).string(), entries, error)) {
            // The game still runs; screens in this language show empty labels.
            qe::logLine("SS! languageManager: " + error + "; its dictionary stays empty");
            continue;
        }
        for (i18n::PoEntry& e : entries)
            s.dic->emplace(std::move(e.key), std::move(e.text));
    }
}

const languageManager::Dictionary& languageManager::dictionaryOf(int code) const {
    switch (code) {
    case 1:
        return trDic;
    case 2:
        return esDic;
    case 3:
        return grDic;
    case 4:
        return roDic;
    default:
        return enDic;
    }
}

std::string languageManager::GetText(const std::string& key) const {
    const Dictionary& dic = dictionaryOf(currentLang);
    auto it = dic.find(key);
    return it == dic.end() ? std::string() : it->second;
}

int languageManager::codeOfDeviceLanguage(const std::string& iso639) {
    if (iso639 == "tr") return 1;
    if (iso639 == "es") return 2;
    if (iso639 == "el") return 3;
    if (iso639 == "ro") return 4;
    return 0;
}

int languageManager::getLanguageRank() {
    return codeOfDeviceLanguage(qe::systemLocale().language);
}

int languageManager::getLanguage() const {
    return runtime().settings->getInt(kLanguageKey, getLanguageRank());
}

std::string languageManager::getSystemLanguage() const {
    switch (currentLang) {
    case 1:
        return "Turkish";
    case 2:
        return "Spanish";
    case 3:
        return "Greek";
    case 4:
        return "Romanian";
    default:
        return "English";
    }
}

void languageManager::setLanguage(int i) {
    runtime().settings->setInt(kLanguageKey, i);
    runtime().settings->flush();
    currentLang = i;
}

/*
 * Loads the dictionaries and answers key lookups in the current language. awake claims the shared
 * instance, fills every dictionary and only then reads the chosen language, because noticeDamage
 * depends on the flags that fillDictionaries sets. GetText uses the damage records to choose
 * between the English and the empty text. update passes waiting notices to the toast, and
 * textOutsideGame does a similar lookup from the files alone, without an instance.
 */
#include "i18n/languageManager.h"

#include "i18n/PoFile.h"
#include "i18n/noticeToast.h"
#include "platform/core/Runtime.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

namespace {

// Used for writing in setLanguage and for reading in getLanguage and textOutsideGame, so a program
// without a game world finds the same choice.
const char* const kLanguageKey = "GAMELANGUAGE";
// The dictionary files by language code.
const char* const kFiles[] = {"en.po", "tr.po", "es.po", "el.po", "ro.po"};

// A damaged dictionary is told to the log and to stderr alike: a translator editing a file sees what
// broke without a debug switch, and a player still gets every other text.
void tell(const std::string& what) {
    qe::logLine("SS! languageManager: " + what);
    std::fprintf(stderr, "quindle: languageManager: %s\n", what.c_str());
}

// One line per fault, up to kMaxToldProblems for a file; the rest is counted in one more line.
void tellProblems(const std::string& path, const std::vector<i18n::PoProblem>& problems, bool english) {
    const char* fallback = english ? "reads as the empty text" : "reads in English";
    size_t told = 0;
    for (const i18n::PoProblem& p : problems) {
        if (told == languageManager::kMaxToldProblems) break;
        std::string line = path + ": line " + std::to_string(p.line) + ": " + p.what;
        if (!p.droppedKey.empty()) line += "; \"" + p.droppedKey + "\" is dropped and " + fallback;
        tell(line);
        ++told;
    }
    // With 25 problems in a file, 20 are told one by one and this line speaks of 5 more, 25 in
    // all.
    if (problems.size() > told)
        tell(path + ": " + std::to_string(problems.size() - told) + " more problems not shown (" +
             std::to_string(problems.size()) + " in all)");
}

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
    noticeDamage(currentLang);
}

void languageManager::update() {
    if (runtime().notices.pending.empty()) return;
    // Notices are taken only when a toast exists; until then they stay pending and the next update
    // tries again.
    if (noticeToast* toast = noticeToast::get()) toast->show(runtime().notices.take());
}

void languageManager::noticeDamage(int code) {
    // A code outside 1 to 4 counts as English, as in dictionaryOf, which also keeps the index
    // inside the five-element arrays.
    const std::size_t c = code >= 1 && code <= 4 ? static_cast<std::size_t>(code) : 0;
    // Marked per language, so switching back and forth does not post the same notice twice.
    if (damageNoticed[c] || !faultyFile[c]) return;
    damageNoticed[c] = true;
    std::string path = (std::filesystem::path(runtime().config.contentDir) / "i18n" / kFiles[c]).string();
    runtime().notices.post("languagefailed", path + (damagedFile[c] ? " could not be loaded"
                                                                    : " is damaged; some texts are missing"));
}

void languageManager::onDestroy() {
    // A later copy that removes itself in awake comes through here too and must not clear the
    // first copy's instance.
    if (instance() == this) instance() = nullptr;
}

void languageManager::fillDictionaries() {
    struct Source {
        const char* file;
        Dictionary* dic;
    };
    // The order must match kFiles and the language codes: the loop index also picks the slot in
    // the damage arrays, and dictionaryOf switches on the same numbers. English has to come first
    // for the comparison in tellAbsentKeys.
    const Source sources[] = {
        {kFiles[0], &enDic}, {kFiles[1], &trDic}, {kFiles[2], &esDic},
        {kFiles[3], &grDic}, {kFiles[4], &roDic},
    };
    std::filesystem::path dir = std::filesystem::path(runtime().config.contentDir) / "i18n";
    for (std::size_t code = 0; code < std::size(sources); ++code) {
        const Source& s = sources[code];
        s.dic->clear();
        damagedKeys[code].clear();
        damagedFile[code] = false;
        faultyFile[code] = false;
        bool english = s.dic == &enDic;
        std::string path = (dir / s.file).string();
        i18n::PoReading reading;
        std::string error;
        if (!i18n::readPoSoftly(path, reading, error)) {
            tell(error +
                 (english ? "; every text reads as the empty text" : "; every text reads in English"));
            damagedFile[code] = faultyFile[code] = true;
            continue;
        }
        tellProblems(path, reading.problems, english);
        // A duplicate key or a stray line sets this too, although no known key was lost.
        faultyFile[code] = !reading.problems.empty();
        for (const i18n::PoProblem& p : reading.problems)
            if (!p.droppedKey.empty()) damagedKeys[code].insert(p.droppedKey);
        // A file with nothing but a header or comments has no faults yet gives no texts. Marking
        // it damaged makes GetText fall back to English for all its keys.
        if (reading.entries.empty()) {
            tell(path + ": holds no entries" +
                 (english ? "; every text reads as the empty text" : "; every text reads in English"));
            damagedFile[code] = faultyFile[code] = true;
        }
        // This moves the strings out of the entries; the problems stay whole for the call below.
        for (i18n::PoEntry& e : reading.entries)
            s.dic->emplace(std::move(e.key), std::move(e.text));
        if (!english && !s.dic->empty()) tellAbsentKeys(path, *s.dic, reading.problems);
    }
}

void languageManager::tellAbsentKeys(const std::string& path, const Dictionary& dic,
                                     const std::vector<i18n::PoProblem>& problems) const {
    // Keys already told as dropped are not counted again.
    std::set<std::string> dropped;
    for (const i18n::PoProblem& p : problems)
        if (!p.droppedKey.empty()) dropped.insert(p.droppedKey);
    size_t absent = 0;
    std::string example;
    // Goes through the English keys only, so a key that exists just in the other language is not
    // told. If en.po gave no entries, nothing counts as absent. The example is the first absent
    // key in the map's sorted order.
    for (const auto& entry : enDic) {
        if (dic.count(entry.first) || dropped.count(entry.first)) continue;
        if (absent++ == 0) example = entry.first;
    }
    if (absent > 0)
        tell(path + ": lacks " + std::to_string(absent) + " keys that en.po holds (such as \"" + example +
             "\"); they read as the empty text");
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
    if (auto it = dic.find(key); it != dic.end()) return it->second;
    // A key this language lost to damage still shows, in English; one its sound dictionary never
    // had reads as the empty text, as a missing key always has.
    const std::size_t code = currentLang >= 1 && currentLang <= 4 ? static_cast<std::size_t>(currentLang) : 0;
    // Reached only when the lookup missed, so a key with one broken and one sound entry still
    // reads in its own language. For English itself the second search misses as well and the
    // result is the empty text.
    if (damagedFile[code] || damagedKeys[code].count(key))
        if (auto it = enDic.find(key); it != enDic.end()) return it->second;
    return std::string();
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

std::string languageManager::textOutsideGame(const std::string& contentDir, const std::string& dataDir,
                                             const std::string& key) {
    std::string settingsFile = (std::filesystem::path(dataDir) / "settings.json").string();
    int code = qe::SettingsStore::peekInt(settingsFile, kLanguageKey).value_or(getLanguageRank());
    std::size_t c = code >= 1 && code <= 4 ? static_cast<std::size_t>(code) : 0;
    // Tries the chosen language and then English; for code 0 both turns read en.po. Unlike
    // GetText, this moves on to English whenever the key is absent or its text is empty, damaged
    // file or not.
    for (std::size_t file : {c, std::size_t{0}}) {
        i18n::PoReading reading;
        std::string error;
        if (!i18n::readPoSoftly((std::filesystem::path(contentDir) / "i18n" / kFiles[file]).string(), reading,
                                error))
            continue;
        for (const i18n::PoEntry& e : reading.entries)
            if (e.key == key && !e.text.empty()) return e.text;
    }
    return std::string();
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

// The code is stored and kept as given; dictionaryOf, GetText, getSystemLanguage and noticeDamage
// each treat one outside 1 to 4 as English. The damage notice comes here as well as in awake,
// since the player may switch to a damaged language later.
void languageManager::setLanguage(int i) {
    runtime().settings->setInt(kLanguageKey, i);
    runtime().settings->flush();
    currentLang = i;
    noticeDamage(i);
}

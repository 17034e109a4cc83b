#pragma once
// The text provider: five dictionaries from text keys to texts, and the current language. The first
// copy that wakes becomes the instance, fills the dictionaries from content/i18n/*.po and survives
// every scene load; later copies remove themselves. A fault in a file costs only the entry it is in and
// is told (file and line) to the log and to stderr, and a player whose language lost texts is told
// once in the game ("languagefailed"). It also hands the runtime's notices to the notice strip. The choice of
// language is stored under "GAMELANGUAGE"; until the player picks one, every start follows the device's
// language.
//
// Language codes: 0 English, 1 Turkish, 2 Spanish, 3 Greek, 4 Romanian.
#include "i18n/PoFile.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "session/GameSession.h"

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

class languageManager : public qe::Behaviour {
public:
    using Dictionary = std::map<std::string, std::string>;

    static languageManager* Instance() { return instance(); }
    static languageManager*& instance() { return GameSession::current().singletons.language; }

    int currentLang = 0;
    Dictionary enDic, trDic, esDic, grDic, roDic;
    // By language code: keys whose entry was dropped as damaged, and whether the whole file was
    // lost (unreadable or empty). Those read in English; a key a sound dictionary simply lacks
    // reads as the empty text.
    std::array<std::set<std::string>, 5> damagedKeys;
    std::array<bool, 5> damagedFile{};
    // By language code: whether its file had any fault at all (some cost no known key).
    std::array<bool, 5> faultyFile{};

    static void describe(qe::Describer&) {}

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Faults of one dictionary file told one per line; beyond this many, one line counts the rest.
    static constexpr std::size_t kMaxToldProblems = 20;

    // The text of `key` in the current language; the English text when damage cost that dictionary
    // the key (a dropped entry, an unreadable or empty file); otherwise "" when it lacks the key.
    std::string GetText(const std::string& key) const;
    // The stored code, or the device's code when nothing is stored yet.
    int getLanguage() const;
    // The code derived from the device's language alone.
    static int getLanguageRank();
    // The current language as the game web service names it ("English" for any unknown code).
    std::string getSystemLanguage() const;
    // Stores the code, writes the settings at once and makes it current.
    void setLanguage(int i);

    // The text of `key` for a program that runs no game world (a second copy of the game telling the
    // player it cannot start): in the language stored in `dataDir` or else the device's, read from
    // its dictionary without owning any file; the English text when that has none, else "".
    static std::string textOutsideGame(const std::string& contentDir, const std::string& dataDir,
                                       const std::string& key);

    // ISO 639 language ("tr") to code; every language without a dictionary is English.
    static int codeOfDeviceLanguage(const std::string& iso639);
    const Dictionary& dictionaryOf(int code) const;

private:
    // Per language code: whether the player was told this session that its file was damaged.
    std::array<bool, 5> damageNoticed{};
    void noticeDamage(int code);
    void fillDictionaries();
    void tellAbsentKeys(const std::string& path, const Dictionary& dic,
                        const std::vector<i18n::PoProblem>& problems) const;
};

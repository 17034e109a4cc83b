// The text provider on the real runtime: dictionaries from the shipped PO files, the language chosen
// from the device until the player picks one, and the stored choice across program starts.
#include "i18n/LanguageWorld.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

using namespace langtest;

namespace {

// Keeps the keys and drops the texts, so dictionaries in different languages can be compared with
// one ==. The set sorts the keys, so their order in the files plays no part here.
std::set<std::string> keysOf(const languageManager::Dictionary& dic) {
    std::set<std::string> keys;
    for (auto& [key, text] : dic)
        keys.insert(key);
    return keys;
}

// Matches a part of a line, so a test need not know the path or prefix that stands before the
// message. A message split over two log lines would not be found.
bool logHas(const std::string& part) {
    const auto& lines = qe::logLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

} // namespace

TEST(LanguageManager, EveryDictionaryHoldsEveryKeyWithText) {
    // Declared before the world, so the locale is in place when the game starts and goes away
    // after the world does.
    DeviceLanguage device("en_US.UTF-8");
    LanguageWorld w;
    languageManager* lm = w.start();
    ASSERT_NE(lm, nullptr);
    std::set<std::string> english = keysOf(lm->enDic);
    // The count is pinned because the comparison below would also pass on five dictionaries that
    // lack the same key. Adding or removing a key means changing this number, the one in the
    // damaged dictionary test and the one in test_po.cpp.
    ASSERT_EQ(english.size(), 360u);
    for (int code = 0; code < 5; ++code) {
        const languageManager::Dictionary& dic = lm->dictionaryOf(code);
        EXPECT_EQ(keysOf(dic), english) << "code " << code;
        for (auto& [key, text] : dic)
            EXPECT_FALSE(text.empty()) << "code " << code << " " << key;
    }
    // Compares addresses, not contents: code 3 must lead to the grDic member itself, not to a copy
    // of it.
    EXPECT_EQ(&lm->dictionaryOf(3), &lm->grDic);
    EXPECT_EQ(lm->grDic.at("winner"), "ΝΙΚΗΤΗΣ");
}

TEST(LanguageManager, DeviceLanguageChoosesTheLanguageUntilOneIsPicked) {
    struct Case {
        const char* locale;
        int code;
        const char* winner; // the text the player sees for "winner"
        const char* webName;
    };
    // The region and the encoding suffix do not matter: "es_MX" gives 2 just as a full Spanish
    // locale would. A language outside the five, "C" and an empty locale all end at code 0.
    const Case cases[] = {
        {"el_GR.UTF-8", 3, "ΝΙΚΗΤΗΣ", "Greek"},
        {"de_DE.UTF-8", 0, "WINNER", "English"},
        {"tr_TR.UTF-8", 1, "KAZANAN", "Turkish"},
        {"es_MX", 2, "GANADOR", "Spanish"},
        {"ro_RO.UTF-8", 4, "CÂȘTIGĂTOR", "Romanian"},
        {"fr_FR.UTF-8", 0, "WINNER", "English"},
        {"C", 0, "WINNER", "English"},
        {"", 0, "WINNER", "English"},
    };
    for (const Case& c : cases) {
        DeviceLanguage device(c.locale);
        LanguageWorld w;
        languageManager* lm = w.start();
        ASSERT_NE(lm, nullptr) << c.locale;
        EXPECT_EQ(languageManager::getLanguageRank(), c.code) << c.locale;
        EXPECT_EQ(lm->getLanguage(), c.code) << c.locale;
        EXPECT_EQ(lm->currentLang, c.code) << c.locale;
        EXPECT_EQ(lm->GetText("winner"), c.winner) << c.locale;
        EXPECT_EQ(lm->getSystemLanguage(), c.webName) << c.locale;
        // Following the device must leave nothing stored. A stored code would win at the next
        // start, and a later change of the device language would go unnoticed.
        EXPECT_FALSE(w.rt->settings->hasKey("GAMELANGUAGE")) << c.locale;
    }
}

TEST(LanguageManager, WithNothingStoredEachStartFollowsTheDeviceOfThatMoment) {
    DeviceLanguage device("el_GR.UTF-8");
    LanguageWorld w;
    ASSERT_EQ(w.start()->currentLang, 3);
    device.set("de_DE.UTF-8");
    w.restart();
    languageManager* lm = w.start();
    EXPECT_EQ(lm->currentLang, 0);
    EXPECT_EQ(lm->GetText("loading"), "Loading.");
}

TEST(LanguageManager, StoredChoiceWinsOverTheDeviceAndSurvivesARestart) {
    DeviceLanguage device("el_GR.UTF-8");
    LanguageWorld w;
    languageManager* lm = w.start();
    lm->setLanguage(2);
    EXPECT_EQ(lm->currentLang, 2);
    EXPECT_EQ(lm->GetText("loading"), "Cargando.");
    // Written at once: the file on disk holds the choice before the program ends.
    qe::SettingsStore onDisk(w.rt->settings->filePath());
    // A second store reads the file itself, so the check does not rest on what the running store
    // holds in memory. The default -1 tells a missing key apart from a stored 0, which is English.
    ASSERT_TRUE(onDisk.load());
    EXPECT_EQ(onDisk.getInt("GAMELANGUAGE", -1), 2);

    // On their own these locales would give 3, 1 and 0, so a 2 can only come from the stored
    // choice.
    for (const char* nextDevice : {"el_GR.UTF-8", "tr_TR.UTF-8", "en_GB.UTF-8"}) {
        device.set(nextDevice);
        w.restart();
        lm = w.start();
        ASSERT_NE(lm, nullptr);
        EXPECT_EQ(lm->currentLang, 2) << nextDevice;
        EXPECT_EQ(lm->getLanguage(), 2) << nextDevice;
        EXPECT_EQ(lm->GetText("winner"), "GANADOR") << nextDevice;
    }
}

TEST(LanguageManager, MissingKeyIsEmptyInEveryLanguage) {
    DeviceLanguage device("en_US.UTF-8");
    LanguageWorld w;
    languageManager* lm = w.start();
    for (int code = 0; code < 5; ++code) {
        // The field is set directly, so the lookup is tried in each language without storing a
        // choice.
        lm->currentLang = code;
        EXPECT_EQ(lm->GetText("name"), "") << code;
        EXPECT_EQ(lm->GetText(""), "") << code;
        EXPECT_EQ(lm->GetText("LOADING"), "") << code; // keys are case-sensitive
        // A known key must still have its text, which shows that the empty results above come from
        // the keys and not from an empty dictionary.
        EXPECT_FALSE(lm->GetText("loading").empty()) << code;
    }
}

TEST(LanguageManager, CodeOutsideTheFiveReadsAsEnglish) {
    DeviceLanguage device("en_US.UTF-8");
    LanguageWorld w;
    languageManager* lm = w.start();
    for (int code : {5, -1, 99}) {
        lm->setLanguage(code);
        EXPECT_EQ(lm->GetText("loading"), "Loading.") << code;
        EXPECT_EQ(lm->getSystemLanguage(), "English") << code;
        // The code is stored as given, not brought into range: after setLanguage(99) the setting
        // reads 99, while the texts and the language name are English.
        EXPECT_EQ(w.rt->settings->getInt("GAMELANGUAGE"), code);
    }
}

TEST(LanguageManager, DamagedOrMissingDictionaryIsEmptyReadsInEnglishAndTheOthersLoad) {
    DeviceLanguage device("el_GR.UTF-8");
    LanguageWorld w;
    std::ofstream(w.content + "/i18n/el.po") << "msgid \"loading\"\nmsgstr \"Φόρτωση\n";
    std::filesystem::remove(w.content + "/i18n/ro.po");
    // Cleared before the start, so the messages found below belong to this reading of the
    // dictionaries.
    qe::clearLog();
    languageManager* lm = w.start();
    ASSERT_NE(lm, nullptr);
    EXPECT_TRUE(lm->grDic.empty());
    EXPECT_TRUE(lm->roDic.empty());
    for (const auto* dic : {&lm->enDic, &lm->trDic, &lm->esDic})
        EXPECT_EQ(dic->size(), 360u);
    EXPECT_TRUE(logHas("el.po: line 2: unterminated string"));
    EXPECT_TRUE(logHas("ro.po: cannot open the file"));
    // The language stays Greek although its dictionary is empty. Only the lookup falls back, so
    // "loading" comes out in English.
    EXPECT_EQ(lm->currentLang, 3);
    EXPECT_EQ(lm->GetText("loading"), "Loading.");
}

TEST(LanguageManager, SecondCopyInALaterSceneIsDiscarded) {
    DeviceLanguage device("en_US.UTF-8");
    LanguageWorld w;
    languageManager* first = w.start();
    // The pick differs from the device's English, so the Romanian text checked below needs both
    // the kept choice and the dictionary filled at the first start.
    first->setLanguage(4);
    std::filesystem::remove_all(w.content + "/i18n"); // a refill would now empty the dictionaries
    for (const char* scene : {"two.json", "three.json"}) {
        ASSERT_TRUE(w.load(kManagerObject, scene).ok);
        w.frames(2);
        EXPECT_EQ(languageManager::Instance(), first);
        // Each loaded scene brings its own manager object, so a count of one means the newcomer is
        // gone and the first has outlived the scene change.
        int copies = 0;
        for (auto& r : w.rt->roots())
            copies += r->name == "Language";
        EXPECT_EQ(copies, 1);
        EXPECT_EQ(first->currentLang, 4);
        EXPECT_EQ(first->GetText("loading"), "Se încarcă.");
    }
}

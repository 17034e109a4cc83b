// Languages on the shipped menus: every fixed label of the main menu and the winner screen in each
// of the five languages, and a pick on the language panel that reloads the menu and outlives a
// restart.
#include "menus/MenuWorld.h"

#include "i18n/languageManager.h"
#include "run/SettingKeys.h"

using menutest::MenuWorld;

namespace {

// Checks the text of the menu labels against the language dictionaries. Each table pairs a label's
// scene path with a dictionary key, and expectLabels looks the key up in one language and compares
// the entry with what the scene shows. One test stores each language before launch and walks from
// the menu to the winner screen; the other picks a language through the panel and launches again.
struct Pair {
    const char* path; // where the label is in the scene
    const char* key;
};

const std::vector<Pair> kMenuLabels = {
    {"PanelLoading/TextLoading", "loading"},
    {"Menu/BtnCompetition/TextCup", "competition"},
    {"Menu/BtnArcade/TextArcade", "arcade"},
    {"PanelShop/Header/TextShop", "shop"},
    {"Menu/BtnMultiplayer/TextMultiplayer", "multiplayer"},
    {"PanelRate/TextRateText", "ratetext"},
    {"PanelRate/Header/TextRateTitle", "ratetitle"},
    {"PanelRate/BtnRateYes/TextRateYes", "yes"},
    {"PanelRate/BtnRateNo/TextRateNo", "no"},
    {"PanelShop/TextTotalScoreTitle", "totalscore"},
};

const std::vector<Pair> kWinnerLabels = {
    {"PanelLoading/TextLoading", "loading"},
    {"Winner/TextWin", "winner"},
    {"Winner/TextRateUs", "winnerrate"},
};

// The expected text comes from the dictionary itself, so a reworded translation needs no change
// here. The check for an empty entry matters because an empty label would otherwise match it. A
// missing key ends only this helper, not the calling test.
void expectLabels(MenuWorld& w, const std::vector<Pair>& pairs, int lang) {
    const languageManager::Dictionary& dic = languageManager::Instance()->dictionaryOf(lang);
    for (const Pair& p : pairs) {
        auto it = dic.find(p.key);
        ASSERT_NE(it, dic.end()) << p.key;
        EXPECT_FALSE(it->second.empty()) << p.key;
        EXPECT_EQ(w.text(p.path), it->second) << "language " << lang << ": " << p.path;
    }
}

} // namespace

TEST(MenuLanguage, EveryFixedLabelInEveryLanguage) {
    // A new world for each language keeps one pass's stored settings out of the next; the language
    // is stored before launch so that the menu starts in it.
    for (int lang = 0; lang < 5; ++lang) {
        MenuWorld w;
        w.preset([&](qe::SettingsStore& s) { s.setInt(settingKeys::gameLanguage, lang); });
        ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
        expectLabels(w, kMenuLabels, lang);
        navigationEngine::actionGoWinner();
        w.frames(2);
        ASSERT_EQ(w.rt->sceneIndex, navigationEngine::sceneWinner);
        expectLabels(w, kWinnerLabels, lang);
    }
}

TEST(MenuLanguage, PickingSpanishReloadsTheMenuInSpanishAndOutlivesARestart) {
    MenuWorld w;
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    EXPECT_EQ(w.text("Menu/BtnCompetition/TextCup"), "COMPETITION");
    EXPECT_EQ(w.stored(settingKeys::gameLanguage), -1) << "nothing picked yet";

    w.press("BtnLanguage");
    ASSERT_TRUE(w.shown("PanelLanguage"));
    EXPECT_EQ(w.rt->findPath("PanelLanguage/Lang0")->image->picture, "lang_button_on");
    EXPECT_EQ(w.rt->findPath("PanelLanguage/Lang2")->image->picture, "lang_button_off");
    // Taken before the press, so that exactly one further load proves the reload.
    size_t loads = w.loaded.size();
    w.press("Lang2");
    ASSERT_EQ(w.loaded.size(), loads + 1);
    EXPECT_EQ(w.loaded.back(), navigationEngine::sceneHome);
    w.frames(1);
    EXPECT_EQ(w.stored(settingKeys::gameLanguage), 2);
    EXPECT_FALSE(w.shown("PanelLanguage")) << "the reloaded menu starts with the panel closed";
    // A literal here, unlike in expectLabels, so a dictionary holding the wrong language would be
    // noticed.
    EXPECT_EQ(w.text("Menu/BtnCompetition/TextCup"), "COMPETICIÓN");
    expectLabels(w, kMenuLabels, 2);
    w.quit();

    // The device now speaks Greek; the pick stands.
    w.device.set("el_GR.UTF-8");
    // This launch has both a stored 2 and a Greek device, so Spanish labels show that the stored
    // pick wins.
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    expectLabels(w, kMenuLabels, 2);
    EXPECT_EQ(w.rt->findPath("PanelLanguage/Lang2")->image->picture, "lang_button_on");
}

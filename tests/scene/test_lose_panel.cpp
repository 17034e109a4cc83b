// A lost competition game on the shipped template: the lose panel shows the turn's prize as missed,
// with no coin as if it had been won, and the reward offer says what the ad gives, in the player's
// language.
#include "TemplateWorld.h"

#include "i18n/languageManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace scenetest;

namespace {

// Every active picture under an object.
bool showsPicture(qe::GameObject* root, const std::string& picture) {
    if (!root || !root->activeInHierarchy()) return false;
    if (root->image && root->image->picture == picture) return true;
    for (auto& c : root->children)
        if (showsPicture(c.get(), picture)) return true;
    return false;
}

} // namespace

TEST(LosePanel, ShowsThePrizeAsMissedAndTheOfferSaysWhatTheAdGives) {
    const struct {
        int language;
        const char* missed;
        const char* offer;
    } cases[] = {{0, "Prize not won", "Watch an ad to play this game again"},
                 {1, "Ödül kazanılamadı", "Bu oyunu yeniden oynamak için reklam izle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TemplateWorld t;
        t.w.rt->settings->setInt("DEV_AD_NOFILL", 0); // a rewarded video is there to offer
        languageManager::Instance()->setLanguage(c.language);
        t.enterStall(Mode::competition, 16, 0);
        ASSERT_TRUE(t.untilReady(10));
        t.swipe(-500, 300); // a miss starts the clock
        ASSERT_TRUE(t.runUntil([] { return gameEndEngine::isGameOver(); }, 130));
        ASSERT_TRUE(t.runUntil([&] { return t.shown("Game/PanelReward"); }, 12));

        qe::GameObject* lose = t.at("Game/PanelEnd/PanelEndLose");
        ASSERT_TRUE(t.shown("Game/PanelEnd/PanelEndLose"));
        EXPECT_FALSE(showsPicture(lose, "coin")) << "nothing was won";
        EXPECT_TRUE(t.shown("Game/PanelEnd/PanelEndLose/TextPrizeMissed"));
        EXPECT_EQ(t.text("Game/PanelEnd/PanelEndLose/TextPrizeMissed"), c.missed);
        EXPECT_EQ(t.text("Game/PanelEnd/TextEndScore"), "1.000") << "the prize of the turn";
        EXPECT_EQ(t.text("Game/PanelReward/Card/TextRewardOffer"), c.offer);
        // The win panel keeps its coin: there it is the prize.
        EXPECT_FALSE(showsPicture(t.at("Game/PanelEnd"), "coin")) << "nowhere on the end panel";
        qe::GameObject* win = t.at("Game/PanelEnd/PanelEndWin");
        ASSERT_NE(win, nullptr);
        win->setActive(true);
        EXPECT_TRUE(showsPicture(win, "coin"));
    }
}

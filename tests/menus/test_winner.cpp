// The shipped winner screen: what it does when it starts and where its buttons lead.
#include "menus/MenuWorld.h"

#include "run/utilityEngine.h"

using menutest::MenuWorld;

namespace {

// The program is launched, a competition is started, and its last game is won.
void reachWinner(MenuWorld& w) {
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    w.press("BtnCompetition");
    utilityEngine::Instance()->currentGame = utilityEngine::competitionLength - 1;
    utilityEngine::rateShowed() = true;
    navigationEngine::actionNextGame();
    w.frames(2);
    ASSERT_EQ(w.rt->sceneIndex, navigationEngine::sceneWinner);
}

} // namespace

TEST(Winner, StartReportsTheWinPlaysTheFanfareAndAllowsTheRatePromptAgain) {
    MenuWorld w;
    reachWinner(w);
    EXPECT_FALSE(w.shown("PanelLoading"));
    EXPECT_EQ(w.analytics().back(), "eventWinGameCompetition");
    EXPECT_EQ(w.played("13_winner"), 1);
    EXPECT_FALSE(utilityEngine::rateShowed());
    EXPECT_EQ(w.text("Winner/Prize/TextPrize"), "1.000.000");
}

TEST(Winner, ButtonsLeadHomeToANewCompetitionAndToTheStore) {
    struct Case {
        const char* button;
        int scene; // -1: stays on the winner screen
        bool loading;
        bool opensStore;
    };
    for (const Case& c :
         {Case{"BtnHome", navigationEngine::sceneHome, true, false}, Case{"BtnPlayAgain", -1, true, false},
          Case{"BtnRate", navigationEngine::sceneWinner, false, true}}) {
        MenuWorld w;
        reachWinner(w);
        int clicks = w.played("00_menu");
        int starts = MenuWorld::logCount("SS! startGame");
        qe::GameObject* b = w.rt->find(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        w.rt->pressButton(*b); // the click, before the frame that would leave the screen
        EXPECT_EQ(w.shown("PanelLoading"), c.loading) << c.button;
        EXPECT_EQ(w.played("00_menu"), clicks + (c.loading ? 1 : 0)) << c.button;
        w.frames(2);
        if (c.scene >= 0) {
            EXPECT_EQ(w.rt->sceneIndex, c.scene) << c.button;
        } else {
            EXPECT_GE(w.rt->sceneIndex, 7) << c.button << ": a game of the new run";
            EXPECT_EQ(MenuWorld::logCount("SS! startGame"), starts + 1);
            EXPECT_EQ(utilityEngine::Instance()->currentGame, 0);
        }
        EXPECT_EQ(MenuWorld::logCount("open url: " + navigationEngine::storePageUrl()), c.opensStore ? 1 : 0)
            << c.button;
    }
}

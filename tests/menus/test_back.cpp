// The back button (Escape on the desktop): the runtime offers it from the last behaviour in scene
// order to the first until one takes it; the main menu closes its top-most panel with it, the winner
// screen goes home, and scripts can press it.
#include "menus/MenuWorld.h"

#include "platform/headless/Script.h"
#include "support/Probe.h"

using menutest::MenuWorld;

namespace {

// Notes in the shared journal that it was asked, then answers as the scene told it to. The journal
// therefore holds the offers that were declined as well as the one that was taken.
class backProbe : public qe::Behaviour {
public:
    std::string tag;
    bool takes = false;
    // The field names here are the JSON keys that probe() writes, so the two must change together.
    static void describe(qe::Describer& d) {
        d.field("tag", &backProbe::tag);
        d.field("takes", &backProbe::takes);
    }
    bool onBack() override {
        qetest::journal().push_back(tag);
        return takes;
    }
};

// Built once on the first call and kept for the rest of the program, so the reference handed to
// each TestWorld stays valid.
const qe::ClassRegistry& backRegistry() {
    static qe::ClassRegistry r = [] {
        qe::ClassRegistry reg;
        reg.add<backProbe>("backProbe");
        return reg;
    }();
    return r;
}

// The tag doubles as the object's name. active belongs to the object and takes to the component,
// and both are written as bare JSON booleans.
std::string probe(const std::string& tag, bool takes, bool active = true) {
    return R"({"name": ")" + tag + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": {"backProbe": {"tag": ")" + tag + R"(", "takes": )" +
           (takes ? "true" : "false") + "}}}";
}

} // namespace

TEST(BackButton, OfferedFromTheLastBehaviourToTheFirstUntilOneTakesIt) {
    struct Case {
        std::vector<std::string> objects;
        bool taken;
        std::vector<std::string> asked;
    };
    // In the first row D is asked and declines, C takes it, and B and A are not asked, although A
    // would have taken it too.
    for (const Case& c : std::vector<Case>{
             {{probe("A", true), probe("B", false), probe("C", true), probe("D", false)}, true, {"D", "C"}},
             {{probe("A", false), probe("B", false)}, false, {"B", "A"}},
             {{probe("A", true), probe("B", true, false)}, true, {"A"}}, // an inactive one is not asked
             {{}, false, {}},
         }) {
        qetest::TestWorld w(backRegistry());
        std::string list;
        for (auto& o : c.objects)
            list += (list.empty() ? "" : ",") + o;
        ASSERT_TRUE(w.load(list).ok);
        w.frames(1);
        // The journal outlives the worlds, so it is cleared after the frame and before the press:
        // what it holds afterwards comes from this one back().
        qetest::journal().clear();
        EXPECT_EQ(w.rt->back(), c.taken);
        EXPECT_EQ(qetest::journal(), c.asked);
    }
    qetest::journal().clear();
}

TEST(BackButton, ChildrenComeAfterTheirParentSoTheInnerPanelIsAskedFirst) {
    qetest::TestWorld w(backRegistry());
    ASSERT_TRUE(w.load(R"({"name": "Outer", "components": {"backProbe": {"tag": "outer", "takes": true}},
                         "children": [{"name": "Inner", "components": {"backProbe": {"tag": "inner", "takes": true}}}]})")
                    .ok);
    w.frames(1);
    qetest::journal().clear();
    EXPECT_TRUE(w.rt->back());
    // Both probes would take it, so a single entry shows the order as well as the stop: a parent
    // precedes its child in scene order, and the walk runs backwards.
    EXPECT_EQ(qetest::journal(), std::vector<std::string>{"inner"});
    qetest::journal().clear();
}

TEST(BackButton, MainMenuClosesTheTopMostPanelFirst) {
    // Each row runs on its own MenuWorld with a fresh data folder, so no panel or setting carries
    // over. The empty row goes straight to the quit question.
    struct Case {
        std::vector<const char*> open;   // buttons pressed, in order
        std::vector<const char*> closes; // panels closed by successive backs
    };
    for (const Case& c : std::vector<Case>{
             {{"BtnShop"}, {"PanelShop"}},
             {{"BtnArcade"}, {"PanelPractice"}},
             {{"BtnLanguage"}, {"PanelLanguage"}},
             {{}, {}},
         }) {
        MenuWorld w;
        ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
        for (const char* b : c.open)
            w.press(b);
        for (const char* panel : c.closes) {
            ASSERT_TRUE(w.shown(panel)) << panel;
            EXPECT_TRUE(w.rt->back()) << panel;
            EXPECT_FALSE(w.shown(panel)) << panel;
        }
        // With nothing left to close, back asks whether to quit; a second back closes the question.
        ASSERT_FALSE(w.shown("PanelQuit"));
        // back() reports true here as well: opening the question counts as taking the button.
        EXPECT_TRUE(w.rt->back()) << "nothing left to close";
        EXPECT_TRUE(w.shown("PanelQuit"));
        EXPECT_TRUE(w.rt->back());
        EXPECT_FALSE(w.shown("PanelQuit"));
        EXPECT_EQ(w.rt->sceneIndex, navigationEngine::sceneHome);
        // Closing the question with back is not a yes, so no quit may be recorded.
        EXPECT_FALSE(w.rt->quitRequested);
    }
}

TEST(BackButton, OnTheBareMenuItAsksWhetherToQuit) {
    struct Case {
        const char* answer;
        bool quits;
    };
    for (const Case& c : {Case{"BtnQuitNo", false}, Case{"BtnQuitYes", true}}) {
        SCOPED_TRACE(c.answer);
        MenuWorld w;
        ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
        ASSERT_FALSE(w.shown("PanelQuit"));
        EXPECT_TRUE(w.rt->back());
        // ASSERT, because the lines below use the found labels without a null check.
        ASSERT_TRUE(w.shown("PanelQuit"));
        EXPECT_EQ(w.rt->find("TextQuitAsk")->text->value, "Quit the game?");
        EXPECT_EQ(w.rt->find("TextQuitYes")->text->value, "YES");
        w.press(c.answer);
        EXPECT_FALSE(w.shown("PanelQuit"));
        // Quitting is only a request flag on the runtime. The world goes on, which is why the
        // panel and the scene can still be checked after a yes.
        EXPECT_EQ(w.rt->quitRequested, c.quits);
        EXPECT_EQ(w.rt->sceneIndex, navigationEngine::sceneHome);
    }
}

// A quit asked by the game ends a headless script where it stands, as a closed window would.
TEST(BackButton, AQuitEndsTheScript) {
    MenuWorld w;
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    std::vector<qe::ScriptLine> lines;
    std::string err;
    // back opens the quit question and the press answers it, so the wait and the shop press that
    // follow must not be carried out.
    ASSERT_TRUE(qe::parseScript("back\npress BtnQuitYes\nwait 5\npress BtnShop\n", lines, err)) << err;
    const double t = w.rt->time;
    // play() still returns true: a script cut short by a quit is not a failed one.
    ASSERT_TRUE(w.run->play(lines, -1, err)) << err;
    EXPECT_TRUE(w.rt->quitRequested);
    EXPECT_FALSE(w.shown("PanelShop"));
    // The script's wait of 5 seconds would push the difference past 1.0 if it ran.
    EXPECT_LT(w.rt->time - t, 1.0);
}

TEST(BackButton, ShopOverPracticeClosesTheShopThenPractice) {
    MenuWorld w;
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    w.press("BtnArcade");
    // The shop opened from code over the practice panel, as another entry point might.
    w.rt->findBehaviour<mainEngine>()->actionShopPanel(true);
    EXPECT_TRUE(w.rt->back());
    EXPECT_FALSE(w.shown("PanelShop"));
    EXPECT_TRUE(w.shown("PanelPractice"));
    // lastPractice() has to stay true while only the shop above it closes, and turn false with the
    // practice panel itself.
    EXPECT_TRUE(mainEngine::lastPractice());
    EXPECT_TRUE(w.rt->back());
    EXPECT_FALSE(w.shown("PanelPractice"));
    EXPECT_FALSE(mainEngine::lastPractice());
}

TEST(BackButton, DeclinesTheRatePromptAndIsSwallowedWhileLoading) {
    MenuWorld w;
    // The value is flushed to the data folder, and launch() then builds a new runtime that reads
    // it back; with 3 stored, the menu opens the rate panel.
    w.preset([](qe::SettingsStore& s) { s.setInt("GAMEOPENCOUNT", 3); });
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    ASSERT_TRUE(w.shown("PanelRate"));
    EXPECT_TRUE(w.rt->back());
    EXPECT_FALSE(w.shown("PanelRate"));
    // Back on this panel counts as the answer No and sends the same event name.
    EXPECT_EQ(w.analytics().back(), "eventRateNo");
    // -1 is what stored() gives for a key that is not set, so declining leaves RATEUS without an
    // answer.
    EXPECT_EQ(w.stored("RATEUS"), -1);

    // While the loading panel is up the button does nothing, and nothing else gets it.
    w.rt->pressButton(*w.rt->find("BtnMultiplayer"));
    ASSERT_TRUE(w.shown("PanelLoading"));
    EXPECT_TRUE(w.rt->back());
    EXPECT_TRUE(w.shown("PanelLoading"));
}

TEST(BackButton, WinnerScreenGoesHome) {
    MenuWorld w;
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    navigationEngine::actionGoWinner();
    w.frames(2);
    ASSERT_EQ(w.rt->sceneIndex, navigationEngine::sceneWinner);
    EXPECT_TRUE(w.rt->back());
    EXPECT_TRUE(w.shown("PanelLoading"));
    // No frame has run since the first back, so the winner scene is still there to receive this
    // one.
    EXPECT_TRUE(w.rt->back()) << "a second back while leaving is taken and changes nothing";
    w.frames(1);
    EXPECT_EQ(w.rt->sceneIndex, navigationEngine::sceneHome);
    // Two backs but one click sound: the second does not start the way home again.
    EXPECT_EQ(w.played("00_menu"), 1);
}

TEST(BackButton, ScriptsPressIt) {
    MenuWorld w;
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    std::vector<qe::ScriptLine> lines;
    std::string err;
    // back takes no argument, and the parser's message must name the line of the script at fault.
    EXPECT_FALSE(qe::parseScript("back now\n", lines, err));
    EXPECT_NE(err.find("line 1"), std::string::npos) << err;
    ASSERT_TRUE(qe::parseScript("press BtnShop\nwait 0.5\nback\n", lines, err)) << err;
    ASSERT_TRUE(w.run->play(lines, -1, err)) << err;
    EXPECT_FALSE(w.shown("PanelShop"));
    EXPECT_EQ(w.played("00_menu"), 2) << "opened and closed with a click each";
}

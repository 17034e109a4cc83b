// The language panel on the real runtime: buttons marked by the current language, a pick that is
// stored at once, and the menu scene loaded again by the mode of play.
#include "i18n/LanguageWorld.h"
#include "i18n/panelLanguageEngine.h"
#include "platform/settings/SettingsStore.h"
#include "run/utilityEngine.h"

#include <gtest/gtest.h>

using namespace langtest;

namespace {

// A menu screen with the text provider, the sound player, a button that opens the panel and the
// panel's five language buttons; `marker` names the screen.
std::string menuScene(const std::string& marker) {
    std::string buttons;
    // The index ties a button's name, picture and argument together: button 2 is Lang2, shows
    // flag2 and calls actionChangeLanguage with 2. Its centre lies at -400 + 200 * 2 = 0, and the
    // row runs from -400 to 400 with gaps of 40 between the 160 wide buttons.
    for (int i = 0; i < 5; ++i) {
        std::string n = std::to_string(i);
        // The comma goes before every button but the first, as JSON allows none after the last
        // element.
        if (i) buttons += ",";
        buttons += R"({"name": "Lang)" + n + R"(", "components": {
            "rect": {"pos": [)" +
                   std::to_string(-400 + 200 * i) +
                   R"(, 0], "size": [160, 160]}, "image": {"picture": "flag)" + n + R"("},
            "button": {"actions": [{"target": "/LanguagePanel", "action": "actionChangeLanguage", "arg": )" +
                   n + "}]}}}";
    }
    // The result is a bare list of objects without brackets; PanelWorld wraps it into a whole
    // scene. The entries of languageBtns must stay in the order of the language codes, since the
    // tests expect the button at position n to be marked for language n.
    return std::string(kManagerObject) + R"(,
        {"name": "SoundPlayer", "components": {"audio": {}, "soundsEngine": {}}},
        {"name": ")" +
           marker + R"("},
        {"name": "Menu", "components": {"canvas": {}}, "children": [
          {"name": "OpenLanguage", "components": {"rect": {"pos": [0, -700], "size": [300, 120]}, "image": {},
             "button": {"actions": [{"target": "/LanguagePanel", "action": "actionLanguagePanel", "arg": true}]}}},
          {"name": "PanelLanguage",
           "components": {"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
           "children": [)" +
           buttons + R"(]}]},
        {"name": "LanguagePanel", "components": {"panelLanguageEngine": {
           "panelLanguage": "Menu/PanelLanguage",
           "languageBtns": ["Menu/PanelLanguage/Lang0", "Menu/PanelLanguage/Lang1", "Menu/PanelLanguage/Lang2",
                            "Menu/PanelLanguage/Lang3", "Menu/PanelLanguage/Lang4"],
           "buttonSprites": ["langOff", "langOn"]}}})";
}

// Reads the pictures in the order Lang0 to Lang4, ready to compare with marked(). A menu scene
// must be open, since each object found is used at once.
std::vector<std::string> pictures(qe::Runtime& rt) {
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(rt.findPath("Menu/PanelLanguage/Lang" + std::to_string(i))->image->picture);
    return out;
}

// The pictures expected for a language code: marked(2) gives langOff, langOff, langOn, langOff,
// langOff. A code outside 0 to 4 leaves all five at langOff.
std::vector<std::string> marked(int chosen) {
    std::vector<std::string> out(5, "langOff");
    if (chosen >= 0 && chosen < 5) out[chosen] = "langOn";
    return out;
}

// A world with two menu scenes, registered at build indexes 1 and 3, that differ only in their
// marker object. The marker lets a test tell which of the two was loaded.
struct PanelWorld : LanguageWorld {
    PanelWorld() {
        // The mode flag is not part of the world and outlives it, so it is cleared here and again
        // in the destructor. Otherwise a test that sets it would change where a pick leads in the
        // tests after it.
        utilityEngine::isMultiplayerMode() = false;
        rt->setBuildEntry(1, qetest::writeFile(content + "/scenes", "001_home.json",
                                               R"({"format": 1, "objects": [)" + menuScene("Home") + "]}"));
        rt->setBuildEntry(3,
                          qetest::writeFile(content + "/scenes", "003_multi_home.json",
                                            R"({"format": 1, "objects": [)" + menuScene("MultiHome") + "]}"));
    }
    ~PanelWorld() { utilityEngine::isMultiplayerMode() = false; }
    // Loads the scene at once and runs one frame before a test looks at it. On failure it returns
    // false without running a frame, and the reason can be read from rt->lastLoad.error.
    bool open(int scene) {
        if (!rt->loadSceneNow(scene).ok) return false;
        frames(1);
        return true;
    }
    qe::GameObject* panel() { return rt->findPath("Menu/PanelLanguage"); }
    // Counts over the whole life of the runtime, so clicks made before a scene change are still
    // included.
    int menuClicks() {
        int n = 0;
        for (auto& p : rt->audio.played)
            n += p.name == "00_menu";
        return n;
    }
};

} // namespace

TEST(PanelLanguage, StartHidesThePanelAndMarksTheCurrentLanguage) {
    DeviceLanguage device("el_GR.UTF-8");
    struct Case {
        int stored; // -1: nothing stored, the device decides
        int chosen;
    };
    // With nothing stored the Greek device gives 3. The stored 0 shows that English counts as a
    // real choice and not as an absent one, and the stored 7 belongs to no button, so none is
    // marked.
    for (Case c : {Case{-1, 3}, Case{0, 0}, Case{4, 4}, Case{7, -1}}) {
        PanelWorld w;
        // Stored before the scene is opened, because the manager and the panel settle on their
        // language while it starts.
        if (c.stored >= 0) w.rt->settings->setInt("GAMELANGUAGE", c.stored);
        ASSERT_TRUE(w.open(1)) << w.rt->lastLoad.error;
        EXPECT_FALSE(w.panel()->activeSelf()) << c.stored;
        EXPECT_EQ(pictures(*w.rt), marked(c.chosen)) << c.stored;
    }
}

TEST(PanelLanguage, PanelOpensAndClosesWithAClick) {
    DeviceLanguage device("en_US.UTF-8");
    PanelWorld w;
    ASSERT_TRUE(w.open(1));
    auto* engine = w.rt->findPath("LanguagePanel")->get<panelLanguageEngine>();
    engine->actionLanguagePanel(true);
    EXPECT_TRUE(w.panel()->activeSelf());
    engine->actionLanguagePanel(false);
    EXPECT_FALSE(w.panel()->activeSelf());
    // One click for opening and one for closing.
    EXPECT_EQ(w.menuClicks(), 2);
    EXPECT_EQ(w.rt->sceneIndex, 1); // opening the panel loads nothing
}

TEST(PanelLanguage, PickMarksOnlyThatButtonAndStoresItAtOnce) {
    DeviceLanguage device("tr_TR.UTF-8");
    PanelWorld w;
    ASSERT_TRUE(w.open(1));
    // The panel starts with button 1 marked, so the check after the pick proves both that 2 was
    // marked and that 1 was unmarked.
    ASSERT_EQ(pictures(*w.rt), marked(1));
    w.rt->findPath("LanguagePanel")->get<panelLanguageEngine>()->actionChangeLanguage(2);
    // Before the reload: the old screen shows the pick, and the file on disk already holds it.
    EXPECT_EQ(pictures(*w.rt), marked(2));
    // The pick only asks for the scene load. No frame has run since, so the old screen is still
    // there to be examined.
    EXPECT_TRUE(w.rt->sceneLoadPending());
    qe::SettingsStore onDisk(w.rt->settings->filePath());
    ASSERT_TRUE(onDisk.load());
    EXPECT_EQ(onDisk.getInt("GAMELANGUAGE", -1), 2);
    EXPECT_EQ(languageManager::Instance()->currentLang, 2);
    EXPECT_EQ(w.menuClicks(), 1);
}

TEST(PanelLanguage, PickReloadsTheMenuOfTheModeInTheNewLanguage) {
    struct Case {
        bool multiplayer;
        int scene;
        const char* marker;
    };
    for (Case c : {Case{false, 1, "Home"}, Case{true, 3, "MultiHome"}}) {
        DeviceLanguage device("el_GR.UTF-8");
        PanelWorld w;
        ASSERT_TRUE(w.open(c.scene));
        // Set after the world is built, as its constructor clears the flag, and before the pick,
        // which decides by it which menu to load.
        utilityEngine::isMultiplayerMode() = c.multiplayer;
        // Kept to show that the same manager is still in charge after the reload, when the scene
        // has brought another one.
        languageManager* lm = languageManager::Instance();
        // Goes through the buttons rather than calling the engine, so the actions and arguments
        // written in the scene are tested too. The panel has to be opened first, since it starts
        // hidden.
        ASSERT_TRUE(w.run->pressButton(*w.rt->findPath("Menu/OpenLanguage")));
        ASSERT_TRUE(w.panel()->activeSelf());
        ASSERT_TRUE(w.run->pressButton(*w.rt->findPath("Menu/PanelLanguage/Lang2")));
        // One frame is enough to carry out the load that the pick asked for.
        w.frames(1);
        EXPECT_EQ(w.rt->sceneIndex, c.scene) << c.marker;
        EXPECT_NE(w.obj(c.marker), nullptr) << c.marker;
        EXPECT_EQ(w.rt->settings->getInt("GAMELANGUAGE", -1), 2);
        EXPECT_EQ(languageManager::Instance(), lm);
        EXPECT_EQ(lm->GetText("loading"), "Cargando.");
        // The reloaded screen's panel starts hidden again, with the pick marked.
        EXPECT_FALSE(w.panel()->activeSelf());
        EXPECT_EQ(pictures(*w.rt), marked(2));
        // One click for opening the panel and one for the pick; the reload itself adds none.
        EXPECT_EQ(w.menuClicks(), 2);
    }
}

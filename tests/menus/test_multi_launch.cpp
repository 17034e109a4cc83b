// A player who left the game in the multiplayer section starts the next launch there: the splash
// reads the stored section, the menu's multiplayer button stores it, and the program's exit saves it.
#include "menus/MenuWorld.h"

#include "run/SettingKeys.h"
#include "run/utilityEngine.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using menutest::MenuWorld;

TEST(MultiLaunch, SplashOpensTheSectionThePlayerWasLastIn) {
    struct Case {
        int stored; // -1: never stored
        int scene;
    };
    for (const Case& c : {Case{-1, navigationEngine::sceneHome}, Case{0, navigationEngine::sceneHome},
                          Case{1, navigationEngine::sceneMultiHome}, Case{2, navigationEngine::sceneHome}}) {
        MenuWorld w;
        if (c.stored >= 0)
            w.preset([&](qe::SettingsStore& s) { s.setInt(settingKeys::gameMultiplayer, c.stored); });
        EXPECT_EQ(w.launch(), c.scene) << c.stored;
        EXPECT_EQ(utilityEngine::isMultiplayerMode(), c.scene == navigationEngine::sceneMultiHome)
            << c.stored;
    }
}

TEST(MultiLaunch, LeavingFromTheMultiplayerHomeStartsTheNextLaunchThere) {
    MenuWorld w;
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    qe::GameObject* multi = w.rt->find("BtnMultiplayer");
    ASSERT_NE(multi, nullptr);
    w.rt->pressButton(*multi);
    EXPECT_TRUE(w.shown("PanelLoading"));
    EXPECT_EQ(w.played("00_menu"), 1);
    w.frames(1);
    EXPECT_EQ(w.rt->sceneIndex, navigationEngine::sceneMultiHome);
    EXPECT_TRUE(utilityEngine::isMultiplayerMode());
    EXPECT_EQ(w.stored(settingKeys::gameMultiplayer), 1);
    w.quit();

    EXPECT_EQ(w.launch(), navigationEngine::sceneMultiHome);
}

// The same through the real program: the first run presses the button and ends, the second starts
// in the multiplayer home. The content folder is the shipped one with a stand-in multiplayer home.
TEST(MultiLaunch, ThroughTheProgramItself) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#else
    namespace fs = std::filesystem;
    fs::path dir = qetest::tempDir("multi-launch");
    fs::path content = dir / "content";
    fs::create_directories(content / "scenes");
    for (const char* sub : {"i18n", "pictures", "sounds", "templates"})
        fs::create_directory_symlink(fs::path(QUINDLE_SOURCE_CONTENT) / sub, content / sub);
    for (const char* scene : {"000_splash.json", "001_main_menu.json", "002_winner.json"})
        fs::copy_file(fs::path(QUINDLE_SOURCE_CONTENT) / "scenes" / scene, content / "scenes" / scene);
    fs::copy_file(menutest::stubScene(), content / "scenes" / "003_multi_home.json");
    qetest::writeFile((dir / "data").string(), "settings.json",
                      R"({"ADS_CONSENT": 1, "DIZUZAVIRUROVI1": 1})");
    qetest::writeFile(dir.string(), "leave.txt", "wait 2.5\npress BtnMultiplayer\nwait 1\n");

    auto runGame = [&](const std::string& args, const std::string& dump) {
        std::string cmd = std::string(QUINDLE_BINARY) + " --headless --seed 7 --content " + content.string() +
                          " --data-dir " + (dir / "data").string() + " " + args + " --dump " +
                          (dir / dump).string() + " 2>/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return nlohmann::json::parse(std::ifstream(dir / dump), nullptr, false);
    };
    nlohmann::json first = runGame("--script " + (dir / "leave.txt").string(), "first.json");
    EXPECT_EQ(first["scene"], navigationEngine::sceneMultiHome);
    nlohmann::json second = runGame("--seconds 3", "second.json");
    EXPECT_EQ(second["scene"], navigationEngine::sceneMultiHome);
    EXPECT_EQ(second["settings"]["GAMEOPENCOUNT"], 2);
    fs::remove_all(dir);
#endif
}

namespace {

// A build whose multiplayer home is not in the build list, and one whose file does not load.
struct Unloadable {
    const char* name;
    bool listed;
};
const Unloadable kUnloadable[] = {{"not in the build list", false}, {"a file that does not load", true}};

void leaveOut(MenuWorld& w, const Unloadable& c) {
    w.multiHome =
        c.listed ? qetest::writeFile(w.dir, "003_multi_home.json", "{\"format\": 1, \"objects\": [") : "";
}

bool logged(const std::string& part) {
    for (const std::string& l : qe::logLines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(MultiLaunch, AMultiplayerHomeThatCannotLoadLeavesThePlayerInTheMenu) {
    for (const Unloadable& c : kUnloadable) {
        MenuWorld w;
        leaveOut(w, c);
        ASSERT_EQ(w.launch(), navigationEngine::sceneHome) << c.name;
        w.press("BtnMultiplayer");
        w.frames(2);
        EXPECT_EQ(w.rt->sceneIndex, navigationEngine::sceneHome) << c.name;
        EXPECT_TRUE(logged("SS! scene load failed")) << c.name;
        EXPECT_FALSE(w.shown("PanelLoading")) << c.name;
        EXPECT_FALSE(utilityEngine::isMultiplayerMode()) << c.name;
        EXPECT_NE(w.stored(settingKeys::gameMultiplayer), 1) << c.name;
        // The menu answers again: the competition starts.
        w.press("BtnCompetition");
        w.frames(1);
        EXPECT_GE(w.rt->sceneIndex, 7) << c.name;
        w.quit();
        EXPECT_EQ(w.launch(), navigationEngine::sceneHome) << c.name;
    }
}

// A player last seen in the multiplayer section of a build that has it, launching one that cannot
// open it: the splash opens the main menu, and the stored section follows the player there.
TEST(MultiLaunch, AStoredMultiplayerSectionThatCannotLoadLaunchesToTheMenu) {
    for (const Unloadable& c : kUnloadable) {
        MenuWorld w;
        leaveOut(w, c);
        w.preset([](qe::SettingsStore& s) { s.setInt(settingKeys::gameMultiplayer, 1); });
        EXPECT_EQ(w.launch(), navigationEngine::sceneHome) << c.name;
        EXPECT_TRUE(logged(c.listed ? "SS! scene load failed" : "SS! no multiplayer home in this build"))
            << c.name;
        EXPECT_FALSE(utilityEngine::isMultiplayerMode()) << c.name;
        EXPECT_EQ(w.stored(settingKeys::gameMultiplayer), 0) << c.name;
        w.quit();
        EXPECT_EQ(w.launch(), navigationEngine::sceneHome) << c.name;
    }
}

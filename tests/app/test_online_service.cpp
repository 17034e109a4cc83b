// Where the real program finds the game web service. With none configured it starts its own on
// 127.0.0.1 (data in <data dir>/service) and the multiplayer home shows the profile it hands out;
// --server, or the stored "MULTISERVER", points elsewhere and starts nothing of its own.
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Launch {
    std::string dir = qetest::tempDir("online-service");
    nlohmann::json dump;

    // Opens the multiplayer home headless for a few game seconds and reads the end state.
    bool run(const std::string& args) {
        std::string out = dir + "/dump.json";
        std::string cmd = std::string(QUINDLE_BINARY) +
                          " --headless --seed 3 --scene 3 --seconds 3 --data-dir " + dir + "/data " + args +
                          " --dump " + out + " 2>/dev/null";
        if (std::system(cmd.c_str()) != 0) return false;
        dump = nlohmann::json::parse(std::ifstream(out), nullptr, false);
        return dump.is_object();
    }
    // The text of the active object at `path`, or "<absent>".
    std::string text(const std::string& path) const {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o.value("text", "<no text>");
        return "<absent>";
    }
    bool logged(const std::string& part) const {
        for (const auto& l : dump["log"])
            if (l.get<std::string>().find(part) != std::string::npos) return true;
        return false;
    }
};

const char* const kName = "Home/ProfileCard/GUsername/TextUsername";

} // namespace

TEST(OnlineService, WithNoServerTheGameRunsItsOwnAndTheHomeShowsItsProfile) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#else
    Launch l;
    ASSERT_TRUE(l.run(""));
    EXPECT_EQ(l.dump["scene"], 3);
    EXPECT_TRUE(l.logged("SS! embedded service at 127.0.0.1:"));
    EXPECT_EQ(l.text(kName), "Player1") << "the first player of a new service";
    EXPECT_EQ(l.text("Home/ProfileCard/PanelStats/TextStatsSuccess"), "%0");
    EXPECT_TRUE(std::filesystem::exists(l.dir + "/data/service/quindle.sqlite"));
    EXPECT_EQ(l.text("Popup/PanelPopup/TextPopupText"), "<absent>") << "no error was shown";

    // The next launch finds the same service data: the same player, not a new one.
    ASSERT_TRUE(l.run(""));
    EXPECT_EQ(l.text(kName), "Player1");
    std::filesystem::remove_all(l.dir);
#endif
}

TEST(OnlineService, AConfiguredServerIsUsedAndNoneOfTheGamesOwnStarts) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#else
    // Port 9 on loopback: nothing listens, so the home shows the connection error.
    struct Case {
        const char* name;
        const char* settings; // settings.json, or null
        const char* args;
    } cases[] = {
        {"--server", nullptr, "--server http://127.0.0.1:9"},
        {"stored MULTISERVER", R"({"MULTISERVER": "http://127.0.0.1:9/webservice11.asmx/"})", ""},
    };
    for (const Case& c : cases) {
        Launch l;
        if (c.settings) qetest::writeFile(l.dir + "/data", "settings.json", c.settings);
        ASSERT_TRUE(l.run(c.args)) << c.name;
        EXPECT_FALSE(l.logged("SS! embedded service")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(l.dir + "/data/service")) << c.name;
        EXPECT_EQ(l.text(kName), "<absent>") << c.name << ": the name waits for a profile";
        EXPECT_NE(l.text("Popup/PanelPopup/TextPopupText"), "<absent>") << c.name << ": the connection error is up";
        std::filesystem::remove_all(l.dir);
    }
#endif
}

// Launches of the real program press the menu's start button: without --seed each launch draws its
// own competition, with the same --seed the same one.
#include "platform/headless/Options.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// The build index the launch's first competition game loaded, or -1.
int firstGame(const std::filesystem::path& dir, int launch, const std::string& seedArgs) {
#ifndef QUINDLE_BINARY
    (void)dir, (void)launch, (void)seedArgs;
    return -1;
#else
    const std::filesystem::path data = dir / ("data" + std::to_string(launch));
    const std::filesystem::path dump = dir / ("dump" + std::to_string(launch) + ".json");
    // Consent answered and the sign-in prompt seen, so nothing covers the menu.
    qetest::writeFile(data.string(), "settings.json", R"({"ADS_CONSENT": 1, "DIZUZAVIRUROVI1": 1})");
    std::string cmd = std::string(QUINDLE_BINARY) + " --headless --content " + QUINDLE_SOURCE_CONTENT +
                      " --data-dir " + data.string() + " --script " + (dir / "start.txt").string() + " " +
                      seedArgs + " --dump " + dump.string() + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return -1;
    nlohmann::json d = nlohmann::json::parse(std::ifstream(dump), nullptr, false);
    return d.is_object() && d["scene"].is_number_integer() ? d["scene"].get<int>() : -1;
#endif
}

} // namespace

TEST(LaunchSeed, WithoutASeedEveryLaunchDrawsItsOwnCompetition) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#endif
    const std::filesystem::path dir = qetest::tempDir("launch-seed");
    qetest::writeFile(dir.string(), "start.txt", "wait 2.5\npress @actionStartGame\nwait 0.5\n");
    struct Case {
        const char* name;
        std::string args;
        int launches;
        bool alike;
    };
    const Case cases[] = {{"no seed", "", 4, false}, {"--seed 7", "--seed 7", 2, true}};
    int launch = 0;
    for (const Case& c : cases) {
        std::set<int> games;
        for (int i = 0; i < c.launches; ++i) {
            int game = firstGame(dir, ++launch, c.args);
            ASSERT_GE(game, 7) << c.name << ": launch " << launch << " did not start a game";
            ASSERT_LE(game, 96) << c.name;
            games.insert(game);
        }
        // Four launches drawing from ninety first games all alike is a chance of 1 in 729000.
        if (c.alike)
            EXPECT_EQ(games.size(), 1u) << c.name;
        else
            EXPECT_GE(games.size(), 2u) << c.name;
    }
    std::filesystem::remove_all(dir);
}

TEST(LaunchSeed, OnlyAGivenSeedIsFixed) {
    qe::LaunchOptions given, none;
    std::string error;
    const char* withSeed[] = {"quindle", "--seed", "0"};
    const char* without[] = {"quindle", "--headless"};
    ASSERT_TRUE(qe::parseOptions(3, withSeed, given, error)) << error;
    ASSERT_TRUE(qe::parseOptions(2, without, none, error)) << error;
    EXPECT_EQ(given.seed, 0u);
    EXPECT_FALSE(none.seed.has_value());
    EXPECT_NE(qe::freshSeed(), qe::freshSeed());
}

// The splash through the real binary: a launch on a fresh data folder is counted and reported.
#include "platform/device/Device.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

TEST(Splash, HeadlessLaunchCountsAndReportsItself) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#else
    // The process id keeps parallel runs apart; clearing the folder first makes the count start
    // from nothing even if an earlier process had the same id.
    auto dir = std::filesystem::temp_directory_path() / ("quindle-splash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Both launches share one data folder, so the count stored by the first must read 2 after the
    // second. Each writes its own dump, so the second cannot pass on the first's.
    for (int launch = 1; launch <= 2; ++launch) {
        std::string dump = (dir / ("dump" + std::to_string(launch) + ".json")).string();
        std::string cmd = std::string(QUINDLE_BINARY) + " --headless --seed 7 --content " +
                          QUINDLE_SOURCE_CONTENT + " --data-dir " + (dir / "data").string() +
                          " --seconds 3 --dump " + dump;
        // A failed launch ends the test here, before the final cleanup, so its folder stays on
        // disk.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        nlohmann::json d = nlohmann::json::parse(std::ifstream(dump));
        EXPECT_EQ(d["settings"]["GAMEOPENCOUNT"], launch);
        ASSERT_FALSE(d["analytics"].empty());
        EXPECT_EQ(d["analytics"][0]["name"], "eventOpenGame");
        EXPECT_NE(d["analytics"][0]["data"].get<std::string>().find(qe::applicationVersion()),
                  std::string::npos);
        // The menu is asked for after 2.0 game seconds.
        bool asked = false;
        // Any one sign is enough: a log line, a mainEngine object, or scene 1 already current.
        for (auto& l : d["log"])
            asked |= l.get<std::string>().find("build index 1") != std::string::npos;
        for (auto& o : d["objects"])
            asked |= o["path"] == "mainEngine";
        EXPECT_TRUE(asked || d["scene"] == 1);
    }
    std::filesystem::remove_all(dir);
#endif
}

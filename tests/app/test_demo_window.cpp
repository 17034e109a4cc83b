// The real binary in a window (CI runs the suite under xvfb-run): the demonstration scene renders
// its shelf, ball, basket and labels into a screenshot.
#include "app/Screenshot.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using qetest::countNear;

namespace {} // namespace

TEST(DemoWindow, ScreenshotShowsTheSceneAndItsLabels) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#else
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    auto dir = std::filesystem::temp_directory_path() / ("quindle-demo-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string shot = (dir / "shot.png").string();
    std::string cmd = std::string(QUINDLE_BINARY) + " --seed 7 --data-dir " + (dir / "data").string() +
                      " --screenshot " + shot + " --frames 30 --scene " + QUINDLE_SOURCE_CONTENT +
                      "/scenes/demo.json 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    qe::Picture p;
    std::string err;
    ASSERT_TRUE(qe::loadPicture(shot, p, err)) << err;
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);
    // Rows count from the top of the picture.
    EXPECT_GT(countNear(p, 0.1f, 0.35f, 0.9f, 0.6f, 0xa8, 0x64, 0x2e, 90), 2000) << "shelf";
    EXPECT_GT(countNear(p, 0.3f, 0.45f, 0.7f, 0.8f, 0xe8, 0x40, 0x2a, 90), 500) << "ball";
    EXPECT_GT(countNear(p, 0.3f, 0.25f, 0.7f, 0.5f, 0x3b, 0x82, 0xd0, 90), 500) << "basket";
    // White title letters on the dark bar, yellow subtitle letters under them.
    EXPECT_GT(countNear(p, 0.1f, 0.0f, 0.9f, 0.08f, 255, 255, 255, 60), 300) << "Greek title";
    EXPECT_GT(countNear(p, 0.05f, 0.07f, 0.95f, 0.13f, 0xff, 0xd1, 0x66, 80), 300) << "Turkish subtitle";
    std::filesystem::remove_all(dir);
#endif
}

// Reading a whole file: the bytes as they are on disk, or a reason when there is no file to read.
#include "platform/file/TextFile.h"
#include "platform/headless/Script.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// Whole-file reads and script loading run against real files in a temporary folder, which each
// test removes as its last step. Both calls return false on failure and put the cause in an error
// string, so the tests check the result and the message together.
TEST(TextFile, ReadsEveryByteUnchanged) {
    std::string dir = qetest::tempDir("textfile");
    // The explicit length of 16 bytes (ş takes two) carries the text past the embedded zero;
    // without it the string would end after "Ayşe".
    std::string bytes = std::string("line\r\nAyşe\0tail", 16) + std::string(40000, 'x'); // past one read
    std::ofstream(dir + "/f.txt", std::ios::binary) << bytes;
    std::ofstream(dir + "/empty.txt", std::ios::binary);
    std::string out = "old", error;
    ASSERT_TRUE(qe::readTextFile(dir + "/f.txt", out, error)) << error;
    EXPECT_EQ(out, bytes);
    // The output still holds the 40016 bytes of the first read, so an empty result shows that a
    // read replaces old content.
    ASSERT_TRUE(qe::readTextFile(dir + "/empty.txt", out, error)) << error;
    EXPECT_EQ(out, "");
    std::filesystem::remove_all(dir);
}

TEST(TextFile, NoFileToReadSaysWhyAndLeavesTheOutput) {
    std::string dir = qetest::tempDir("textfile");
    struct Case {
        std::string path;
        const char* why;
    };
    for (const Case& c : {Case{dir + "/none.txt", "No such file or directory"}, Case{dir, "Is a directory"},
                          Case{"", "No such file or directory"}}) {
        std::string out = "old", error;
        EXPECT_FALSE(qe::readTextFile(c.path, out, error)) << c.path;
        EXPECT_EQ(error, c.why) << c.path;
        EXPECT_EQ(out, "old") << c.path;
    }
    std::filesystem::remove_all(dir);
}

TEST(TextFile, AScriptFileThatCannotBeReadIsNamed) {
    std::string dir = qetest::tempDir("textfile");
    std::vector<qe::ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(qe::loadScriptFile(dir + "/none.txt", lines, error));
    EXPECT_EQ(error, "cannot read script " + dir + "/none.txt (No such file or directory)");
    std::string bad = qetest::writeFile(dir, "bad.txt", "wait 1\njump\n");
    EXPECT_FALSE(qe::loadScriptFile(bad, lines, error));
    EXPECT_EQ(error.rfind(bad + ": line 2: unknown command 'jump'", 0), 0u) << error;
    std::string good = qetest::writeFile(dir, "good.txt", "wait 1\nback\n");
    ASSERT_TRUE(qe::loadScriptFile(good, lines, error)) << error;
    // Two lines, not three: the valid "wait 1" of the rejected script has not stayed in the list.
    EXPECT_EQ(lines.size(), 2u);
    std::filesystem::remove_all(dir);
}

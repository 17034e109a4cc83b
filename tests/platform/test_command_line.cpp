// The command-line reader shared by the game and the bot: flags, values, and the errors for an
// argument it cannot use.
#include "platform/headless/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds what one parse delivers. The defaults are also the values expected when an argument is
// absent.
struct Seen {
    bool quiet = false;
    std::string name;
    int level = 0;
};

// The handlers refer to s, not to the local reader, so the reader can be returned by value, but s
// must outlive its use.
qe::CommandLine reader(Seen& s) {
    qe::CommandLine cl;
    cl.flag("--quiet", "-q", [&s] { s.quiet = true; });
    cl.text("--name", s.name);
    // The handler judges and converts the value itself: "2" becomes '2' - '0' = 2. Returning false
    // makes the parse fail with the text put in e.
    cl.value("--level", [&s](std::string_view v, std::string& e) {
        if (v == "1" || v == "2") {
            s.level = v[0] - '0';
            return true;
        }
        e = "--level is 1 or 2";
        return false;
    });
    return cl;
}

} // namespace

// A value is whatever follows its option, even an empty string or another flag. In the fourth case
// --name comes twice and the second value, "b", overwrites "a".
TEST(CommandLine, ReadsFlagsAndValuesInOrder) {
    struct Case {
        std::vector<const char*> args;
        bool quiet;
        const char* name;
        int level;
    };
    for (const Case& c : std::vector<Case>{
             {{"p"}, false, "", 0},
             {{"p", "-q"}, true, "", 0},
             {{"p", "--name", "Ayşe", "--quiet"}, true, "Ayşe", 0},
             {{"p", "--name", "a", "--level", "2", "--name", "b"}, false, "b", 2}, // the later one counts
             {{"p", "--name", "--quiet"}, false, "--quiet", 0}, // a value may look like a flag
             {{"p", "--name", ""}, false, "", 0},
         }) {
        Seen s;
        std::string err;
        ASSERT_TRUE(reader(s).parse(static_cast<int>(c.args.size()), c.args.data(), err)) << err;
        EXPECT_EQ(s.quiet, c.quiet) << c.args.size();
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.level, c.level);
    }
}

// The exact message shows where parsing stopped. "--level 3 --frob" reports the level and "--frob
// --level 3" reports --frob, so the first bad argument wins over later ones.
TEST(CommandLine, StopsAtTheFirstArgumentItCannotUse) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    for (const Case& c : std::vector<Case>{
             {{"p", "--level"}, "--level needs a value"},
             {{"p", "--quiet", "--name"}, "--name needs a value"},
             {{"p", "--level", "3", "--frob"}, "--level is 1 or 2"},
             {{"p", "--frob", "--level", "3"}, "unknown argument '--frob' (see --help)"},
             {{"p", "file.txt"}, "unknown argument 'file.txt' (see --help)"},
             {{"p", "--quiet=yes"}, "unknown argument '--quiet=yes' (see --help)"},
             {{"p", "-Q"}, "unknown argument '-Q' (see --help)"},
         }) {
        Seen s;
        std::string err;
        EXPECT_FALSE(reader(s).parse(static_cast<int>(c.args.size()), c.args.data(), err)) << c.error;
        EXPECT_EQ(err, c.error);
    }
}

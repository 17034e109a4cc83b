// The headless front end: scripts, dumps and the demonstration scene played without a window.
#include "demo/demoBasket.h"
#include "platform/headless/Options.h"
#include "platform/headless/Script.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "support/GameRegistry.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

using namespace qetest;

namespace {
// The scene is taken from the content folder of the source tree, whose path the build supplies as
// a macro.
std::string demoPath() {
    return std::string(QUINDLE_SOURCE_CONTENT) + "/scenes/demo.json";
}
} // namespace

// One script covers waits, presses by name, presses by action with and without an argument, swipes
// and typed text, along with comments and blank lines.
TEST(HeadlessScript, ReadsEachKindOfLine) {
    std::vector<qe::ScriptLine> lines;
    std::string err;
    ASSERT_TRUE(qe::parseScript("# start\nwait 6.5\npress Play   # the big button\npress @actionCount:3\n"
                                "press @actionPing\nswipe 540 300 560 900\ntype Name  Ayşe Yılmaz \n\n",
                                lines, err))
        << err;
    // The comment line and the blank line give no entry, so eight lines of text become six
    // commands.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].kind, qe::ScriptLine::Kind::Wait);
    EXPECT_DOUBLE_EQ(lines[0].seconds, 6.5);
    // The comment after the name and the spaces before it are cut off.
    EXPECT_EQ(lines[1].name, "Play");
    EXPECT_EQ(lines[2].kind, qe::ScriptLine::Kind::PressAction);
    // The colon splits "@actionCount:3" into the action's name and its argument, which stays text.
    EXPECT_EQ(lines[2].name, "actionCount");
    EXPECT_TRUE(lines[2].hasArg);
    EXPECT_EQ(lines[2].arg, "3");
    EXPECT_FALSE(lines[3].hasArg);
    EXPECT_EQ(lines[4].to, (qe::Vec2{560, 900}));
    // Spaces around the typed text are dropped, while the one between the words stays.
    EXPECT_EQ(lines[5].text, "Ayşe Yılmaz");
    EXPECT_EQ(lines[5].line, 7);
}

TEST(HeadlessScript, AnUnreadableLineNamesItsNumber) {
    struct Case {
        const char* text;
        const char* mention;
    };
    for (Case c :
         {Case{"wait 1\njump 3\n", "line 2: unknown command 'jump'"}, Case{"wait soon\n", "line 1: wait"},
          Case{"wait 1\n\nswipe 1 2 3\n", "line 3: swipe"}, Case{"press\n", "line 1: press"},
          Case{"wait -2\n", "line 1: wait"}, Case{"type\n", "line 1: type"},
          // A run must end, and a swipe must land somewhere a float can say.
          Case{"wait inf\n", "line 1: wait"}, Case{"wait nan\n", "line 1: wait"},
          Case{"swipe 0 0 1e39 0\n", "line 1: swipe"}, Case{"swipe nan 1 2 3\n", "line 1: swipe"}}) {
        std::vector<qe::ScriptLine> lines;
        std::string err;
        EXPECT_FALSE(qe::parseScript(c.text, lines, err)) << c.text;
        EXPECT_NE(err.find(c.mention), std::string::npos) << err;
    }
}

// The table checks what is accepted and what the error mentions. --dump is refused without
// --headless, while --script is accepted without it.
TEST(HeadlessOptions, CommandLine) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        const char* mention;
    };
    for (const Case& c : std::vector<Case>{
             {{"q", "--headless", "--scene", "12", "--seed", "9", "--seconds", "3.5"}, true, ""},
             {{"q", "--scene", "content/scenes/demo.json"}, true, ""},
             {{"q", "--scene", "99"}, false, "between 0 and 98"},
             {{"q", "--script", "x.txt"}, true, ""},
             {{"q", "--dump", "x.json"}, false, "need --headless"},
             {{"q", "--seconds"}, false, "needs a value"},
             {{"q", "--frobnicate"}, false, "unknown argument '--frobnicate'"},
         }) {
        qe::LaunchOptions o;
        std::string err;
        EXPECT_EQ(qe::parseOptions(static_cast<int>(c.args.size()), c.args.data(), o, err), c.ok) << err;
        if (!c.ok) {
            EXPECT_NE(err.find(c.mention), std::string::npos) << err;
        }
    }
    // The loop above checks only the verdict, so the first command line is parsed again to see the
    // values arrive in their fields.
    qe::LaunchOptions o;
    std::string err;
    const char* a[] = {"q", "--headless", "--scene", "12", "--seed", "9", "--seconds", "3.5"};
    ASSERT_TRUE(qe::parseOptions(8, a, o, err));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.sceneIndex, 12);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_DOUBLE_EQ(o.seconds, 3.5);
}

// The seed is 2^64 - 1, the largest a 64-bit unsigned field can hold, so a detour through a signed
// or floating type would show.
TEST(HeadlessOptions, EveryOptionReachesItsField) {
    const char* a[] = {"q",
                       "--headless",
                       "--data-dir",
                       "d",
                       "--content",
                       "c",
                       "--script",
                       "s.txt",
                       "--dump",
                       "o.json",
                       "--screenshot",
                       "p.png",
                       "--frames",
                       "7",
                       "--size",
                       "600x1000",
                       "--fullscreen",
                       "--stats",
                       "--no-ui",
                       "--scene",
                       "x.json",
                       "--seed",
                       "18446744073709551615",
                       "--version",
                       "-h"};
    qe::LaunchOptions o;
    std::string err;
    // The count is taken from the array, so options can be added to the list without changing a
    // number here.
    ASSERT_TRUE(qe::parseOptions(static_cast<int>(std::size(a)), a, o, err)) << err;
    EXPECT_TRUE(o.headless && o.fullscreen && o.stats && o.noUi && o.version && o.help);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.dump, "o.json");
    EXPECT_EQ(o.screenshot, "p.png");
    EXPECT_EQ(o.frames, 7);
    EXPECT_EQ(o.width, 600);
    EXPECT_EQ(o.height, 1000);
    EXPECT_EQ(o.sceneFile, "x.json");
    EXPECT_EQ(o.seed, 18446744073709551615u);
    // A later --scene N replaces the file, and --windowed undoes --fullscreen.
    const char* b[] = {"q", "--scene", "x.json", "--fullscreen", "--scene", "007", "--windowed"};
    // A fresh object, so that nothing set by the long list above can hide a mistake. "007" is read
    // as the index 7, and it also empties the file name that the earlier --scene had set.
    qe::LaunchOptions p;
    ASSERT_TRUE(qe::parseOptions(static_cast<int>(std::size(b)), b, p, err)) << err;
    EXPECT_EQ(p.sceneIndex, 7);
    EXPECT_TRUE(p.sceneFile.empty());
    EXPECT_FALSE(p.fullscreen);
}

// Besides plain nonsense the table holds values just out of range: 18446744073709551616 is one
// more than a 64-bit seed can hold. "80x960" has the right form and is still refused, and the long
// scene number is repeated in full in the error.
TEST(HeadlessOptions, BadValuesNameTheOption) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    for (const Case& c : std::vector<Case>{
             {{"q", "--seed", "-1"}, "--seed needs a whole number"},
             {{"q", "--seed", "18446744073709551616"}, "--seed needs a whole number"},
             {{"q", "--headless", "--seconds", "inf"}, "--seconds needs a number of game seconds"},
             {{"q", "--headless", "--seconds", "-1"}, "--seconds needs a number of game seconds"},
             {{"q", "--frames", "0"}, "--frames needs a whole number above 0"},
             {{"q", "--size", "540"}, "--size needs WIDTHxHEIGHT, such as 540x960"},
             {{"q", "--size", "80x960"}, "--size needs WIDTHxHEIGHT, such as 540x960"},
             {{"q", "--scene", "99999999999"}, "--scene: build index 99999999999 is not between 0 and 98"},
             {{"q", "--screenshot"}, "--screenshot needs a value"},
         }) {
        qe::LaunchOptions o;
        std::string err;
        EXPECT_FALSE(qe::parseOptions(static_cast<int>(c.args.size()), c.args.data(), o, err)) << c.error;
        EXPECT_EQ(err, c.error);
    }
}

// The swipes start at y = 400 and differ only in length: 460 ends at 860 and scores, 300 ends at
// 700 and falls short, and 60 does not throw the ball.
TEST(DemoScene, AGoodSwipeScoresAndAWeakOneMisses) {
    struct Case {
        float up;
        int score;
    };
    for (Case c : {Case{460, 1}, Case{300, 0}, Case{60, 0}}) {
        // Each swipe gets its own world, so the score starts from zero and BALL_0 is the ball in
        // play.
        TestWorld w(qetest::gameRegistry(), QUINDLE_SOURCE_CONTENT);
        ASSERT_TRUE(w.rt->loadSceneFileNow(demoPath()).ok);
        w.frames(2);
        ASSERT_NE(w.obj("BALL_0"), nullptr);
        w.run->swipe({540, 400}, {540, 400 + c.up});
        // The ball needs time to fly, and the next one to get ready, before the result is
        // examined.
        w.run->runFor(4.0);
        auto* basket = w.rt->findPath("Basket/ScoreVolume")->get<demoBasket>();
        EXPECT_EQ(basket->score, c.score) << "swipe up " << c.up;
        EXPECT_EQ(w.rt->findPath("HUD/Score")->text->value, "Score: " + std::to_string(c.score));
        // The sound is counted, not just looked for, so playing it twice for one basket would fail
        // as well.
        int valid = 0;
        for (auto& s : w.rt->audio.played)
            valid += s.name == "02_valid";
        EXPECT_EQ(valid, c.score);
        // A swipe of 60 px is no throw: the same ball still waits; otherwise the next one is ready.
        EXPECT_NE(w.obj(c.up > 100 ? "BALL_1" : "BALL_0"), nullptr);
        if (c.score) {
            EXPECT_EQ(w.obj("BALL_0"), nullptr); // cleared from the basket
        }
    }
}

TEST(DemoScene, ScriptAndDumpRecordTheRun) {
    TestWorld w(qetest::gameRegistry(), QUINDLE_SOURCE_CONTENT);
    ASSERT_TRUE(w.rt->loadSceneFileNow(demoPath()).ok);
    // The swipe is 860 - 400 = 460 px long, the length that scores in the test above. The waits
    // add up to 3.5 s, so the run has to go on after the script to reach its 5 seconds.
    std::string script = writeFile(w.dir, "run.txt", "wait 0.5\nswipe 540 400 540 860\nwait 3\n");
    std::string dump = w.dir + "/dump.json";
    // The settings and the log line are put in by hand before the run, so that the dump has known
    // entries to show.
    w.rt->settings->setInt("GAMEBUCKS", 1000);
    w.rt->settings->setString("NAME", "Ayşe");
    qe::logLine("SS! demo");
    ASSERT_EQ(qe::runHeadless(*w.rt, script, 5.0, dump), 0);
    std::ifstream f(dump);
    nlohmann::json d = nlohmann::json::parse(f);
    // The scene was loaded from a file and not by build index, which the dump shows as -1.
    EXPECT_EQ(d["scene"], -1);
    EXPECT_NEAR(d["time"].get<double>(), 5.0, 0.05);
    // The flags start as false and are set on finding the object, so an object missing from the
    // dump fails the test too.
    bool scoreText = false, title = false;
    for (auto& o : d["objects"]) {
        if (o["path"] == "HUD/Score") scoreText = o["text"] == "Score: 1";
        if (o["path"] == "HUD/Title") title = o["text"] == "Καλή τύχη!";
        EXPECT_TRUE(o.contains("position"));
    }
    EXPECT_TRUE(scoreText);
    EXPECT_TRUE(title);
    EXPECT_EQ(d["settings"]["GAMEBUCKS"], 1000);
    EXPECT_EQ(d["settings"]["NAME"], "Ayşe");
    ASSERT_EQ(d["sounds"].size(), 1u);
    EXPECT_EQ(d["sounds"][0]["name"], "02_valid");
    // The throw comes after the 0.5 s wait, so its sound must carry a later time than that.
    EXPECT_GT(d["sounds"][0]["time"].get<double>(), 0.5);
    bool logged = false;
    for (auto& l : d["log"])
        logged |= l == "SS! demo";
    EXPECT_TRUE(logged);
}

// No object is called Nowhere, so the press fails and the run returns 3 instead of the 0 of a
// finished run.
TEST(DemoScene, AScriptLineThatFindsNothingFailsTheRun) {
    TestWorld w(qetest::gameRegistry(), QUINDLE_SOURCE_CONTENT);
    ASSERT_TRUE(w.rt->loadSceneFileNow(demoPath()).ok);
    std::string script = writeFile(w.dir, "bad.txt", "wait 0.1\npress Nowhere\n");
    EXPECT_EQ(qe::runHeadless(*w.rt, script, -1, ""), 3);
}

// Texts in the dump come from files and players: bytes that are not UTF-8 (a typed text, a line of
// the log quoting a damaged dictionary) become U+FFFD instead of ending the run with no dump.
TEST(Dump, BytesThatAreNotUtf8AreReplaced) {
    // The bad bytes enter by four ways: a text component, an input field, a setting and the log.
    TestWorld w(qetest::probeRegistry());
    ASSERT_TRUE(w.load(R"({"name": "T", "components": {"text": {"value": "x"}}},
                          {"name": "I", "components": {"input": {}}})")
                    .ok);
    // Neither byte can occur in UTF-8, so each is replaced by itself and two marks are expected.
    w.obj("T")->text->value = "bad \xff\xfe";
    // \xc3 announces a second byte, but \x28 is a plain "(". The first is replaced and the bracket
    // must survive.
    w.obj("I")->input->text = "typed \xc3\x28";
    // \x80 can only continue a character, and here none was begun.
    w.rt->settings->setString("NAME", "name \x80");
    // These are the first two bytes of a three-byte character. The cut-off piece counts as one
    // error, so a single mark is expected.
    qe::logLine("dictionary: line 3: \"\xe2\x82\"");
    std::string dump = w.dir + "/dump.json";
    ASSERT_EQ(qe::runHeadless(*w.rt, "", 0.1, dump), 0);
    std::ifstream f(dump);
    nlohmann::json d = nlohmann::json::parse(f); // valid JSON, so valid UTF-8
    // The three bytes are U+FFFD written in UTF-8.
    const std::string bad = "\xef\xbf\xbd";
    std::map<std::string, std::string> texts;
    for (auto& o : d["objects"])
        if (o.contains("text")) texts[o["path"]] = o["text"];
    EXPECT_EQ(texts["T"], "bad " + bad + bad);
    EXPECT_EQ(texts["I"], "typed " + bad + "(");
    EXPECT_EQ(d["settings"]["NAME"], "name " + bad);
    bool logged = false;
    for (auto& l : d["log"])
        logged |= l == "dictionary: line 3: \"" + bad + "\"";
    EXPECT_TRUE(logged);
}

// Many settings keys keep their order (sorted) in the dump; its time is measured in bench/.
TEST(Dump, ManySettingsKeysStaySorted) {
    TestWorld w(qetest::probeRegistry());
    for (int i = 0; i < 1000; ++i)
        w.rt->settings->setInt("K" + std::to_string(i), i);
    // The state is taken directly as JSON, without a run or a file.
    auto d = qe::dumpState(*w.rt);
    ASSERT_EQ(d["settings"].size(), 1000u);
    std::string last;
    for (auto& [k, v] : d["settings"].items()) {
        // Keys are compared as text, so "K10" comes before "K2". The comparison is strict, which
        // rules out repeats, and the empty start value is less than the first key.
        EXPECT_LT(last, k);
        // The number after the "K" is the value stored under it, so a value that moved to another
        // key would be noticed.
        EXPECT_EQ(v, std::stoi(k.substr(1)));
        last = k;
    }
}

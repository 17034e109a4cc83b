// The rules every scoring prop shares, on their own: the once-per-name list, name prefixes, the
// step rule's thresholds, and the rest test on real bodies.
#include "TriggerWorld.h"
#include "props/nameList.h"
#include "props/pointRules.h"
#include "props/restRule.h"
#include "props/stepRule.h"

#include <gtest/gtest.h>

#include <vector>

using namespace triggertest;

// Names are compared whole and with case. scoreNewName returns true only when it adds the name,
// and a name that has been removed counts as new again.
TEST(PropRules, NameListCountsExactNamesOnce) {
    props::nameList list;
    EXPECT_FALSE(list.isAgain("BALL_1"));
    EXPECT_TRUE(props::scoreNewName(list, "BALL_1"));
    EXPECT_TRUE(list.isAgain("BALL_1"));
    EXPECT_FALSE(list.isAgain("ball_1")) << "case counts";
    EXPECT_FALSE(list.isAgain("BALL_10")) << "whole names, not prefixes";
    EXPECT_FALSE(props::scoreNewName(list, "BALL_1"));
    EXPECT_TRUE(list.remove("BALL_1"));
    EXPECT_FALSE(list.remove("BALL_1"));
    EXPECT_FALSE(list.isAgain("BALL_1"));
}

// The prefix must stand at the very start and in the same case. An empty prefix matches every
// name, even an empty one, while a name shorter than its prefix never matches.
TEST(PropRules, PrefixTests) {
    struct Case {
        const char* name;
        const char* prefix;
        bool match;
    };
    const Case cases[] = {{"BALL_3", "BALL_", true},     {"BALL_", "BALL_", true}, {"BAL", "BALL_", false},
                          {"Can_BALL_", "BALL_", false}, {"Can_1", "", true},      {"", "", true},
                          {"box_1", "Box_", false}};
    for (const Case& c : cases)
        EXPECT_EQ(props::startsWith(c.name, c.prefix), c.match) << c.name << " / " << c.prefix;
}

// Steps the rule once per simulated frame with the score of that frame; the scores after which the
// action ran.
std::vector<int> stepsTaken(int step, const std::vector<int>& scorePerFrame) {
    // The threshold starts one below the step, and stepDue raises it by one step each time it
    // answers true, so it must persist across the frames.
    int realoadScore = props::firstStepScore(step);
    std::vector<int> ran;
    for (int s : scorePerFrame) {
        // stepDue gets no score argument: it reads the shared scoreboard, so the score has to be
        // set first.
        scoreBoardEngine::score() = s;
        if (props::stepDue(realoadScore, step)) ran.push_back(s);
    }
    return ran;
}

// A step is due once the score is above the threshold, and one call takes at most one step. With
// step 3 the threshold starts at 2: a score of 7 passes it and raises it to 5, the next frame
// raises it to 8, and the third finds nothing due.
TEST(PropRules, StepRuleThresholds) {
    struct Case {
        const char* what;
        int step;
        std::vector<int> scores;
        std::vector<int> ran;
    };
    const Case cases[] = {
        {"every third point", 3, {0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9}, {3, 6, 9}},
        {"a jump over two thresholds takes two frames", 3, {2, 7, 7, 7}, {7, 7}},
        {"step 1 runs at every point", 1, {0, 1, 1, 2}, {1, 2}},
        {"step 0 runs every frame once the score is 0", 0, {0, 0, 0}, {0, 0, 0}},
        {"a score taken back does not run it again", 2, {2, 1, 2, 3, 4}, {2, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepsTaken(c.step, c.scores), c.ran) << c.what;
}

// The offset is added at the comparison and does not build up in the threshold. After the run at 2
// the threshold is 3, so with offset 1 the score must exceed 4; the runs at 5, 7 and 9 stay two
// apart.
TEST(PropRules, OffsetDelaysLaterThresholds) {
    int realoadScore = props::firstStepScore(2);
    int offset = 0;
    std::vector<int> ran;
    for (int s = 0; s <= 9; ++s) {
        scoreBoardEngine::score() = s;
        if (props::stepDue(realoadScore, 2, offset)) {
            offset = 1;
            ran.push_back(s);
        }
    }
    EXPECT_EQ(ran, (std::vector<int>{2, 5, 7, 9}));
}

TEST(PropRules, RestNeedsABodyBelowTheEngineTolerance) {
    TriggerWorld p;
    ASSERT_TRUE(p.load(ball("BALL_0", 0, 0.1f, 0, true) + "," + marker("Bare")));
    qe::GameObject* b = p.obj("BALL_0");
    EXPECT_FALSE(props::isAtRest(*p.obj("Bare"))) << "no body, never at rest";
    ASSERT_TRUE(p.runUntilTrue([&] { return props::isAtRest(*b); }));
    struct Case {
        float speed;
        bool rest;
    };
    // 1e-5 squared is the tolerance; just under and just over it.
    for (Case c : {Case{0.9e-5f, true}, Case{1.1e-5f, false}, Case{0.5f, false}}) {
        // No frame runs between setting the speed and testing it, so friction and contacts cannot
        // alter the value near the limit.
        b->body->setVelocity({c.speed, 0, 0});
        EXPECT_EQ(props::isAtRest(*b), c.rest) << c.speed;
    }
}

// Adding a listed name or taking back an unlisted one returns false and changes neither score nor
// sounds, which is why four accepted or refused repeats still leave just two sounds.
TEST(PropRules, RestPointIsTakenBackOnceWithItsSound) {
    TriggerWorld p;
    ASSERT_TRUE(p.load(marker("Nothing")));
    props::nameList myList;
    EXPECT_TRUE(props::addRestPoint(myList, "BALL_0"));
    EXPECT_FALSE(props::addRestPoint(myList, "BALL_0"));
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    EXPECT_FALSE(props::takeBackRestPoint(myList, "BALL_9", Sound::box));
    EXPECT_TRUE(props::takeBackRestPoint(myList, "BALL_0", Sound::box));
    EXPECT_FALSE(props::takeBackRestPoint(myList, "BALL_0", Sound::box));
    EXPECT_EQ(scoreBoardEngine::score(), 0);
    EXPECT_EQ(p.sounds(), (std::vector<std::string>{"02_valid", "17_box"}));
}

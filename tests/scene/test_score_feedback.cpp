// What a point looks like on the shipped game scene template: a popup at the scoring object that
// rises and goes, a pulse on the score number, one popup for a quick run of points, a minus sign for
// a point taken back, and nothing at all for a miss.
#include "TemplateWorld.h"

#include "platform/render/ScreenPoint.h"
#include "props/pointRules.h"
#include "scene/scoreFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace scenetest;

namespace {

constexpr const char* kLayer = "Game/HUD/Popups";
constexpr const char* kScore = "Game/HUD/ScorePanel/TextScore";
const std::string kMinus = "\xE2\x88\x92";

// The popups showing now (the model under the layer stays hidden).
std::vector<qe::GameObject*> popups(TemplateWorld& t) {
    std::vector<qe::GameObject*> out;
    if (qe::GameObject* layer = t.at(kLayer))
        for (auto& c : layer->children)
            if (c->activeSelf() && !c->removed()) out.push_back(c.get());
    return out;
}

std::string labelOf(qe::GameObject* popup) {
    for (auto& c : popup->children)
        if (c->text) return c->text->value;
    return "<none>";
}

float scoreFont(TemplateWorld& t) {
    return t.at(kScore)->text->fontSize;
}

} // namespace

TEST(ScoreFeedback, Labels) {
    const struct {
        int points;
        std::string text;
    } cases[] = {{1, "+1"}, {4, "+4"}, {12, "+12"}, {-1, kMinus + "1"}, {-3, kMinus + "3"}};
    for (const auto& c : cases)
        EXPECT_EQ(scoreFeedback::label(c.points), c.text) << c.points;
}

TEST(ScoreFeedback, AScoredBallShowsPlusOneWhereItWentInAndPulsesTheScore) {
    TemplateWorld t;
    t.enterStall(Mode::practice);
    t.w.frames(1);
    const float restFont = scoreFont(t);
    ASSERT_TRUE(popups(t).empty());

    ASSERT_TRUE(t.scoreOnce());
    // The frame the point came in, the popup is there, over the hoop, and the number swells.
    std::vector<qe::GameObject*> shown = popups(t);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(labelOf(shown[0]), "+1");
    std::optional<qe::Vec2> hoop =
        qe::sceneCamera(*t.w.rt).toReference(t.at("Hoop/Rim/ScoreVolume")->position());
    ASSERT_TRUE(hoop);
    qe::Vec2 at = shown[0]->rect->anchoredPosition;
    EXPECT_LT(std::hypot(at.x - hoop->x, at.y - hoop->y), 120) << "the popup starts at the ball in the hoop";

    float biggest = restFont;
    double seen = t.now();
    while (t.now() < seen + 0.5) {
        t.w.frames(1);
        biggest = std::max(biggest, scoreFont(t));
    }
    EXPECT_GT(biggest, restFont * 1.15f) << "the score number pulses";
    EXPECT_FLOAT_EQ(scoreFont(t), restFont) << "and settles";
    ASSERT_EQ(popups(t).size(), 1u);
    EXPECT_GT(popups(t)[0]->rect->anchoredPosition.y, at.y + 50) << "the popup rises";

    EXPECT_TRUE(t.runUntil([&] { return popups(t).empty(); }, 3)) << "and goes";
}

TEST(ScoreFeedback, AQuickRunAddsUpAndATakenPointShowsAMinus) {
    TemplateWorld t;
    t.enterStall(Mode::practice);
    t.w.frames(1);
    // Four cans of a pile falling one after another, a few steps apart.
    for (int i = 0; i < 4; ++i) {
        props::addPoint("Counter");
        t.w.frames(3);
    }
    std::vector<qe::GameObject*> shown = popups(t);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(labelOf(shown[0]), "+4");

    props::takePoint("Counter");
    t.w.frames(1);
    shown = popups(t);
    ASSERT_EQ(shown.size(), 2u) << "a point taken back has a popup of its own";
    EXPECT_EQ(labelOf(shown[1]), kMinus + "1");
    const scoreFeedback* feedback = t.w.rt->findBehaviour<scoreFeedback>();
    ASSERT_NE(feedback, nullptr);
    qe::Color taken = shown[1]->children[0]->text->color;
    qe::Color given = shown[0]->children[0]->text->color;
    EXPECT_EQ(taken.g, feedback->takenColor.g) << "a point taken back has the colour of a loss";
    EXPECT_NE(taken.g, given.g);

    // A point long after the last one starts a new popup.
    t.runUntil([&] { return popups(t).empty(); }, 3);
    props::addPoint("Counter");
    t.w.frames(1);
    ASSERT_EQ(popups(t).size(), 1u);
    EXPECT_EQ(labelOf(popups(t)[0]), "+1");
}

TEST(ScoreFeedback, AMissStaysSilent) {
    TemplateWorld t;
    t.enterStall(Mode::practice);
    t.w.frames(1);
    const float restFont = scoreFont(t);
    ASSERT_TRUE(t.untilReady(10));
    t.swipe(-500, 300); // far to the side of the hoop
    double thrown = t.now();
    while (t.now() < thrown + 4) {
        t.w.frames(1);
        ASSERT_TRUE(popups(t).empty());
        ASSERT_FLOAT_EQ(scoreFont(t), restFont);
    }
    EXPECT_EQ(scoreBoardEngine::score(), 0);
    EXPECT_GE(scoreBoardEngine::shootedCount(), 1);
}

TEST(ScoreFeedback, APauseFreezesThePopup) {
    TemplateWorld t;
    t.enterStall(Mode::practice);
    t.w.frames(1);
    props::addPoint("Counter");
    t.w.frames(2);
    ASSERT_EQ(popups(t).size(), 1u);
    ASSERT_TRUE(t.press("Game/HUD/BtnPause"));
    t.w.frames(1);
    qe::Vec2 at = popups(t)[0]->rect->anchoredPosition;
    t.w.frames(200);
    ASSERT_EQ(popups(t).size(), 1u);
    EXPECT_EQ(popups(t)[0]->rect->anchoredPosition, at);
}

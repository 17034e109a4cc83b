// The fixed labels of a game scene, filled from the dictionaries as the scene loads: the text
// provider survives from an earlier scene, the game scene brings the labels and gameScreenLang.
#include "i18n/LanguageWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace langtest;

namespace {

std::string label(const std::string& name, const std::string& text = "scene text") {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}, "text": {"value": ")" + text + R"("}}})";
}

// The six labels of a game scene, under a canvas, and the component that fills them.
std::string gameLabels(const std::string& leaveOut = "") {
    std::string labels;
    for (const char* n : {"TextLoading", "TextLose", "TextWin", "TextPracticeShotTitle",
                          "TextPracticeRatioTitle", "TextButtonWatch"}) {
        if (n == leaveOut) continue;
        labels += (labels.empty() ? "" : ", ") + label(n);
    }
    return R"({"name": "UI", "components": {"canvas": {}}, "children": [)" + labels +
           R"(]}, {"name": "Lang", "components": {"gameScreenLang": {}}})";
}

std::string textOf(LanguageWorld& w, const std::string& name) {
    qe::GameObject* o = w.obj(name);
    return o && o->text ? o->text->value : "<missing>";
}

} // namespace

TEST(GameScreenLang, EveryLabelTakesItsTextInTheCurrentLanguage) {
    struct Case {
        const char* locale;
        const char* loading;
        const char* lose;
        const char* win;
        const char* shot;
        const char* ratio;
        const char* watch;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "Loading.", "GAME OVER", "LEVEL COMPLETED", "SHOT:", "RATIO:", "Continue"},
        {"el_GR.UTF-8", "Φόρτωση.", "ΤΕΛΟΣ ΠΑΙΧΝΙΔΙΟΥ", "ΕΠΙΤΥΧΙΑ!",
         "ΒΟΛΕΣ:", "ΕΥΣΤΟΧΙΑ:", "Συνέχεια"},
    };
    for (const Case& c : cases) {
        DeviceLanguage device(c.locale);
        LanguageWorld w;
        ASSERT_NE(w.start(), nullptr) << c.locale;
        ASSERT_TRUE(w.load(gameLabels(), "game.json").ok) << c.locale;
        // Set while the scene loads, before the first frame starts anything.
        EXPECT_EQ(textOf(w, "TextLoading"), c.loading) << c.locale;
        EXPECT_EQ(textOf(w, "TextLose"), c.lose) << c.locale;
        EXPECT_EQ(textOf(w, "TextWin"), c.win) << c.locale;
        EXPECT_EQ(textOf(w, "TextPracticeShotTitle"), c.shot) << c.locale;
        EXPECT_EQ(textOf(w, "TextPracticeRatioTitle"), c.ratio) << c.locale;
        EXPECT_EQ(textOf(w, "TextButtonWatch"), c.watch) << c.locale;
    }
}

TEST(GameScreenLang, LanguagePickedInTheMenuShowsOnTheNextGameScene) {
    DeviceLanguage device("en_US.UTF-8");
    LanguageWorld w;
    languageManager* lm = w.start();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(w.load(gameLabels(), "game.json").ok);
    EXPECT_EQ(textOf(w, "TextWin"), "LEVEL COMPLETED");
    lm->setLanguage(1);
    ASSERT_TRUE(w.load(gameLabels(), "game2.json").ok);
    EXPECT_EQ(textOf(w, "TextWin"), "BÖLÜM TAMAMLANDI");
    EXPECT_EQ(textOf(w, "TextLoading"), "Yükleniyor.");
}

TEST(GameScreenLang, MissingLabelLeavesTheOthersSet) {
    DeviceLanguage device("en_US.UTF-8");
    LanguageWorld w;
    ASSERT_NE(w.start(), nullptr);
    // The first pair's object is absent: the later pairs still run.
    for (const char* absent : {"TextButtonWatch", "TextLoading"}) {
        ASSERT_TRUE(w.load(gameLabels(absent), std::string(absent) + ".json").ok);
        EXPECT_EQ(w.obj(absent), nullptr);
        int set = 0;
        for (const char* n : {"TextLoading", "TextLose", "TextWin", "TextPracticeShotTitle",
                              "TextPracticeRatioTitle", "TextButtonWatch"})
            if (w.obj(n)) {
                EXPECT_NE(textOf(w, n), "scene text") << n;
                ++set;
            }
        EXPECT_EQ(set, 5) << absent;
    }
}

TEST(GameScreenLang, InactiveOrTextlessObjectsAreSkippedAndTheFirstActiveMatchWins) {
    DeviceLanguage device("en_US.UTF-8");
    LanguageWorld w;
    ASSERT_NE(w.start(), nullptr);
    std::string scene = R"({"name": "Hidden", "active": false, "children": [)" + label("TextWin", "hidden") +
                        R"(]}, {"name": "Shown", "children": [)" + label("TextWin", "shown") +
                        R"(, {"name": "TextLose", "components": {"rect": {}}}]}, )" + label("TextLoading") +
                        R"(, {"name": "Lang", "components": {"gameScreenLang": {}}})";
    ASSERT_TRUE(w.load(scene, "game.json").ok);
    EXPECT_EQ(w.rt->findPath("Hidden/TextWin")->text->value, "hidden");
    EXPECT_EQ(w.rt->findPath("Shown/TextWin")->text->value, "LEVEL COMPLETED");
    EXPECT_EQ(w.rt->findPath("Shown/TextLose")->text, nullptr);
    EXPECT_EQ(textOf(w, "TextLoading"), "Loading."); // the pair after the textless object ran
}

TEST(GameScreenLang, WithoutTextProviderTheSceneTextsStay) {
    DeviceLanguage device("en_US.UTF-8");
    LanguageWorld w;
    ASSERT_TRUE(w.load(gameLabels(), "game.json").ok);
    w.frames(2);
    EXPECT_EQ(languageManager::Instance(), nullptr);
    EXPECT_EQ(textOf(w, "TextWin"), "scene text");
    EXPECT_EQ(textOf(w, "TextButtonWatch"), "scene text");
}

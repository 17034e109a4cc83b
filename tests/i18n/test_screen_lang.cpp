// The fixed labels of a game scene, filled from the dictionaries as the scene loads: the text
// provider survives from an earlier scene, the game scene brings the labels and gameScreenLang; and
// the same for the four multiplayer screens.
#include "i18n/LanguageWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace langtest;

namespace {

// The default text is a marker: a label that still reads "scene text" after a load was not filled.
// Both arguments are pasted into the JSON unescaped, so they must not hold quotes or backslashes.
std::string label(const std::string& name, const std::string& text = "scene text") {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}, "text": {"value": ")" + text + R"("}}})";
}

// The six labels of a game scene, under a canvas, and the component that fills them.
std::string gameLabels(const std::string& leaveOut = "") {
    // An empty leaveOut equals none of the names, so all six labels are built.
    std::string labels;
    for (const char* n : {"TextLoading", "TextLose", "TextWin", "TextPracticeShotTitle",
                          "TextPracticeRatioTitle", "TextButtonWatch"}) {
        if (n == leaveOut) continue;
        // The comma goes in front of a label only when one is already there, so leaving out the
        // first name does not start the list with a comma.
        labels += (labels.empty() ? "" : ", ") + label(n);
    }
    // The result is two objects joined by a comma, with no brackets around them; that is the form
    // the load calls below pass on. Lang stands outside the canvas, so the component must find
    // labels that are not its own children.
    return R"({"name": "UI", "components": {"canvas": {}}, "children": [)" + labels +
           R"(]}, {"name": "Lang", "components": {"gameScreenLang": {}}})";
}

// An absent object and an object without a text component both give "<missing>", which equals none
// of the expected texts and avoids a null access in the checks.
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
        // The provider has to be running before the scene is loaded, since the labels are filled
        // during the load. The test further down that skips this call keeps its scene texts.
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
    // Index 1 is Turkish, as the texts below show. Nothing is claimed about the scene already on
    // screen; the new language is looked for only after the next load.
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
        // Both rounds use the same world and provider, so the second load also replaces a scene
        // that was filled before.
        ASSERT_TRUE(w.load(gameLabels(absent), std::string(absent) + ".json").ok);
        // Makes sure the scene really lacks the label, so that the count of 5 below means what it
        // should.
        EXPECT_EQ(w.obj(absent), nullptr);
        int set = 0;
        for (const char* n : {"TextLoading", "TextLose", "TextWin", "TextPracticeShotTitle",
                              "TextPracticeRatioTitle", "TextButtonWatch"})
            if (w.obj(n)) {
                // Any text other than the marker will do here; the exact words are checked in the
                // first test.
                EXPECT_NE(textOf(w, n), "scene text") << n;
                ++set;
            }
        // Six names less the absent one. Without this count the loop would pass even if no label
        // were found, because it skips names that have no object.
        EXPECT_EQ(set, 5) << absent;
    }
}

TEST(GameScreenLang, InactiveOrTextlessObjectsAreSkippedAndTheFirstActiveMatchWins) {
    DeviceLanguage device("en_US.UTF-8");
    LanguageWorld w;
    ASSERT_NE(w.start(), nullptr);
    // Hidden comes first in scene order, so a search that ignored the active flag would fill its
    // TextWin instead of the one under Shown. TextLose has a rect but no text, which gives the
    // component an object it can find but not fill.
    std::string scene = R"({"name": "Hidden", "active": false, "children": [)" + label("TextWin", "hidden") +
                        R"(]}, {"name": "Shown", "children": [)" + label("TextWin", "shown") +
                        R"(, {"name": "TextLose", "components": {"rect": {}}}]}, )" + label("TextLoading") +
                        R"(, {"name": "Lang", "components": {"gameScreenLang": {}}})";
    ASSERT_TRUE(w.load(scene, "game.json").ok);
    // Two objects share the name TextWin, so they are told apart by path; the path also reaches
    // the one under an inactive parent.
    EXPECT_EQ(w.rt->findPath("Hidden/TextWin")->text->value, "hidden");
    EXPECT_EQ(w.rt->findPath("Shown/TextWin")->text->value, "LEVEL COMPLETED");
    // The object is passed over as it is: no text component is added to it.
    EXPECT_EQ(w.rt->findPath("Shown/TextLose")->text, nullptr);
    EXPECT_EQ(textOf(w, "TextLoading"), "Loading."); // the pair after the textless object ran
}

TEST(GameScreenLang, WithoutTextProviderTheSceneTextsStay) {
    DeviceLanguage device("en_US.UTF-8");
    LanguageWorld w;
    // start() is left out on purpose, so gameScreenLang loads with no provider to ask and must
    // cope with that.
    ASSERT_TRUE(w.load(gameLabels(), "game.json").ok);
    // Gives anything that would run after the load its turn before the texts are checked.
    w.frames(2);
    // Also shows that no provider is left over from the world of an earlier test.
    EXPECT_EQ(languageManager::Instance(), nullptr);
    EXPECT_EQ(textOf(w, "TextWin"), "scene text");
    EXPECT_EQ(textOf(w, "TextButtonWatch"), "scene text");
}

namespace {

// Object names are matched exactly as they are spelt, so a name respelt only here would build a
// label the component does not fill. Several objects may share one key, as the two with
// "totalpoint" do.
struct Pair {
    const char* object;
    const char* key;
};
// The component name goes into the scene JSON as it stands and must be the registered one. The
// first row of the table has to stay the multiplayer home, because the last check of the test
// below takes it by index 0.
struct Screen {
    const char* component;
    std::vector<Pair> pairs;
};

// The four multiplayer screens (scenes 3 to 6) and their (object, key) pairs.
const Screen kMultiScreens[] = {
    {"multiMainScreenLang",
     {{"TextLoading", "loading"},
      {"TextNewGame", "newgame"},
      {"TextEventGame", "event"},
      {"TextMyGames", "mygames"},
      {"TextRateText", "ratetext"},
      {"TextRateTitle", "ratetitle"},
      {"TextRateYes", "yes"},
      {"TextRateNo", "no"},
      {"TextCupSuccessTitte", "success1"},
      {"TextCupPointTitle", "point"},
      {"TextCupPlayedTitle", "played"},
      {"PanelFriendsTitle", "multinewgame4"},
      {"TextInvatePlaceholder", "name"},
      {"TextNewGameTitle", "newgame"},
      {"TextBtnCups", "trophies"},
      {"TextBtnStats", "success1"}}},
    {"multiEndScreenLang",
     {{"TextLoading", "loading"},
      {"TextEndScoreTitle1", "you"},
      {"TextEndShotTitle", "shot1"},
      {"TextEndRatioTitle", "ratio1"},
      {"TextEndTimeTitle", "time"},
      {"TextMyGames", "mygames"}}},
    {"multiLeaderboardScreenLang",
     {{"TextLoading", "loading"},
      {"PanelLeaderboardTitle", "leaderboard"},
      {"TextHeaderRank", "rank"},
      {"TextHeaderUsername", "username1"},
      {"TextLeaderboardInfo", "leaderboardinfo"},
      {"TextHeaderTotalPoint", "totalpoint"},
      {"PanelTotalPointTitle", "totalpoint"}}},
    {"multiMyGamesScreenLang",
     {{"TextLoading", "loading"},
      {"PanelMyGamesTitle", "mygames"},
      {"TextMyGames_0", "active"},
      {"TextMyGames_1", "end"},
      {"TextMyGames_2", "invite"}}},
};

// Builds the same two-object form as gameLabels, but with the labels and the component taken from
// the table row.
std::string screenLabels(const Screen& s) {
    std::string labels;
    for (const Pair& p : s.pairs)
        labels += (labels.empty() ? "" : ", ") + label(p.object);
    return R"({"name": "UI", "components": {"canvas": {}}, "children": [)" + labels +
           R"(]}, {"name": "Lang", "components": {")" + s.component + R"(": {}}})";
}

} // namespace

TEST(MultiScreenLang, EveryLabelOfTheFourScreensTakesItsTextInEveryLanguage) {
    // The two literal texts anchor the test to the right language. The other labels are compared
    // with the provider's own answer, which would also agree if the wrong dictionary had been
    // picked.
    struct Language {
        const char* locale;
        const char* myGames; // one text each of two screens, as the dictionary has it
        const char* leaderboard;
    };
    const Language languages[] = {
        {"en_US.UTF-8", "MY GAMES", "LEADERBOARD"},       {"tr_TR.UTF-8", "OYUNLARIM", "LİDERLİK TABLOSU"},
        {"es_ES.UTF-8", "MIS PARTIDAS", "CLASIFICACIÓN"}, {"el_GR.UTF-8", "ΤΑ ΠΑΙΧΝΙΔΙΑ ΜΟΥ", "ΚΑΤΑΤΑΞΗ"},
        {"ro_RO.UTF-8", "JOCURILE MELE", "CLASAMENT"},
    };
    for (const Language& l : languages) {
        DeviceLanguage device(l.locale);
        LanguageWorld w;
        languageManager* lm = w.start();
        ASSERT_NE(lm, nullptr) << l.locale;
        for (const Screen& s : kMultiScreens) {
            ASSERT_TRUE(w.load(screenLabels(s), std::string(s.component) + ".json").ok) << s.component;
            for (const Pair& p : s.pairs) {
                // Taking the expected text from the provider checks the pairing of object and key,
                // and lets the wording in the dictionaries change freely.
                EXPECT_EQ(textOf(w, p.object), lm->GetText(p.key)) << l.locale << " " << p.object;
                // Comparing with GetText alone would pass if both sides were empty, so a real text
                // is demanded too. The key "name" is exempt because its text is empty.
                if (std::string(p.key) != "name") {
                    EXPECT_NE(textOf(w, p.object), "") << l.locale << " " << s.component << " " << p.object;
                }
            }
            if (std::string(s.component) == "multiMyGamesScreenLang") {
                EXPECT_EQ(textOf(w, "PanelMyGamesTitle"), l.myGames) << l.locale;
            }
            if (std::string(s.component) == "multiLeaderboardScreenLang") {
                EXPECT_EQ(textOf(w, "PanelLeaderboardTitle"), l.leaderboard) << l.locale;
            }
        }
        // The invitation field of the multiplayer home has no placeholder in any language.
        ASSERT_TRUE(w.load(screenLabels(kMultiScreens[0]), "home.json").ok);
        // The label started as "scene text", so an empty result shows that the empty text was
        // written and the pair was not skipped.
        EXPECT_EQ(textOf(w, "TextInvatePlaceholder"), "") << l.locale;
    }
}

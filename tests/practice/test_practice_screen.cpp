// The practice screen of the shipped main menu, launched through the splash and driven by pressing
// its buttons: paging with the wrap between the first and the last page, each page's picture, best,
// stars and the total; a best stored by a practice game shown when the menu comes back; the game
// button starting the shown game; and the page pictures read from their list file.
#include "menus/MenuWorld.h"

#include "run/GameCatalogue.h"
#include "run/SettingKeys.h"
#include "run/utilityEngine.h"
#include "services/adManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using menutest::MenuWorld;

namespace {

// The page pictures as the shipped list file holds them, read without the screen's own reader.
std::vector<std::string> shippedPictureList() {
    std::ifstream in(std::string(QUINDLE_SOURCE_CONTENT) + "/practice_pictures.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false, true);
    std::vector<std::string> out;
    if (root.is_object() && root.contains("pictures"))
        for (auto& p : root["pictures"])
            out.push_back(p.is_string() ? p.get<std::string>() : "<not a name>");
    return out;
}

std::string scores(const std::vector<std::pair<int, int>>& bests) {
    std::vector<int> all(gameCount, 0);
    for (auto [rank, score] : bests)
        all[rank] = score;
    std::string s;
    for (int i = 0; i < gameCount; ++i)
        s += (i ? "-" : "") + std::to_string(all[i]);
    return s;
}

struct Page {
    std::string page, score, stars, picture;
};

Page pageOf(MenuWorld& w) {
    qe::GameObject* game = w.rt->findPath("PanelPractice/BtnGame");
    qe::GameObject* stars = w.rt->findPath("PanelPractice/ImageStar");
    return {w.text("PanelPractice/TextPage"), w.text("PanelPractice/TextScore"),
            stars && stars->image ? stars->image->picture : "<no image>",
            game && game->image ? game->image->picture : "<no image>"};
}

// Launches with these bests stored and opens the practice panel.
void openPractice(MenuWorld& w, const std::string& stored) {
    w.preset([&](qe::SettingsStore& s) { s.setString(settingKeys::gameScores, stored); });
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    w.press("BtnArcade");
    ASSERT_TRUE(w.shown("PanelPractice"));
}

} // namespace

TEST(PracticeScreen, PagingWrapsBetweenTheFirstAndLastPageAndShowsBestStarsAndTotal) {
    MenuWorld w;
    // Bests on the pages around the wrap, each at a star boundary of its game's base target.
    openPractice(w, scores({{0, 27}, {1, 31}, {2, 6}, {3, 10}, {88, 10}, {89, 15}}));
    const std::vector<std::string> pictures = shippedPictureList();
    ASSERT_EQ(pictures.size(), 90u);

    struct Step {
        const char* press; // nullptr: the page the panel opens on
        int rank;
        const char* score;
        const char* stars;
    };
    const Step steps[] = {
        {nullptr, 0, "27", "stars_3"},        // exactly the target of 27
        {"BtnPrevious", 89, "15", "stars_2"}, // three quarters of 20
        {"BtnPrevious", 88, "10", "stars_0"}, // below half of 28
        {"BtnNext", 89, "15", "stars_2"},     {"BtnNext", 0, "27", "stars_3"},
        {"BtnNext", 1, "31", "stars_2"}, // three quarters of 42 is 31.5, taken down to 31
        {"BtnNext", 2, "6", "stars_1"},  // half of 13 is 6.5, taken down to 6
        {"BtnNext", 3, "10", "stars_0"}, // half of 23 is 11
        {"BtnNext", 4, "0", "stars_0"},
    };
    int clicks = w.played("00_menu"); // the arcade button's
    for (const Step& s : steps) {
        if (s.press) {
            w.press(s.press);
            ++clicks;
        }
        SCOPED_TRACE(s.press ? s.press : "opened");
        Page p = pageOf(w);
        EXPECT_EQ(p.page, std::to_string(s.rank + 1) + "/90");
        EXPECT_EQ(p.score, s.score);
        EXPECT_EQ(p.stars, s.stars);
        EXPECT_EQ(p.picture, pictures[s.rank]);
        EXPECT_EQ(w.text("PanelPractice/TotalPlate/TextTotalScore"), "99");
        EXPECT_EQ(practiceEngine::current(), s.rank);
    }
    EXPECT_EQ(w.played("00_menu"), clicks) << "every page turn clicks";
}

TEST(PracticeScreen, AFreshInstallationShowsNoBestAndNoStarOnAnyPage) {
    MenuWorld w;
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    w.press("BtnArcade");
    const std::vector<std::string> pictures = shippedPictureList();
    ASSERT_EQ(pictures.size(), 90u);
    std::set<std::string> seen;
    for (int rank = 0; rank < gameCount; ++rank) {
        Page p = pageOf(w);
        EXPECT_EQ(p.page, std::to_string(rank + 1) + "/90");
        EXPECT_EQ(p.score, "0") << rank;
        EXPECT_EQ(p.stars, "stars_0") << rank;
        EXPECT_EQ(p.picture, pictures[rank]) << rank;
        seen.insert(p.picture);
        w.press("BtnNext");
    }
    EXPECT_EQ(pageOf(w).page, "1/90") << "ninety pages, then round again";
    EXPECT_EQ(w.text("PanelPractice/TotalPlate/TextTotalScore"), "0");
    EXPECT_EQ(seen.size(), 90u) << "every game has a picture of its own";
    EXPECT_EQ(MenuWorld::logContaining("practiceEngine"), 0) << "the shipped list is whole";
}

TEST(PracticeScreen, TheShippedPageListNamesAnExistingPictureForEveryGame) {
    const std::vector<std::string> pictures = shippedPictureList();
    ASSERT_EQ(pictures.size(), static_cast<size_t>(gameCount));
    for (int rank = 0; rank < gameCount; ++rank) {
        EXPECT_TRUE(std::filesystem::exists(std::string(QUINDLE_SOURCE_CONTENT) + "/pictures/" +
                                            pictures[rank] + ".png"))
            << rank << ": " << pictures[rank];
        if (rank > 0) {
            EXPECT_NE(pictures[rank], pictures[rank - 1]) << "pages " << rank << " and " << rank + 1;
        }
    }
}

TEST(PracticeScreen, APracticeBestShowsWhenTheMenuComesBackAndTheTotalGrowsByTheImprovement) {
    MenuWorld w;
    openPractice(w, scores({{0, 5}, {12, 4}}));
    for (int i = 0; i < 12; ++i)
        w.press("BtnNext");
    Page before = pageOf(w);
    EXPECT_EQ(before.page, "13/90");
    EXPECT_EQ(before.score, "4");
    EXPECT_EQ(before.stars, "stars_0");
    EXPECT_EQ(w.text("PanelPractice/TotalPlate/TextTotalScore"), "9");

    w.press("BtnGame");
    w.frames(1);
    ASSERT_EQ(w.rt->sceneIndex, gameCatalogue[12].scene);
    // The game scored 11 against a base target of 10: the game end stores the new best and goes home.
    ASSERT_LT(practiceEngine::getScore(12), 11);
    practiceEngine::setScore(12, 11);
    navigationEngine::actionGoHome();
    w.frames(2);
    ASSERT_EQ(w.rt->sceneIndex, navigationEngine::sceneHome);

    ASSERT_TRUE(w.shown("PanelPractice")) << "the panel comes back on the page just played";
    Page after = pageOf(w);
    EXPECT_EQ(after.page, "13/90");
    EXPECT_EQ(after.score, "11");
    EXPECT_EQ(after.stars, "stars_3");
    EXPECT_EQ(w.text("PanelPractice/TotalPlate/TextTotalScore"), "16");
    EXPECT_EQ(w.storedText(settingKeys::gameScores), scores({{0, 5}, {12, 11}}));

    // The next program run reads the same bests from the store.
    w.quit();
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    w.press("BtnRateNo"); // the second launch asks for a rating first
    w.press("BtnArcade");
    EXPECT_EQ(pageOf(w).page, "1/90");
    EXPECT_EQ(w.text("PanelPractice/TotalPlate/TextTotalScore"), "16");
    w.press("BtnPrevious");
    for (int i = 0; i < 77; ++i)
        w.press("BtnPrevious");
    EXPECT_EQ(pageOf(w).page, "13/90");
    EXPECT_EQ(pageOf(w).score, "11");
}

TEST(PracticeScreen, TheGameButtonStartsTheShownGameOnceAsAPracticeRun) {
    struct Case {
        const char* name;
        std::vector<const char*> presses;
        int rank;
    };
    const Case cases[] = {
        {"first page", {}, 0},
        {"page 13", std::vector<const char*>(12, "BtnNext"), 12},
        {"last page, through the wrap", {"BtnPrevious"}, 89},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld w;
        ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
        w.press("BtnArcade");
        for (const char* p : c.presses)
            w.press(p);
        w.frames(1);
        int clicks = w.played("00_menu");
        ASSERT_NE(adManager::_bannerView(), 0u);

        // Two clicks before the game replaces the menu at the end of the frame.
        qe::GameObject* game = w.rt->find("BtnGame");
        ASSERT_NE(game, nullptr);
        w.rt->pressButton(*game);
        EXPECT_TRUE(w.shown("PanelLoading"));
        EXPECT_EQ(adManager::_bannerView(), 0u) << "the banner goes before the game";
        w.rt->pressButton(*game);
        EXPECT_EQ(w.played("00_menu"), clicks + 1);
        EXPECT_EQ(MenuWorld::logCount("SS! startPracticeGame"), 1);
        // The back button cannot close the panel under the loading screen either, so the menu
        // still comes back with it open.
        EXPECT_TRUE(w.rt->back());
        EXPECT_TRUE(w.shown("PanelPractice"));
        EXPECT_TRUE(mainEngine::lastPractice());

        w.frames(1);
        ASSERT_FALSE(w.loaded.empty());
        EXPECT_EQ(w.loaded.back(), gameCatalogue[c.rank].scene);
        EXPECT_EQ(w.rt->sceneIndex, gameCatalogue[c.rank].scene);
        EXPECT_TRUE(utilityEngine::enjoyMode());
        const utilityEngine* run = utilityEngine::Instance();
        ASSERT_NE(run, nullptr);
        ASSERT_EQ(run->gameList.size(), 1u);
        EXPECT_EQ(run->gameList[0].rank, c.rank) << "a practice run's rank is the catalogue index";
    }
}

// The screen on a small inline panel, with its own content folder: how it fills its pages from a
// list file that is damaged, short or names pictures that do not exist.
TEST(PracticeScreenPictures, PagesTheListCannotFillKeepTheScenesPicture) {
    struct Case {
        const char* name;
        const char* file;               // nullptr: no file at all
        std::vector<std::string> shown; // pages 1, 2, 3 and 90
        int complaints;                 // practiceEngine log lines
    };
    const Case cases[] = {
        {"whole list, with comments",
         "// stalls\n{\"pictures\": [\"a\", \"b\", \"a\"] }",
         {"a", "b", "a", "f"},
         0},
        {"a picture that does not exist",
         "{\"pictures\": [\"a\", \"nothere\", \"b\"]}",
         {"a", "f", "b", "f"},
         1},
        {"an empty name", "{\"pictures\": [\"a\", \"\", \"b\"]}", {"a", "f", "b", "f"}, 0},
        {"not a name", "{\"pictures\": [\"a\", 7, \"b\"]}", {"f", "f", "f", "f"}, 1},
        {"not JSON", "{\"pictures\": [\"a\", ", {"f", "f", "f", "f"}, 1},
        {"no list", "{\"pics\": [\"a\"]}", {"f", "f", "f", "f"}, 1},
        {"a list, not an object", "[\"a\"]", {"f", "f", "f", "f"}, 1},
        {"no file", nullptr, {"f", "f", "f", "f"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qetest::TestWorld w(qetest::gameRegistry());
        for (const char* stem : {"a", "b", "f"})
            qetest::writeFile(w.content + "/pictures", std::string(stem) + ".png", "");
        if (c.file) qetest::writeFile(w.content, "pages.json", c.file);
        ASSERT_TRUE(w.load(R"(
            {"name": "Panel", "components": {"canvas": {}, "practiceEngine": {
                "spritesFile": "pages.json", "stars": ["s0", "s1", "s2", "s3"], "imageStar": "Panel/Stars",
                "btnGame": "Panel/Game", "textPage": "Panel/Page", "textScore": "Panel/Score",
                "textTotalScore": "Panel/Total"}},
             "children": [
               {"name": "Game", "components": {"rect": {"pos": [0, 300]}, "image": {"picture": "f"}, "button": {}}},
               {"name": "Previous", "components": {"rect": {"pos": [-300, 0]}, "button": {"actions": [
                   {"target": "/Panel", "action": "navigation", "arg": -1}]}}},
               {"name": "Next", "components": {"rect": {"pos": [300, 0]}, "button": {"actions": [
                   {"target": "/Panel", "action": "navigation", "arg": 1}]}}},
               {"name": "Stars", "components": {"rect": {}, "image": {}}},
               {"name": "Page", "components": {"rect": {}, "text": {}}},
               {"name": "Score", "components": {"rect": {}, "text": {}}},
               {"name": "Total", "components": {"rect": {}, "text": {}}}]})")
                        .ok)
            << w.rt->lastLoad.error;
        w.frames(1);
        auto picture = [&] { return w.obj("Game")->image->picture; };
        std::vector<std::string> shown;
        shown.push_back(picture());
        w.run->pressButton(*w.obj("Next"));
        shown.push_back(picture());
        w.run->pressButton(*w.obj("Next"));
        shown.push_back(picture());
        w.run->pressButton(*w.obj("Previous"));
        w.run->pressButton(*w.obj("Previous"));
        w.run->pressButton(*w.obj("Previous"));
        shown.push_back(picture());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(w.obj("Page")->text->value, "90/90") << "one page per game whatever the list";
        EXPECT_EQ(w.obj("Stars")->image->picture, "s0");
        EXPECT_EQ(MenuWorld::logContaining("SS! practiceEngine"), c.complaints);
    }
}

TEST(PracticeScreenPictures, EntriesPastTheNinetiethAreIgnored) {
    qetest::TestWorld w(qetest::gameRegistry());
    qetest::writeFile(w.content + "/pictures", "a.png", "");
    qetest::writeFile(w.content + "/pictures", "b.png", "");
    std::string list = "{\"pictures\": [";
    for (int i = 0; i < 92; ++i)
        list += std::string(i ? ", " : "") + (i < 90 ? "\"a\"" : "\"b\"");
    qetest::writeFile(w.content, "pages.json", list + "]}");
    ASSERT_TRUE(w.load(R"(
        {"name": "Panel", "components": {"canvas": {}, "practiceEngine": {
            "spritesFile": "pages.json", "btnGame": "Panel/Game", "textPage": "Panel/Page"}},
         "children": [
           {"name": "Game", "components": {"rect": {}, "image": {"picture": "a"}, "button": {}}},
           {"name": "Page", "components": {"rect": {}, "text": {}}}]})")
                    .ok)
        << w.rt->lastLoad.error;
    w.frames(1);
    practiceEngine* screen = w.rt->findBehaviour<practiceEngine>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->sprites, std::vector<std::string>(90, "a"));
    screen->navigation(-1);
    EXPECT_EQ(w.obj("Page")->text->value, "90/90");
    EXPECT_EQ(w.obj("Game")->image->picture, "a");
    EXPECT_EQ(MenuWorld::logContaining("the extra ones are ignored"), 1);
}

// Each page names its game, says how it scores and what each star takes, in the player's language.
TEST(PracticeScreen, EachPageNamesItsGameItsGoalAndItsStarScores) {
    const struct {
        int language;
        const char* firstName; // game 0, the street hoop
        const char* secondGoal;
    } cases[] = {{0, "Street Hoop", "Knock cans off the pyramid and walls to the floor"},
                 {3, "Μπασκέτα του δρόμου", "Ρίξε κουτιά από την πυραμίδα και τους τοίχους"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        MenuWorld w;
        w.preset([&](qe::SettingsStore& s) { s.setInt("GAMELANGUAGE", c.language); });
        ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
        w.press("BtnArcade");
        EXPECT_EQ(w.text("PanelPractice/TextGameName"), c.firstName);
        // Base target 27: one star from 13, two from 20, three at 27.
        EXPECT_EQ(w.text("PanelPractice/TextStarGoals"),
                  "\u2605 13   \u2605\u2605 20   \u2605\u2605\u2605 27");
        w.press("BtnNext");
        EXPECT_EQ(w.text("PanelPractice/TextGameGoal"), c.secondGoal);
        EXPECT_EQ(w.text("PanelPractice/TextStarGoals"),
                  "\u2605 21   \u2605\u2605 31   \u2605\u2605\u2605 42");
    }
}

// Each game's name and how it scores, in all five languages: the dictionaries hold both for every
// game of the catalogue, and the prize ladder shows the texts of the game about to be played, in the
// player's language.
#include "i18n/PoFile.h"
#include "i18n/gameTexts.h"
#include "i18n/languageManager.h"
#include "run/GameCatalogue.h"
#include "scene/TemplateWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace scenetest;

namespace {

const char* const kLanguages[] = {"en", "tr", "es", "el", "ro"}; // by language code

// A shipped dictionary read on its own, strictly: a fault in it fails the test.
std::map<std::string, std::string> dictionary(const std::string& lang) {
    std::vector<i18n::PoEntry> entries;
    std::string error;
    EXPECT_TRUE(i18n::readPo(std::string(QUINDLE_SOURCE_CONTENT) + "/i18n/" + lang + ".po", entries, error))
        << error;
    std::map<std::string, std::string> out;
    for (const i18n::PoEntry& e : entries)
        out[e.key] = e.text;
    return out;
}

} // namespace

TEST(GameTexts, EveryGameHasANameAndAGoalInEveryLanguage) {
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(lang);
        std::map<std::string, std::string> dic = dictionary(lang);
        std::set<std::string> names, goals;
        for (int i = 0; i < gameCount; ++i) {
            const std::string name = dic[gameTexts::nameKey(i)], goal = dic[gameTexts::goalKey(i)];
            EXPECT_FALSE(name.empty()) << i;
            EXPECT_FALSE(goal.empty()) << i;
            EXPECT_LT(name.size(), goal.size()) << i << ": a name is shorter than the line under it";
            names.insert(name);
            goals.insert(goal);
        }
        EXPECT_EQ(names.size(), static_cast<size_t>(gameCount)) << "no two games share a name";
        EXPECT_GE(goals.size(), static_cast<size_t>(gameCount) - 10) << "goals are the games' own";
    }
    // The translations are translations, not English left in place.
    std::map<std::string, std::string> en = dictionary("en");
    for (const char* lang : {"tr", "es", "el", "ro"}) {
        std::map<std::string, std::string> dic = dictionary(lang);
        int same = 0;
        for (int i = 0; i < gameCount; ++i)
            same += dic[gameTexts::goalKey(i)] == en[gameTexts::goalKey(i)];
        EXPECT_EQ(same, 0) << lang;
    }
}

TEST(GameTexts, TheLadderNamesTheGameToComeAndHowItScores) {
    for (int code : {0, 1, 3}) {
        SCOPED_TRACE(kLanguages[code]);
        TemplateWorld t;
        ASSERT_NE(languageManager::Instance(), nullptr);
        languageManager::Instance()->setLanguage(code);
        t.enterStall(Mode::competition, 3, 2);
        t.w.frames(1);
        ASSERT_TRUE(t.shown("Game/PanelLevels"));
        const int index = catalogueIndexOf(t.run->getCurrentGame().gameSceneNumber);
        ASSERT_GE(index, 0);
        std::map<std::string, std::string> dic = dictionary(kLanguages[code]);
        EXPECT_EQ(t.text("Game/PanelLevels/GameInfo/TextGameName"), dic[gameTexts::nameKey(index)]);
        EXPECT_EQ(t.text("Game/PanelLevels/GameInfo/TextGameGoal"), dic[gameTexts::goalKey(index)]);
        EXPECT_FALSE(t.text("Game/PanelLevels/GameInfo/TextGameGoal").empty());
    }
}

TEST(GameTexts, StarGoalsNameTheLeastScoreOfEachRating) {
    const struct {
        int target;
        const char* text;
    } cases[] = {{27, "\u2605 13   \u2605\u2605 20   \u2605\u2605\u2605 27"},
                 {3, "\u2605 1   \u2605\u2605 2   \u2605\u2605\u2605 3"},
                 {50, "\u2605 25   \u2605\u2605 37   \u2605\u2605\u2605 50"}};
    for (const auto& c : cases)
        EXPECT_EQ(gameTexts::starGoals(c.target), c.text) << c.target;
}

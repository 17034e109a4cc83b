// The stand-ins' overlays speak the player's language: the consent dialog, the house ads with their
// close and skip buttons and countdown, the games-service screen and the sign-in note. A world
// without a text provider keeps their English (the other service tests).
#include "services/ServiceWorld.h"

#include "i18n/LanguageWorld.h"
#include "i18n/languageManager.h"
#include "services/GameServiceIds.h"
#include "services/ServiceSwitches.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace svtest;

namespace {

// The services, the text provider in a chosen language, and the consent question still open.
struct SpeakingWorld {
    ServiceWorld w;
    explicit SpeakingWorld(int language) {
        std::filesystem::copy(std::string(QUINDLE_SOURCE_CONTENT) + "/i18n", w.content + "/i18n",
                              std::filesystem::copy_options::recursive);
        w.rt->settings->setInt("GAMELANGUAGE", language);
        EXPECT_TRUE(w.load(std::string(langtest::kManagerObject) + R"(,
            {"name": "Splash", "components": {"adGDPR": {}, "leaderboardManager": {}}})")
                        .ok);
        w.run->runFor(1.0);
    }
    std::string text(const std::string& name) {
        qe::GameObject* o = w.overlay(name);
        return o && o->text ? o->text->value : "<none: " + name + ">";
    }
};

} // namespace

TEST(ServiceTexts, TheConsentDialogAndTheSignInNoteInTurkishAndGreek) {
    const struct {
        int language;
        const char* title;
        const char* agree;
        const char* decline;
        const char* signedIn;
    } cases[] = {
        {1, "Quindle'da reklamlar", "Evet, olur", "Hayır, teşekkürler", "Quindle Oyunları'na giriş yapıldı"},
        {3, "Διαφημίσεις στο Quindle", "Ναι, εντάξει", "Όχι, ευχαριστώ", "Συνδέθηκες στα Παιχνίδια Quindle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SpeakingWorld s(c.language);
        ASSERT_NE(s.w.overlay("ConsentDialog"), nullptr);
        EXPECT_EQ(s.text("ConsentTitle"), c.title);
        EXPECT_EQ(s.text("ConsentAgreeLabel"), c.agree);
        EXPECT_EQ(s.text("ConsentDeclineLabel"), c.decline);
        EXPECT_NE(s.text("ConsentBody").find("Quindle"), std::string::npos);
        EXPECT_EQ(s.text("GamesToastText"), c.signedIn);
    }
}

TEST(ServiceTexts, AHouseAdItsButtonsAndTheGamesScreenInGreek) {
    SpeakingWorld s(3);
    s.w.press("ConsentAgree");
    adManager::RequestRewardedVideo();
    s.w.run->runFor(s.w.ads().loadSeconds + 0.1);
    adManager::showReward();
    s.w.frames(1);
    ASSERT_NE(s.w.overlay("AdRewarded"), nullptr);
    EXPECT_EQ(s.text("AdRewardedCloseLabel"), "Παράλειψη");
    EXPECT_EQ(s.text("AdRewardedCountdown"), "Ανταμοιβή σε 5 δ.");
    EXPECT_EQ(s.text("AdRewardedFrom"), "Μια διαφήμιση του Quindle");
    // The ad's own words: the first house ad in turn.
    EXPECT_EQ(s.text("AdRewardedTitle"), "Δοκίμασε την εξάσκηση");
    s.w.run->runFor(s.w.ads().rewardSeconds + 0.1);
    EXPECT_EQ(s.text("AdRewardedCountdown"), "Κέρδισες την ανταμοιβή");
    EXPECT_EQ(s.text("AdRewardedCloseLabel"), "Κλείσιμο");
    s.w.press("AdRewardedClose");

    leaderboardManager::ShowLeaderboard();
    ASSERT_NE(s.w.overlay("GamesScreen"), nullptr);
    EXPECT_EQ(s.text("GamesScreenTitle"), "Παιχνίδια Quindle");
    EXPECT_EQ(s.text("GamesScreenLeaderboards"), "Κατατάξεις");
    EXPECT_EQ(s.text("GamesScreenAchievements"), "Επιτεύγματα");
    EXPECT_EQ(s.text("GamesScreenCloseLabel"), "Κλείσιμο");
    EXPECT_EQ(s.text("Achievement_" + GameServiceIds::achievement_win_1000),
              "Κέρδισε 1.000 - επίπεδο 1 κερδήθηκε");
    EXPECT_EQ(s.text("Achievement_" + GameServiceIds::achievement_win_1000 + "Value"), "Κλειδωμένο");
}

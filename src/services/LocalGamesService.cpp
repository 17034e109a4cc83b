/*
 * Keeps leaderboard scores and achievement progress in a local file. The constructor loads the
 * state, authenticate opens it for reports, and each accepted report changes the state in memory
 * and then saves it whole. A report needs a signed-in player and a listed id; otherwise its
 * callback gets false. Sign-in answers after a delay, reports before they return. The screen is
 * built from the same state and can be opened without signing in.
 */
#include "services/LocalGamesService.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "services/GameServiceIds.h"
#include "services/GamesScreen.h"
#include "services/ServiceHost.h"
#include "services/ServiceSwitches.h"
#include "services/ServiceUi.h"

#include <algorithm>
#include <filesystem>

const std::vector<LocalGamesService::Listing>& LocalGamesService::leaderboardList() {
    static const std::vector<Listing> list = {
        {GameServiceIds::leaderboard_the_richest, "The richest", "game bucks won", "boardrichest", "",
         "boardrichestinfo", ""},
        {GameServiceIds::leaderboard_the_best, "The best", "sum of practice bests", "boardbest", "",
         "boardbestinfo", ""},
    };
    return list;
}

const std::vector<LocalGamesService::Listing>& LocalGamesService::achievementList() {
    // The entries share one title key and differ in the value put into it. The last has its own
    // description key and no value, as it stands for all levels.
    static const std::vector<Listing> list = {
        {GameServiceIds::achievement_win_1000, "Win 1.000", "level 1 won", "achievewin", "1.000",
         "achievelevel", "1"},
        {GameServiceIds::achievement_win_2000, "Win 2.000", "level 2 won", "achievewin", "2.000",
         "achievelevel", "2"},
        {GameServiceIds::achievement_win_5000, "Win 5.000", "level 3 won", "achievewin", "5.000",
         "achievelevel", "3"},
        {GameServiceIds::achievement_win_10000, "Win 10.000", "level 4 won", "achievewin", "10.000",
         "achievelevel", "4"},
        {GameServiceIds::achievement_win_25000, "Win 25.000", "level 5 won", "achievewin", "25.000",
         "achievelevel", "5"},
        {GameServiceIds::achievement_win_50000, "Win 50.000", "level 6 won", "achievewin", "50.000",
         "achievelevel", "6"},
        {GameServiceIds::achievement_win_100000, "Win 100.000", "level 7 won", "achievewin", "100.000",
         "achievelevel", "7"},
        {GameServiceIds::achievement_win_250000, "Win 250.000", "level 8 won", "achievewin", "250.000",
         "achievelevel", "8"},
        {GameServiceIds::achievement_win_500000, "Win 500.000", "level 9 won", "achievewin", "500.000",
         "achievelevel", "9"},
        {GameServiceIds::achievement_win_1000000, "Win 1.000.000", "all ten levels won", "achievewin",
         "1.000.000", "achieveall", ""},
    };
    return list;
}

bool LocalGamesService::listed(const std::vector<Listing>& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const Listing& l) { return l.id == id; });
}

LocalGamesService::LocalGamesService(ServiceHost& host)
    : file((std::filesystem::path(host.runtime().config.dataDir) / fileName).string()), host(host) {
    // Set before load, so the list is already in place when the file is read.
    file.notices = &host.runtime().notices;
    state = file.load();
}

void LocalGamesService::authenticate(Done done) {
    bool fails = ServiceSwitches::value(ServiceSwitches::signInFail) != 0;
    // The callback runs for success and failure alike. A failure leaves signedIn as it was, so it
    // does not sign out a player who is already in.
    host.invoke(signInSeconds, [this, fails, done = std::move(done)] {
        if (!fails) {
            signedIn = true;
            toast(ServiceUi::say("signedintoast", "Signed in to Quindle Games"));
        }
        if (done) done(!fails);
    });
}

void LocalGamesService::reportScore(std::int64_t score, const std::string& leaderboardId, Done done) {
    bool ok = signedIn && listed(leaderboardList(), leaderboardId);
    if (ok) {
        auto [it, fresh] = state.leaderboards.try_emplace(leaderboardId);
        // A first score is taken as it is, so a board can begin below zero. Reports of 300 and
        // then 120 leave best at 300 and last at 120.
        it->second.best = fresh ? score : std::max(it->second.best, score);
        it->second.last = score;
        // From here the answer is that of the save: the caller hears true only if the file was
        // written too.
        ok = file.save(state);
    }
    if (done) done(ok);
}

void LocalGamesService::reportProgress(const std::string& achievementId, double percent, Done done) {
    // The comparison also turns away a percent that is not a number, since NaN >= 0 is false.
    bool ok = signedIn && listed(achievementList(), achievementId) && percent >= 0;
    if (ok) {
        double& p = state.achievements[achievementId];
        // Capped at 100 and never lowered: 40, then 25, then 130 gives 40, 40 and 100. A new entry
        // starts at 0.
        p = std::max(p, std::min(percent, 100.0));
        ok = file.save(state);
    }
    if (done) done(ok);
}

void LocalGamesService::showLeaderboardUI() {
    // One screen at a time; a call while it is open changes nothing.
    if (screen) return;
    screen = GamesScreen::build(*host.gameObject, state, signedIn, [this] {
        if (qe::GameObject* s = screen.get()) host.runtime().destroy(s);
        // Cleared so that the next showLeaderboardUI builds a new screen.
        screen = nullptr;
    });
}

void LocalGamesService::toast(const std::string& text) {
    qe::GameObject* o = ServiceUi::panel(*host.gameObject, "GamesToast",
                                         ServiceUi::box({0.5f, 1}, {0, -40}, {760, 110}), ServiceUi::card);
    o->image->cornerRadius = 30;
    o->image->raycastTarget = false; // a note, not a wall: presses go through
    ServiceUi::label(*o, "GamesToastText", text, ServiceUi::fill(), 40, ServiceUi::white);
    // The toast removes itself after three seconds; no reference to it is kept.
    host.runtime().destroy(o, 3.0f);
}

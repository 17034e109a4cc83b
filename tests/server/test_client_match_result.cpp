// The match result screen: the header from the match totals, the hit rates and time, the scores and
// backgrounds for each way a match can stand, and the way back to My games; the request against
// the real service.
#include "ClientScreen.h"
#include "online/WSGameEnd.h"
#include "online/WSMyGames.h"
#include "run/navigationEngine.h"
#include "scene/multiEndEngine.h"
#include "session/GameSession.h"
#include "support/TinyHttpServer.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// The order of the title pictures matters, since the match kind picks one by index: 0 is bronze, 3
// all-star and 4 friendly. The other objects are found by the paths in the wiring, so names have
// to agree in both places.
std::string resultScene() {
    std::string ui = panel("Loading") + "," + panel("WsLoading") + "," + image("Title") + "," +
                     label("Time") + "," + label("Rival") + "," + image("Me") + "," + image("Them") + "," +
                     label("Score1") + "," + label("Shots1") + "," + label("Rate1") + "," + label("Score2") +
                     "," + label("Shots2") + "," + label("Rate2") + "," + image("BgWin") + "," +
                     image("BgLose") + "," + image("Waiting1") + "," + image("Waiting2");
    return screenScene(ui, R"(
    {"name": "SoundPlayer", "components": {"audio": {}, "soundsEngine": {}}},
    {"name": "End", "components": {"multiEndEngine": {"panelLoading": "UI/Loading", "imageTitle": "UI/Title",
        "sprites": ["cup_bronze", "cup_silver", "cup_gold", "cup_allstar", "cup_friendly"], "textTime": "UI/Time",
        "textEndScoreTitle2": "UI/Rival", "imageUserChar1": "UI/Me", "imageUserChar2": "UI/Them",
        "charSprites": "Sprites"}}},
    {"name": "GameEnd", "components": {"WSGameEnd": {"textScore1": "UI/Score1", "textShootCount1": "UI/Shots1",
        "textShootRate1": "UI/Rate1", "textScore2": "UI/Score2", "textShootCount2": "UI/Shots2",
        "textShootRate2": "UI/Rate2", "bgWin": "UI/BgWin", "bgLose": "UI/BgLose",
        "waitingImages": ["UI/Waiting1", "UI/Waiting2"], "panelWsLoading": "UI/WsLoading"}}})");
}

struct Result : Screen {
    using Screen::Screen;
    // The names of everything played so far, oldest first. The list only grows while a screen
    // lives, so a test looks at its last entry or compares its length.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const qe::PlayedSound& p : w.rt->audio.played)
            out.push_back(p.name);
        return out;
    }
};

} // namespace

// The rate is score * 100 / shots with the fraction dropped: 2 of 3 gives 66 and not 67. Zero or
// negative shots give "%0", which also keeps the division away from zero. The percent sign comes
// first.
TEST(ClientMatchResult, HitRatesArePerHundredShotsTruncatedAndZeroWithoutShots) {
    struct Case {
        int score, shots;
        const char* text;
    } cases[] = {{0, 0, "%0"},  {5, 0, "%0"},  {3, -2, "%0"},    {12, 30, "%40"},
                 {1, 3, "%33"}, {2, 3, "%66"}, {30, 30, "%100"}, {0, 17, "%0"}};
    for (const Case& c : cases)
        EXPECT_EQ(WSGameEnd::getRateString(c.score, c.shots), c.text) << c.score << "/" << c.shots;
}

// Minutes don't roll over into hours, so 3600 seconds read "60:00". Seconds are padded to two
// digits and minutes aren't: 125 is 2 * 60 + 5, or "2:05".
TEST(ClientMatchResult, TheTimeShowsMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{0, "0:00"},   {7, "0:07"},     {59, "0:59"},   {60, "1:00"},
                 {125, "2:05"}, {3599, "59:59"}, {3600, "60:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(multiEndEngine::timeText(c.seconds), c.text) << c.seconds;
}

TEST(ClientMatchResult, TheHeaderShowsTheCupOfTheMatchKindTheTimeAndBothAvatars) {
    // Only kinds 0 to 3 have a cup of their own. Kind 4 and the larger numbers tried here, 9 and
    // 13, share the friendly picture, although the scene has just five sprites to index.
    struct Case {
        int cup;
        const char* picture;
    } cases[] = {{0, "cup_bronze"},   {1, "cup_silver"},   {2, "cup_gold"},     {3, "cup_allstar"},
                 {4, "cup_friendly"}, {9, "cup_friendly"}, {13, "cup_friendly"}};
    for (const Case& c : cases) {
        Result r("http://127.0.0.1:1/");
        // The totals are static values that carry over from the match to this screen. They have to
        // be set before the scene opens and runs its first frame, as that is when the header is
        // filled.
        multiEndEngine::multiCup() = c.cup;
        multiEndEngine::multiTime() = 125;
        multiEndEngine::username() = "Rival_7";
        multiEndEngine::userChar() = 12;
        // The player's own avatar comes from the session's profile, the rival's from the match
        // totals. Different numbers, 3 and 12, show that the two aren't swapped.
        GameSession::current().online.profile.userChar = 3;
        r.open(resultScene());
        r.w.frames(1);
        EXPECT_EQ(r.picture("UI/Title"), c.picture) << c.cup;
        EXPECT_EQ(r.text("UI/Time"), "2:05");
        EXPECT_EQ(r.text("UI/Rival"), "Rival_7");
        EXPECT_EQ(r.picture("UI/Me"), "Char/avatar/avatar_03");
        EXPECT_EQ(r.picture("UI/Them"), "Char/avatar/avatar_12");
        EXPECT_FALSE(r.shown("UI/Loading"));
        EXPECT_NE(GameSession::current().ads.bannerView, 0u) << "the bottom banner";
    }
}

TEST(ClientMatchResult, EachStandingShowsItsBackgroundSoundAndTheRivalsColumnOrTheWaitingPictures) {
    // A lead while the rival still has to play gets a different sound from a decided win. Being
    // behind sounds the same in both cases.
    struct Case {
        bool youWin, waiting;
        const char* sound;
    } cases[] = {{true, true, "13_winner"},
                 {true, false, "05_win"},
                 {false, false, "06_lose"},
                 {false, true, "06_lose"}};
    for (const Case& c : cases) {
        Result r("http://127.0.0.1:1/");
        r.open(resultScene());
        r.w.frames(1);
        popupEngine::hidePopup(); // the request has nowhere to go
        // Until a reply has been filled in, neither background may show, since the outcome isn't
        // known yet.
        EXPECT_FALSE(r.shown("UI/BgWin"));
        EXPECT_FALSE(r.shown("UI/BgLose"));
        GameEndModel m;
        // The rates follow from these numbers: 12 of 30 is "%40", and a rival without shots gets
        // "%0".
        m.youScore = 12, m.youShootCount = 30, m.rivalScore = 9, m.rivalShootCount = 0;
        m.youWin = c.youWin, m.isRivalWaiting = c.waiting;
        // Counted just before the fill, so the check below proves that it plays exactly one sound,
        // whatever the opening may have played.
        size_t before = r.sounds().size();
        r.get<WSGameEnd>("GameEnd").fillData(m);
        std::string at = std::string(c.youWin ? "win" : "lose") + (c.waiting ? ", waiting" : "");
        EXPECT_EQ(r.text("UI/Score1"), "12") << at;
        EXPECT_EQ(r.text("UI/Shots1"), "30");
        EXPECT_EQ(r.text("UI/Rate1"), "%40");
        EXPECT_EQ(r.shown("UI/BgWin"), c.youWin) << at;
        EXPECT_EQ(r.shown("UI/BgLose"), !c.youWin) << at;
        ASSERT_EQ(r.sounds().size(), before + 1) << at;
        EXPECT_EQ(r.sounds().back(), c.sound) << at;
        EXPECT_EQ(r.shown("UI/Waiting1"), c.waiting) << at;
        EXPECT_EQ(r.shown("UI/Waiting2"), c.waiting) << at;
        // The model holds a rival score of 9 in every case, so an empty text here means that the
        // screen hides it while the rival is awaited.
        EXPECT_EQ(r.text("UI/Score2"), c.waiting ? "" : "9") << at;
        EXPECT_EQ(r.text("UI/Shots2"), c.waiting ? "" : "0") << at;
        EXPECT_EQ(r.text("UI/Rate2"), c.waiting ? "" : "%0") << at;
    }
}

// Runs the same checks for both exits through a pointer to the member function. Going home also
// ends on My games, not on some other scene.
TEST(ClientMatchResult, BothWaysOutLeadToTheEndedMatchesOfMyGames) {
    for (void (multiEndEngine::*leave)() :
         {&multiEndEngine::actionGoHome, &multiEndEngine::actionGoMyGames}) {
        Result r("http://127.0.0.1:1/");
        r.stubScene(navigationEngine::sceneMyGames);
        // Starts on the other tab, so the 1 found afterwards can only come from leaving.
        WSMyGames::gameMenu() = 0;
        r.open(resultScene());
        r.w.frames(1);
        (r.get<multiEndEngine>("End").*leave)();
        // The overlay and the chosen tab are in place as soon as the action returns; the scene
        // itself changes in the frames that follow.
        EXPECT_TRUE(r.shown("UI/Loading"));
        EXPECT_EQ(WSMyGames::gameMenu(), 1);
        r.w.frames(2);
        EXPECT_EQ(r.w.rt->sceneIndex, navigationEngine::sceneMyGames);
    }
}

namespace {

// Refers to a service owned by the test, which must be declared first and live longer. Matches are
// prepared by direct calls, while the end of the player's own match is left for the screen to
// send.
struct ResultOnline : Result {
    servertest::RunningServer& s;
    servertest::Client me = gameDevice();
    explicit ResultOnline(servertest::RunningServer& server) : Result(server.server.baseUrl()), s(server) {}

    // A match between the player (seat 2) and `rival` that the player has started, with its totals.
    long long playedMatch(const servertest::Client& rival, int score, int shots, int seconds) {
        // The rival is passed first and takes seat 1; the player takes seat 2. The kind is 1, the
        // same as the cup set below.
        long long id = seedMatch(s, 1, idOf(s, rival), idOf(s, me));
        std::string match = std::to_string(id);
        EXPECT_EQ(servertest::errCode(servertest::call(s.port(), me, "wsGameStart", match, {{"id", match}})),
                  "");
        // Stored as the run would leave them. They are static, so they survive a reopening of the
        // scene, and opening it again sends the same totals.
        multiEndEngine::id() = static_cast<int>(id);
        multiEndEngine::multiCup() = 1;
        multiEndEngine::score() = score;
        multiEndEngine::shootedCount() = shots;
        multiEndEngine::multiTime() = seconds;
        multiEndEngine::username() = nameOf(s, rival);
        multiEndEngine::userChar() = 0;
        return id;
    }
    // Plays the rival's side entirely through the service: a start, then an end with a fixed time
    // of 90 seconds.
    void rivalPlays(const servertest::Client& rival, long long match, int score, int shots) {
        std::string id = std::to_string(match);
        EXPECT_EQ(servertest::errCode(servertest::call(s.port(), rival, "wsGameStart", id, {{"id", id}})),
                  "");
        EXPECT_EQ(servertest::errCode(servertest::call(s.port(), rival, "wsGameEnd", id,
                                                       {{"id", id},
                                                        {"score", std::to_string(score)},
                                                        {"shootcount", std::to_string(shots)},
                                                        {"time", "90"}})),
                  "");
    }
};

} // namespace

TEST(ClientMatchResultOnline, WhileTheRivalWaitsTheLeadWinsWithTheWinnerSoundAndAnEmptyRivalColumn) {
    servertest::RunningServer s;
    // Has to be set before the service starts below.
    s.config.minMatchSeconds = 0; // the test reports at once
    ASSERT_TRUE(s.start()) << s.error;
    ResultOnline r(s);
    servertest::Client rival = device("rival");
    long long match = r.playedMatch(rival, 12, 30, 125);
    r.open(resultScene());
    r.settle();
    EXPECT_FALSE(popupEngine::isOpen()) << r.popupText();
    EXPECT_EQ(r.text("UI/Time"), "2:05");
    EXPECT_EQ(r.text("UI/Score1"), "12");
    EXPECT_EQ(r.text("UI/Shots1"), "30");
    EXPECT_EQ(r.text("UI/Rate1"), "%40");
    EXPECT_TRUE(r.shown("UI/BgWin"));
    EXPECT_FALSE(r.shown("UI/BgLose"));
    ASSERT_FALSE(r.sounds().empty());
    // The rival hasn't reported yet, so this is a lead and not a decided win, and it gets the
    // waiting variant of the sound.
    EXPECT_EQ(r.sounds().back(), "13_winner");
    EXPECT_TRUE(r.shown("UI/Waiting1"));
    EXPECT_EQ(r.text("UI/Score2"), "");
    EXPECT_EQ(r.text("UI/Rate2"), "");

    // The rival plays worse; the same totals sent again now read the ended match.
    r.rivalPlays(rival, match, 5, 20);
    r.open(resultScene());
    r.settle();
    EXPECT_FALSE(popupEngine::isOpen()) << r.popupText();
    EXPECT_TRUE(r.shown("UI/BgWin"));
    // The same win now has the other sound, because the match is decided and nobody is awaited.
    EXPECT_EQ(r.sounds().back(), "05_win");
    EXPECT_FALSE(r.shown("UI/Waiting1"));
    EXPECT_EQ(r.text("UI/Score2"), "5");
    EXPECT_EQ(r.text("UI/Shots2"), "20");
    EXPECT_EQ(r.text("UI/Rate2"), "%25");
}

TEST(ClientMatchResultOnline, ABetterRivalMeansTheLoseBackgroundAndANoShotRunSendsZeros) {
    servertest::RunningServer s;
    s.config.minMatchSeconds = 0; // the test reports at once
    ASSERT_TRUE(s.start()) << s.error;
    ResultOnline r(s);
    servertest::Client rival = device("rival");
    // The player starts first, but the rival finishes before the player's screen opens. The
    // screen's first reply therefore already holds a decided match, with no waiting state in
    // between.
    long long match = r.playedMatch(rival, 0, 0, 61);
    r.rivalPlays(rival, match, 9, 12);
    r.open(resultScene());
    r.settle();
    EXPECT_FALSE(popupEngine::isOpen()) << r.popupText();
    EXPECT_EQ(r.text("UI/Time"), "1:01");
    EXPECT_EQ(r.text("UI/Rate1"), "%0");
    EXPECT_FALSE(r.shown("UI/BgWin"));
    EXPECT_TRUE(r.shown("UI/BgLose"));
    EXPECT_EQ(r.sounds().back(), "06_lose");
    // The rival's 9 of 12 is 75 per hundred, while the player's zero shots read "%0" above.
    EXPECT_EQ(r.text("UI/Rate2"), "%75");
    qe::Json ended = servertest::call(s.port(), r.me, "wsMyGames", "")["data"]["end"];
    ASSERT_EQ(ended.size(), 1u);
    // The default of -1 makes a missing result fail the check instead of passing for some other
    // outcome.
    EXPECT_EQ(ended[0].value("gameResult", -1), 2) << "lost, as the service counts it";
}

TEST(ClientMatchResultOnline, AnUnreadableReplyOffersToSendTheSameTotalsAgain) {
    // The transfer itself succeeds with status 200; only the body can't be read. That leads to the
    // same retry offer as a lost connection.
    qetest::TinyServer broken(qetest::TinyBehaviour::Reply, 200, "<html>not a reply</html>");
    Result r(broken.url() + "/");
    // Set by hand, as no match has to exist for a server that answers every request with the same
    // page.
    multiEndEngine::id() = 5;
    multiEndEngine::score() = 7;
    multiEndEngine::shootedCount() = 11;
    multiEndEngine::multiTime() = 42;
    r.open(resultScene());
    r.settle();
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_EQ(r.popupButton(), "tryagain");
    EXPECT_FALSE(r.popupCloses());
    popupEngine::current()->actionYes();
    r.settle();
    std::vector<qetest::ReceivedRequest> sent = broken.requests();
    ASSERT_EQ(sent.size(), 2u);
    // Comparing the whole bodies covers the common fields and the key as well as the totals. The
    // loop below then checks that the totals themselves were in there.
    EXPECT_EQ(sent[1].body, sent[0].body);
    for (const char* field : {"id=5", "score=7", "shootcount=11", "time=42"})
        EXPECT_NE(sent[0].body.find(field), std::string::npos) << field;
    // A reply that can't be used must not pick a winner, so both backgrounds stay hidden even
    // after the second attempt.
    EXPECT_FALSE(r.shown("UI/BgWin"));
    EXPECT_FALSE(r.shown("UI/BgLose"));
}

// The event screens and the new-game notices against the real service, on schedules written for the
// test: a solo event (13), a team event (14), a quota event listed second (15), a match event (16) and
// one that has ended with winners.
#include "ServerClient.h"
#include "i18n/LanguageWorld.h"
#include "online/WSEvent.h"
#include "online/WSEventGameEnd.h"
#include "online/WSEventLeaderboard.h"
#include "online/WSEventNewGame.h"
#include "online/WSEventNewGameEnd.h"
#include "online/WSEventSetUserFlag.h"
#include "online/WSMain.h"
#include "online/WSNotificationEvent.h"
#include "online/WSUtility.h"
#include "online/eventFlagRatio.h"
#include "online/eventGameEngine.h"
#include "online/popupEngine.h"
#include "run/utilityEngine.h"
#include "scene/multiEndEngine.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"
#include "support/TinyHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

// Whole seconds since the epoch, cut down and not rounded. The tests write their schedules from
// this clock and later wait on it, so event starts and ends fall on whole seconds and a test can
// tell when an end has been reached.
long long nowSeconds() {
    return static_cast<long long>(std::time(nullptr));
}

// Writes one schedule entry as JSON text by plain joining, so `name` must need no escaping.
// `extra` lands just before the closing brace and has to bring its own leading comma, as `,
// "quota": 2` does. Every entry gets the same three scenes, which is why a started solo run is
// later expected to hold three games.
std::string event(int id, const char* name, int gameType, long long start, long long length,
                  const std::string& extra = "") {
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"" + name +
           "\", \"gameType\": " + std::to_string(gameType) +
           ", \"scenes\": [3, 14, 27], \"start\": " + std::to_string(start) +
           ", \"length\": " + std::to_string(length) + ", \"winners\": 2" + extra + "}";
}

// Wraps the entries in a whole schedule. The scores the tests report reach 40 at most and the shot
// counts 20, under the two limits written here, so a test that needs larger numbers has to look at
// these limits first.
std::string schedule(const std::vector<std::string>& events) {
    std::string list;
    // The comma depends on what has been joined so far: the first entry finds the list empty and
    // gets none, so one event or none still gives valid JSON.
    for (const std::string& e : events)
        list += (list.empty() ? "" : ", ") + e;
    return "{\"maxScorePerGame\": 100, \"maxShotsPerGame\": 50, \"lateReportSeconds\": 0, \"events\": [" +
           list + "]}";
}

// The text component is there even though its value is empty, because the tests read `text->value`
// straight from the object and would dereference null without it.
std::string label(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}, "text": {"value": ""}}})";
}
std::string image(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}, "image": {}}})";
}
// `children` is JSON already joined with commas, without one at either end. With the default the
// list comes out as `[]`, which is how the plain boxes and buttons without a label are made.
std::string panel(const std::string& name, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}}, "children": [)" + children + "]}";
}
// The order of the children is part of the contract, since the tests read rows by index: 0 rank, 1
// name, 2 score, 3 flag, 4 avatar, 5 tint. A new part belongs at the end, or the indexes in the
// leaderboard checks have to move with it.
std::string row(const std::string& name) {
    return panel(name, label("Rank") + "," + label("Name") + "," + label("Score") + "," + image("Flag") +
                           "," + image("Avatar") + "," + image("Tint"));
}

// The popup parts shared by the screens that can show one. The tests tell the kinds of popup apart
// by two of them, the text on the centre button and whether the close button is shown, and reach
// both by path, so names and nesting must stay as they are.
std::string popupObjects() {
    return panel("PanelPopup",
                 label("TextPopupTitle") + "," + label("TextPopupText") + "," +
                     panel("BottomLayer", panel("ButtonPopupCenter", label("TextButtonPopupCenter"))) + "," +
                     panel("ButtonClosePopup"));
}

// The event screen: card, flag panel, leaderboard panel with its bar and rows.
std::string eventScene(const std::string& extra = "") {
    // The component data further down points at these objects by full path, such as
    // `UI/PanelEvent/InEvent/Left/LeftText`. Renaming or moving one means changing that path and
    // the paths in the tests as well.
    std::string card = panel(
        "PanelEvent",
        panel("InEvent", image("Bg") + "," +
                             R"({"name": "BtnGame", "components": {"rect": {}, "image": {}}, "children": [)" +
                             label("BtnGameText") + "]}" + "," + label("Rate") + "," + label("Best") + "," +
                             label("Second") + "," + label("Page") + "," + label("Name") + "," +
                             label("Time") + "," + image("TimeIcon") + "," + panel("Type1") + "," +
                             panel("Type2") + "," + panel("Left", label("LeftText")) + "," +
                             panel("Inactive") + "," + panel("BtnWinner") + "," + panel("BtnLeaderboard") +
                             "," + panel("LastRank", label("LastRankText"))));
    // The leaderboard component sits on `Rows` itself and its row templates are children of the
    // same object. Their order gives the template numbers: RowTop is 0, RowOdd 1 and RowEven 2,
    // while RowOff is named apart as the disabled one. Team1 and Team2 start in the colours that
    // `getFlagColor` gives for flags 1 and 2.
    std::string board = panel(
        "PanelLeaderboard",
        label("BoardName") + "," + image("Cup") + "," + label("WinnerLbl") + "," +
            panel("Bar",
                  image("Fill") + "," +
                      R"({"name": "Team1", "components": {"rect": {}, "text": {"color": [0, 0.3, 1, 1]}}},)" +
                      R"({"name": "Team2", "components": {"rect": {}, "text": {"color": [1, 0.2, 0, 1]}}})") +
            "," + R"({"name": "Title", "components": {"rect": {}, "text": {"color": [1, 1, 1, 1]}}})" + "," +
            R"({"name": "Rows", "components": {"rect": {}, "WSEventLeaderboard": {"panelEvent": "UI/PanelEvent",
                "panelLeaderboard": "UI/PanelLeaderboard", "panelWsLoading": "UI/WsLoading",
                "imageCup": "UI/PanelLeaderboard/Cup", "winnerLbl": "UI/PanelLeaderboard/WinnerLbl",
                "charSprites": "Sprites", "flagSprites": ["flag_none", "flag_team1", "flag_team2"],
                "flagRatio": "Ratio", "disabledTemplate": "UI/PanelLeaderboard/Rows/RowOff",
                "templates": ["UI/PanelLeaderboard/Rows/RowTop", "UI/PanelLeaderboard/Rows/RowOdd",
                              "UI/PanelLeaderboard/Rows/RowEven"]}}, "children": [)" +
            row("RowTop") + "," + row("RowOdd") + "," + row("RowEven") + "," + row("RowOff") + "]}");
    // The result is a comma-joined run of top-level objects without an outer bracket. `extra` is
    // added after the last one, so a caller has to start it with a comma, as the clock test does
    // when it adds the language manager.
    return R"({"name": "UI", "components": {"canvas": {}}, "children": [)" + panel("WsLoading") + "," +
           panel("Loading") + "," + panel("Refresh") + "," + card + "," + panel("PanelFlag") + "," + board +
           "," + popupObjects() + R"(]},
    {"name": "Sprites", "components": {"resCharSprites": {}}},
    {"name": "Popup", "components": {"popupEngine": {}}},
    {"name": "Utility", "components": {"utilityEngine": {}}},
    {"name": "Event", "components": {"WSEvent": {"panelWsLoading": "UI/WsLoading", "panelLoading": "UI/Loading",
        "panelEvent": "UI/PanelEvent", "panelInEvent": "UI/PanelEvent/InEvent", "bgImage": "UI/PanelEvent/InEvent/Bg",
        "bgSprite": ["card_flag0", "card_flag1", "card_flag2"], "btnGame": "UI/PanelEvent/InEvent/BtnGame",
        "btnGameText": "UI/PanelEvent/InEvent/BtnGame/BtnGameText", "btnGameSprite": ["btn_locked", "btn_playable"],
        "textScores": ["UI/PanelEvent/InEvent/Rate", "UI/PanelEvent/InEvent/Best", "UI/PanelEvent/InEvent/Second"],
        "textPage": "UI/PanelEvent/InEvent/Page", "textName": "UI/PanelEvent/InEvent/Name",
        "textLeaderboardName": "UI/PanelLeaderboard/BoardName", "textTime": "UI/PanelEvent/InEvent/Time",
        "imageTime": "UI/PanelEvent/InEvent/TimeIcon", "eventType1": "UI/PanelEvent/InEvent/Type1",
        "eventType2": "UI/PanelEvent/InEvent/Type2", "eventLeft": "UI/PanelEvent/InEvent/Left",
        "textEventLeft": "UI/PanelEvent/InEvent/Left/LeftText", "eventActive": "UI/PanelEvent/InEvent/Inactive",
        "btnWinner": "UI/PanelEvent/InEvent/BtnWinner", "btnLeaderboard": "UI/PanelEvent/InEvent/BtnLeaderboard",
        "gLastRank": "UI/PanelEvent/InEvent/LastRank", "textLastRank": "UI/PanelEvent/InEvent/LastRank/LastRankText",
        "buttonRefresh": "UI/Refresh"}}},
    {"name": "Play", "components": {"WSEventNewGame": {"panelLoading": "UI/Loading", "panelWsLoading": "UI/WsLoading",
        "panelFlag": "UI/PanelFlag"}}},
    {"name": "Flag", "components": {"WSEventSetUserFlag": {"panelFlag": "UI/PanelFlag",
        "panelWsLoading": "UI/WsLoading", "bgImage": "UI/PanelEvent/InEvent/Bg",
        "bgSprite": ["card_flag0", "card_flag1", "card_flag2"]}}},
    {"name": "Ratio", "components": {"eventFlagRatio": {"gFlag": "UI/PanelLeaderboard/Bar",
        "imageFlag2": "UI/PanelLeaderboard/Bar/Fill", "textFlag1": "UI/PanelLeaderboard/Bar/Team1",
        "textFlag2": "UI/PanelLeaderboard/Bar/Team2", "textWinner": "UI/PanelLeaderboard/Title"}}})" +
           extra;
}

// The event result screen.
std::string endScene() {
    // The score text starts white, so a test can tell when the screen has recoloured it to
    // `notAgainColor`. Both components point at the same `UI/PlayAgain` object: one decides
    // whether it is offered, and the other starts the new run.
    return R"({"name": "UI", "components": {"canvas": {}}, "children": [)" + panel("WsLoading") + "," +
           panel("Loading") + "," +
           R"({"name": "Score", "components": {"rect": {}, "text": {"color": [1, 1, 1, 1]}}},)" +
           label("Shots") + "," + label("Rate") + "," + panel("HighScore") + "," + panel("PlayAgain") + "," +
           popupObjects() + R"(]},
    {"name": "Popup", "components": {"popupEngine": {}}},
    {"name": "Utility", "components": {"utilityEngine": {}}},
    {"name": "End", "components": {"WSEventGameEnd": {"textScore1": "UI/Score", "textShootCount1": "UI/Shots",
        "textShootRate1": "UI/Rate", "gHighScore": "UI/HighScore", "btnPlayAgain": "UI/PlayAgain",
        "panelLoading": "UI/Loading", "panelWsLoading": "UI/WsLoading"}}},
    {"name": "Again", "components": {"WSEventNewGameEnd": {"panelLoading": "UI/Loading",
        "panelWsLoading": "UI/WsLoading", "btnPlayAgain": "UI/PlayAgain"}}})";
}

// A screen with a notice banner; `badge` picks WSNotification over WSNotificationEvent.
std::string noticeScene(bool badge) {
    // Both kinds of notice share the banner fields, and only the badge kind gets the two extra
    // references. The Badge object itself is in the scene either way. The logos are listed in cup
    // order, with the friendly one last because it also serves cups outside the list.
    std::string cls = badge ? "WSNotification" : "WSNotificationEvent";
    std::string extra = badge ? R"(, "gBadge": "UI/Badge", "textMyGamesCount": "UI/Badge/Count")" : "";
    return R"({"name": "UI", "components": {"canvas": {}}, "children": [)" +
           panel("Banner",
                 image("Logo") + "," + label("Message") + "," + label("Sub") + "," + image("Avatar")) +
           "," + panel("Badge", label("Count")) + R"(]},
    {"name": "Sprites", "components": {"resCharSprites": {}}},
    {"name": "Sounds", "components": {"audio": {}, "soundsEngine": {}}},
    {"name": "Notice", "components": {")" +
           cls + R"(": {"gNotification": "UI/Banner", "imageCup": "UI/Banner/Logo",
        "logoSprites": ["logo_bronze", "logo_silver", "logo_gold", "logo_allstar", "logo_friendly"],
        "textMessage": "UI/Banner/Message", "textSubMessage": "UI/Banner/Sub", "imageUserChar": "UI/Banner/Avatar",
        "charSprites": "Sprites")" +
           extra + "}}}";
}

// A test world pointed at one service, with helpers to load a scene, run frames until requests
// finish and read objects by path. Loading a scene replaces its objects, but the static state of
// WSEvent and multiEndEngine carries over, and the tests use that to go from the event screen to
// the result screen and back.
struct Screen {
    qetest::TestWorld w{qetest::gameRegistry()};

    // Puts fifty empty picture files, avatar_00.png to avatar_49.png, in this world's own content
    // folder before a scene is loaded. The number is padded to two digits, which matches the
    // notice test: a rival with character 7 is expected to show avatar_07.
    explicit Screen(const std::string& uri) {
        for (int i = 0; i < 50; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "avatar_%02d.png", i);
            qetest::writeFile(w.content + "/pictures/Char/avatar", name, "");
        }
        // Set in the body, when the member `w` has already been built, and before a scene is
        // opened, so that the first request of a screen goes to the test's service.
        WSUtility::uri() = uri;
    }
    // The one frame after the load lets the new components run before the test looks at them. A
    // failed assertion leaves only this helper: the test is marked as failed, but its caller goes
    // on with the next line.
    void open(const std::string& scene) {
        qe::LoadResult r = w.load(scene);
        ASSERT_TRUE(r.ok) << r.error;
        w.frames(1);
    }
    // Frames (with a little real time for the service) until `busy` is false or ten seconds pass.
    void settleWhile(const std::function<bool()>& busy) {
        // The limit is real time on a steady clock, so a change of the system clock cannot stretch
        // or cut it. Running out of time is not reported here, so the caller must check the result
        // it was waiting for.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A frame runs before `busy` is asked for the first time. A request that starts in that
        // frame is therefore seen, where a plain while loop could find nothing running and return
        // at once.
        do {
            w.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (busy() && std::chrono::steady_clock::now() < end);
    }
    // An object by name among the active ones, or by path (a hidden panel's).
    qe::GameObject* named(const std::string& name) {
        // A name without a slash goes to the search among active objects, and one with a slash to
        // the path lookup. The leaderboard rows lie in a panel that may be hidden, so they are
        // asked for as `UI/PanelLeaderboard/Rows`.
        return name.find('/') == std::string::npos ? w.obj(name) : w.rt->findPath(name);
    }
    // The object and its component must both exist, because neither pointer is checked. The
    // reference belongs to the scene now loaded, so it has to be fetched again after `open` or
    // after a screen reloads itself.
    template <class T> T& get(const char* object) { return *named(object)->get<T>(); }
    // Waits for whichever of the six request-making components the scene holds. One helper serves
    // both the event screen and the result screen, because an object or component that is missing
    // counts as idle. A new component with requests of its own has to be added to this list, or
    // tests will read the screen too early.
    void settleEvent() {
        settleWhile([this] {
            // The second argument is a null pointer that is not read. It only carries the
            // component type into the generic lambda, where `T` is taken back out of it.
            auto running = [this](const char* o, auto* tag) {
                qe::GameObject* g = named(o);
                using T = std::remove_pointer_t<decltype(tag)>;
                return g && g->get<T>() && g->get<T>()->ws.isRunning;
            };
            return running("Event", static_cast<WSEvent*>(nullptr)) ||
                   running("Play", static_cast<WSEventNewGame*>(nullptr)) ||
                   running("Flag", static_cast<WSEventSetUserFlag*>(nullptr)) ||
                   running("UI/PanelLeaderboard/Rows", static_cast<WSEventLeaderboard*>(nullptr)) ||
                   running("End", static_cast<WSEventGameEnd*>(nullptr)) ||
                   running("Again", static_cast<WSEventNewGameEnd*>(nullptr));
        });
    }
    // Gives null for an unknown path. `text` and `picture` use the result unchecked, so their
    // paths must exist and carry that component. `shown` answers false for a missing object, so an
    // expectation that something is hidden also holds when its path is misspelt.
    qe::GameObject* at(const std::string& path) { return w.rt->findPath(path); }
    std::string text(const std::string& path) { return at(path)->text->value; }
    std::string picture(const std::string& path) { return at(path)->image->picture; }
    bool shown(const std::string& path) {
        qe::GameObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    // The event of that type in the stored list, or null.
    static EventModel* eventOf(int gameType) {
        // Walks the list by reference, so the pointer leads to the stored entry itself and not to
        // a copy. It holds until the list is replaced, for example by a refresh, which is why the
        // tests call this again each time. With several events of one type the first is returned.
        for (EventModel& e : WSEvent::eventModel().data)
            if (e.gameType == gameType) return &e;
        return nullptr;
    }
    // Shows the event of that type.
    void page(int gameType) {
        // Steps right until the type matches, at most once per event, which is enough because
        // navigation wraps around. With five events, going from index 3 to index 1 takes three
        // steps: 4, 0, 1. If the type is not listed, the loop ends and the assertion reports it.
        WSEvent& screen = get<WSEvent>("Event");
        for (size_t i = 0;
             i < WSEvent::eventModel().data.size() && WSEvent::getCurrentModel()->gameType != gameType; ++i)
            screen.actionNavigation(1);
        ASSERT_EQ(WSEvent::getCurrentModel()->gameType, gameType);
    }
};

// A direct client with the game's own device id, so its calls count for the same player as the
// screen under test. Tests use it to play or report on that player's behalf without going through
// the interface, and they call it once their world has been set up.
servertest::Client me() {
    servertest::Client c;
    c.uuid = WSUtility::getUUID();
    return c;
}

// GoogleTest makes a new fixture object for each test, so every test has a server of its own. The
// server is not started in a SetUp, because its schedule is written relative to the current time
// and some tests change `s.config` first. Both have to happen before `start`.
class ClientEvents : public ::testing::Test {
protected:
    bool start(const std::string& scheduleText) {
        std::string path = s.dir.path + "/events.json";
        // The stream is a temporary, destroyed at the end of this statement. The file is therefore
        // flushed and closed before the server is started and told to read it.
        std::ofstream(path) << scheduleText;
        s.config.eventsFile = path;
        return s.start();
    }
    // `material` repeats some of the request's values as one joined string, and has to agree with
    // `extra`. For wsEventNewGame it is the type followed by the flag, so type 14 with flag 2
    // gives "142". For wsEventGameEnd it is the id followed by the score, so id 0 and score 20
    // give "020".
    qe::Json call(const servertest::Client& c, const std::string& op, const std::string& material,
                  const servertest::Fields& extra = {}) {
        return servertest::call(s.port(), c, op, material, extra);
    }
    servertest::RunningServer s;
};

// A list entry made by hand, for rules that need no service. The type is worked into the scene
// string, so a lookup that picked the wrong event shows: cup 13 must give "1-2-13".
EventModel card(int gameType, bool run, int flag = 0, int score1 = 0, int score2 = 0) {
    EventModel e;
    e.name = "event1";
    e.gameType = gameType;
    e.eventRun = run;
    e.score.flag = flag;
    e.score.score1 = score1;
    e.score.score2 = score2;
    e.scenes = "1-2-" + std::to_string(gameType);
    return e;
}

} // namespace

TEST(ClientEventTexts, TimeLeftInEveryLanguage) {
    // Declared before the world so that the device language is already in place when the world is
    // made, and is destroyed after it.
    langtest::DeviceLanguage device("en_US.UTF-8");
    langtest::LanguageWorld w;
    languageManager* lm = w.start();
    ASSERT_NE(lm, nullptr);
    // Two units are shown, the second padded to two digits, and the larger unit changes exactly at
    // 3600 and 86400 seconds. For example, 90061 s is one day, one hour, one minute and one
    // second, and reads "1d 01h" because the rest is dropped. A negative time reads as zero. The
    // same seconds are repeated across languages to check their unit letters.
    struct Case {
        int lang, seconds;
        const char* text;
    } cases[] = {
        {0, 3599, "59m 59s"}, {0, 3600, "1h 00m"}, {0, 86399, "23h 59m"}, {0, 86400, "1d 00h"},
        {0, 90061, "1d 01h"}, {0, 5, "0m 05s"},    {0, 125, "2m 05s"},    {0, -3, "0m 00s"},
        {1, 3599, "59d 59s"}, {1, 3600, "1s 00d"}, {1, 86399, "23s 59d"}, {1, 86400, "1g 00s"},
        {1, 90061, "1g 01s"}, {1, 5, "0d 05s"},    {1, 125, "2d 05s"},    {2, 90061, "1d 01h"},
        {3, 90061, "1η 01ώ"}, {3, 3725, "1ώ 02λ"}, {3, 65, "1λ 05δ"},     {4, 90061, "1z 01o"},
        {4, 3725, "1o 02m"},  {2, 3725, "1h 02m"}, {4, 65, "1m 05s"},
    };
    for (const Case& c : cases) {
        lm->currentLang = c.lang;
        EXPECT_EQ(WSEvent::timeLeftText(c.seconds), c.text)
            << "language " << c.lang << ", " << c.seconds << " s";
    }
}

TEST(ClientEventTexts, PlaceholdersTakeTheirDigitCounts) {
    // The number before the colon picks the value, so placeholders may come in another order than
    // the values. The digit count is a minimum: 1234 with D1 stays whole, and -4 with D3 becomes
    // "-004" because the sign is not counted. An index without a value, an unknown format and an
    // open brace stay in the text as written.
    struct Case {
        const char* format;
        std::vector<long long> values;
        const char* text;
    } cases[] = {
        {"{0:D1}m {1:D2}s", {7, 3}, "7m 03s"},
        {"{1:D2}-{0:D1}", {1234, 0}, "00-1234"},
        {"{0}/{1}", {12, 5}, "12/5"},
        {"{0:D3}", {-4}, "-004"},
        {"{2} {x} {0:Q1} {", {1}, "{2} {x} {0:Q1} {"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WSEvent::formatPlaceholders(c.format, c.values), c.text) << c.format;
}

TEST(ClientEventTexts, SuccessRateAndRunRate) {
    // The two texts divide the same numbers differently. `successText` takes a out of a + b, so 12
    // and 20 give 12/32 = 37.5, shown as %37 because the fraction is cut off. `rateText` takes a
    // out of b, 12/20 = %60, and gives %0 for zero shots instead of dividing by zero.
    struct Case {
        int a, b;
        const char* success;
        const char* rate; // a points over b shots
    } cases[] = {
        {0, 7, "%0", "%0"},
        {1, 2, "%33", "%50"},
        {3, 0, "%100", "%0"},
        {12, 20, "%37", "%60"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WSEvent::successText(c.a, c.b), c.success) << c.a << "/" << c.b;
        EXPECT_EQ(WSEventGameEnd::rateText(c.a, c.b), c.rate) << c.a << "/" << c.b;
    }
}

TEST(ClientEventList, BestScoreScenesAndFlagsOfTheStoredList) {
    qetest::TestWorld w{qetest::gameRegistry()};
    BaseEventModel list;
    // One event of type 13 with a best of 50, and two team events of which the second has ended.
    // The pair is there for the flag check at the end, which must reach both, whether running or
    // not.
    list.data = {card(13, true, 0, 50), card(14, true), card(16, true), card(14, false)};
    WSEvent::setPref(list);

    // The cup of the current run selects the event by its type. `isEventHighScore` does more than
    // answer: when the score beats the stored one it also writes it, so asking about 51 changes
    // the best from 50 to 51. Asking twice with the same score would give true and then false.
    multiEndEngine::multiCup() = 13;
    EXPECT_FALSE(WSEvent::isEventHighScore(50)) << "equal is not a new best";
    EXPECT_EQ(WSEvent::eventModel().data[0].score.score1, 50);
    EXPECT_TRUE(WSEvent::isEventHighScore(51));
    EXPECT_EQ(WSEvent::eventModel().data[0].score.score1, 51);
    EXPECT_EQ(WSEvent::getEventGameScenes(), "1-2-13");

    multiEndEngine::multiCup() = 15;
    EXPECT_FALSE(WSEvent::isEventHighScore(1000)) << "no event of the run's cup";
    EXPECT_EQ(WSEvent::getEventGameScenes(), "");

    WSEvent::setEventFlag(2);
    for (const EventModel& e : WSEvent::eventModel().data)
        EXPECT_EQ(e.score.flag, e.gameType == 14 ? 2 : 0) << "every team event takes the flag";
}

TEST(ClientEventList, LeaderboardTemplatesColoursAndTheBar) {
    // 15 rows, 10 winners: 0 top three, 2 and 1 alternating from rank 4, 3 the disabled rows.
    std::vector<int> standings, team, winners;
    for (int r = 1; r <= 15; ++r) {
        // The arguments are rank, number of winners, which list is shown (0 standings, 1 winners)
        // and the event's type. After the top three, even ranks take template 2 and odd ranks 1.
        // The disabled template starts at rank 11 here, and only for standings of the solo event:
        // the team event and the winners list go on alternating to the last row.
        standings.push_back(WSEventLeaderboard::templateFor(r, 10, 0, 13));
        team.push_back(WSEventLeaderboard::templateFor(r, 10, 0, 14));
        winners.push_back(WSEventLeaderboard::templateFor(r, 10, 1, 13));
    }
    EXPECT_EQ(standings, (std::vector<int>{0, 0, 0, 2, 1, 2, 1, 2, 1, 2, 3, 3, 3, 3, 3}));
    std::vector<int> noDisabled = {0, 0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1};
    EXPECT_EQ(team, noDisabled);
    EXPECT_EQ(winners, noDisabled);

    // Flag 0 is fully transparent, so a player without a team gets no visible tint. Flag 7 stands
    // for a value out of range, and takes the colour of team 2.
    struct Colour {
        int flag;
        qe::Color c;
    } colours[] = {{0, {0, 0, 0, 0}}, {1, {0, 0.3f, 1, 1}}, {2, {1, 0.2f, 0, 1}}, {7, {1, 0.2f, 0, 1}}};
    for (const Colour& k : colours)
        EXPECT_EQ(WSEventLeaderboard::getFlagColor(k.flag), k.c) << k.flag;

    // The share is that of the second team, 10 / (30 + 10) = 0.25, the same figure the end-to-end
    // test reads from the bar's fill. With no points on either side the result is 0, not a
    // division by zero.
    EXPECT_FLOAT_EQ(eventFlagRatio::share(30, 10), 0.25f);
    EXPECT_FLOAT_EQ(eventFlagRatio::share(0, 0), 0.0f);
}

TEST(ClientEventList, CardRulesOnAStoredList) {
    // Cards drawn from lists the test writes, against a service that is never asked.
    Screen sc("");
    sc.open(eventScene());
    WSEvent& screen = sc.get<WSEvent>("Event");
    // Each case is a stored list, the index of the card to draw and what should be visible on it.
    // The list matters as well as the card, because the quota cases need a card in front of the
    // one being drawn.
    struct Case {
        const char* name;
        std::vector<EventModel> list;
        int current;
        bool leaderboard, gameButton, left, lastRank;
        const char* leftText;
    };
    // The two quota cards have the same scores and differ only in `eventLeftScore`. A quota of 10
    // with `score2` at 10 leaves 0, so the counter shows and the play button goes. A quota of 0
    // means no limit: no counter, and the button stays although `score2` is 10.
    EventModel quotaUsed = card(15, true, 0, 4, 10), noQuota = card(15, true, 0, 4, 10),
               ended = card(13, false);
    quotaUsed.eventLeftScore = 10;
    noQuota.eventLeftScore = 0;
    ended.score.lastRank = 3;
    EventModel runningRank = card(13, true);
    runningRank.score.lastRank = 3;
    const Case cases[] = {
        {"team event, no team", {card(14, true)}, 0, false, true, false, false, ""},
        {"team event with a team", {card(14, true, 1)}, 0, true, true, false, false, ""},
        {"team event that ended", {card(14, false)}, 0, true, true, false, false, ""},
        {"quota used up on the second card", {card(13, true), quotaUsed}, 1, true, false, true, false, "0"},
        {"no quota on the second card", {card(13, true), noQuota}, 1, true, true, false, false, ""},
        {"ended with a last rank", {ended}, 0, true, true, false, true, ""},
        {"running never shows a last rank", {runningRank}, 0, true, true, false, false, ""},
    };
    for (const Case& c : cases) {
        BaseEventModel m;
        m.data = c.list;
        WSEvent::setPref(m);
        WSEvent::current() = c.current;
        // Draws the card at once from the stored list, so the checks can follow without running a
        // frame. List and index must both be set before this call.
        screen.fillData();
        EXPECT_EQ(sc.shown("UI/PanelEvent/InEvent/BtnLeaderboard"), c.leaderboard) << c.name;
        EXPECT_EQ(sc.shown("UI/PanelEvent/InEvent/BtnGame"), c.gameButton) << c.name;
        EXPECT_EQ(sc.shown("UI/PanelEvent/InEvent/Left"), c.left) << c.name;
        if (c.left) {
            EXPECT_EQ(sc.text("UI/PanelEvent/InEvent/Left/LeftText"), c.leftText) << c.name;
        }
        EXPECT_EQ(sc.shown("UI/PanelEvent/InEvent/LastRank"), c.lastRank) << c.name;
        // The text has to be emptied as well as hidden. The case that shows rank 3 comes just
        // before the running one, so a "3" left over from the earlier drawing would be caught
        // here.
        EXPECT_EQ(sc.text("UI/PanelEvent/InEvent/LastRank/LastRankText"), c.lastRank ? "3" : "") << c.name;
    }

    // Three events, none active, a stale index from an earlier visit: the first is shown.
    BaseEventModel three;
    three.data = {card(13, true), card(15, true), card(16, true)};
    WSEvent::current() = 7;
    WSEvent::setPref(three);
    screen.fillData();
    EXPECT_EQ(WSEvent::current(), 0);
    EXPECT_EQ(sc.text("UI/PanelEvent/InEvent/Page"), "1/3");
    screen.actionNavigation(-1);
    EXPECT_EQ(sc.text("UI/PanelEvent/InEvent/Page"), "3/3") << "left of the first is the last";
    EXPECT_TRUE(sc.shown("UI/PanelEvent/InEvent/Type2"));
    screen.actionNavigation(1);
    EXPECT_EQ(sc.text("UI/PanelEvent/InEvent/Page"), "1/3");
}

TEST_F(ClientEvents, TeamSoloQuotaMatchAndEndedEventsEndToEnd) {
    // The clock is read once and every event is placed relative to it. Four events began five
    // seconds ago and last an hour. Type 17 starts now and lasts three seconds, so its games and
    // reports have to come first, before anything slower uses up that time.
    long long now = nowSeconds();
    const long long endedLength = 3;
    ASSERT_TRUE(
        start(schedule({event(1, "event1", 13, now - 5, 3600), event(2, "event2", 14, now - 5, 3600),
                        event(3, "event3", 15, now - 5, 3600, ", \"quota\": 2"),
                        event(4, "event4", 16, now - 5, 3600), event(5, "event5", 17, now, endedLength)})))
        << s.error;
    Screen sc(s.server.baseUrl());
    servertest::Client player = me(), rival;
    rival.uuid = "events-rival";
    ASSERT_EQ(servertest::errCode(call(rival, "wsSettings", "Rival", {{"nusername", "Rival"}})), "");
    ASSERT_EQ(servertest::errCode(call(player, "wsSettings", "Mine", {{"nusername", "Mine"}})), "");

    // The ended event: both report while it runs; the player comes second.
    for (const servertest::Client* c : {&player, &rival})
        ASSERT_EQ(servertest::errCode(
                      call(*c, "wsEventNewGame", "170", {{"gameType", "17"}, {"point", "0"}, {"flag", "0"}})),
                  "");
    // Sends the end of a game for either client, with match id 0, five shots and zero time, so
    // only type and score vary between calls. The scores decide the later expectations: 40 against
    // 20 puts the rival first in the ended event, and 30 against 10 fills the team bar to a
    // quarter.
    auto report = [&](const servertest::Client& c, int type, int score) {
        std::string sc0 = std::to_string(score);
        return call(c, "wsEventGameEnd", "0" + sc0,
                    {{"gameType", std::to_string(type)},
                     {"id", "0"},
                     {"score", sc0},
                     {"shootcount", "5"},
                     {"time", "0"}});
    };
    ASSERT_EQ(servertest::errCode(report(player, 17, 20)), "");
    ASSERT_EQ(servertest::errCode(report(rival, 17, 40)), "");
    // Waits in real time until the short event is over. The screen's first list then already shows
    // it as ended, with winners and a last rank.
    while (nowSeconds() < now + endedLength)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    // `open` runs a single frame, so the reply to the list request is still to be handled when the
    // card is checked as hidden. Only `settleEvent` brings the list in.
    sc.open(eventScene());
    EXPECT_FALSE(sc.shown("UI/PanelEvent")) << "hidden until the list comes";
    sc.settleEvent();
    ASSERT_TRUE(sc.shown("UI/PanelEvent"));
    ASSERT_EQ(WSEvent::eventModel().data.size(), 5u);
    EXPECT_EQ(WSEvent::eventModel().data[1].gameType, 15) << "the quota event is listed second";
    EXPECT_TRUE(WSEvent::getCurrentModel()->eventActive);
    EXPECT_EQ(sc.text("UI/PanelEvent/InEvent/Page"), std::to_string(WSEvent::current() + 1) + "/5");
    WSEvent& screen = sc.get<WSEvent>("Event");

    // The team event: no team, so no leaderboard, and play opens the flag panel without a request.
    sc.page(14);
    EXPECT_FALSE(sc.shown("UI/PanelEvent/InEvent/BtnLeaderboard"));
    EXPECT_TRUE(sc.shown("UI/PanelEvent/InEvent/Type1"));
    sc.get<WSEventNewGame>("Play").openNewGame();
    EXPECT_TRUE(sc.shown("UI/PanelFlag"));
    EXPECT_FALSE(sc.get<WSEventNewGame>("Play").ws.isRunning);
    sc.get<WSEventSetUserFlag>("Flag").setFlag(1);
    sc.settleEvent();
    EXPECT_FALSE(sc.shown("UI/PanelFlag"));
    EXPECT_EQ(sc.picture("UI/PanelEvent/InEvent/Bg"), "card_flag1");
    EXPECT_EQ(Screen::eventOf(14)->score.flag, 1);
    EXPECT_FALSE(sc.shown("UI/PanelEvent/InEvent/BtnLeaderboard")) << "the card is not drawn again";
    // A step of 0 stays on the same event and draws its card again. It is needed because the flag
    // reply changes only the background and the stored flag, while the leaderboard button keeps
    // the state it was last drawn with.
    screen.actionNavigation(0);
    EXPECT_TRUE(sc.shown("UI/PanelEvent/InEvent/BtnLeaderboard"));
    sc.get<WSEventSetUserFlag>("Flag").setFlag(2);
    sc.settleEvent();
    ASSERT_TRUE(popupEngine::isOpen()) << "the other team is refused in the popup";
    EXPECT_TRUE(sc.shown("UI/PanelPopup/ButtonClosePopup"));
    // Closed here so that the next `isOpen` check speaks of a new popup and not of this one. The
    // stored flag must still be 1, since a refused change must not reach the list.
    popupEngine::current()->actionClose();
    EXPECT_EQ(Screen::eventOf(14)->score.flag, 1);

    // Playing the team event opens a match; the team totals come from reports of both teams.
    sc.get<WSEventNewGame>("Play").openNewGame();
    sc.settleEvent();
    ASSERT_TRUE(popupEngine::isOpen());
    // This scene has no language manager, so the label is the text key itself. The clock test adds
    // the manager, and there the play button reads "PLAY" and "LOCKED" instead of a key.
    EXPECT_EQ(sc.text("UI/PanelPopup/BottomLayer/ButtonPopupCenter/TextButtonPopupCenter"), "mygames");
    popupEngine::current()->actionClose();
    // The rival needs a team and a started game of its own before its score can count for team 2.
    // These calls bypass the screen, so nothing changes on it until the refresh below.
    ASSERT_EQ(servertest::errCode(call(rival, "wsEventSetUserFlag", "2", {{"flag", "2"}})), "");
    ASSERT_EQ(servertest::errCode(
                  call(rival, "wsEventNewGame", "142", {{"gameType", "14"}, {"point", "0"}, {"flag", "2"}})),
              "");
    ASSERT_EQ(servertest::errCode(report(player, 14, 30)), "");
    ASSERT_EQ(servertest::errCode(report(rival, 14, 10)), "");
    screen.actionRefresh();
    sc.settleEvent();
    // The refresh brings a new list and may change the event on show, so the test goes back to the
    // team event before it opens the leaderboard.
    sc.page(14);
    EXPECT_EQ(Screen::eventOf(14)->eventFlagScore1, 30);
    // The argument chooses the list: 0 for the standings, 1 for the winners of an ended event, as
    // used near the end of this test.
    sc.get<WSEventLeaderboard>("UI/PanelLeaderboard/Rows").getEventLeaderboard(0);
    sc.settleEvent();
    EXPECT_TRUE(sc.shown("UI/PanelLeaderboard/Bar"));
    EXPECT_FLOAT_EQ(sc.at("UI/PanelLeaderboard/Bar/Fill")->image->fill, 0.25f);
    EXPECT_EQ(sc.text("UI/PanelLeaderboard/Bar/Team1"), "30");
    EXPECT_EQ(sc.text("UI/PanelLeaderboard/Bar/Team2"), "10");
    WSEventLeaderboard& board = sc.get<WSEventLeaderboard>("UI/PanelLeaderboard/Rows");
    ASSERT_EQ(board.list.size(), 2u);
    EXPECT_EQ(board.list[0]->children[0]->text->value, "1.");
    EXPECT_EQ(board.list[0]->children[1]->text->value, "Mine");
    EXPECT_EQ(board.list[0]->children[3]->image->picture, "flag_team1");
    // The tint follows the flag of the row's player, not that of the person looking: the first row
    // belongs to team 1 and the second to team 2.
    EXPECT_EQ(board.list[0]->children[5]->image->color, WSEventLeaderboard::getFlagColor(1));
    EXPECT_EQ(board.list[1]->children[5]->image->color, WSEventLeaderboard::getFlagColor(2));
    board.actionBack();
    EXPECT_TRUE(sc.shown("UI/PanelEvent"));

    // The solo event starts its run at once, with match id 0 and the event's cup and scenes.
    sc.page(13);
    EXPECT_TRUE(sc.shown("UI/PanelEvent/InEvent/Type2"));
    sc.get<WSEventNewGame>("Play").openNewGame();
    sc.settleEvent();
    EXPECT_FALSE(popupEngine::isOpen());
    EXPECT_EQ(multiEndEngine::id(), 0);
    EXPECT_EQ(multiEndEngine::multiCup(), 13);
    EXPECT_TRUE(utilityEngine::isMultiplayerMode());
    EXPECT_EQ(utilityEngine::Instance()->gameList.size(), 3u);

    // The event result: a new best is reported and play again offered; a run that only equals it
    // sends nothing.
    multiEndEngine::score() = 12;
    multiEndEngine::shootedCount() = 20;
    sc.open(endScene());
    sc.settleEvent();
    EXPECT_EQ(sc.text("UI/Score"), "12");
    EXPECT_EQ(sc.text("UI/Rate"), "%60");
    EXPECT_TRUE(sc.shown("UI/HighScore"));
    EXPECT_TRUE(sc.shown("UI/PlayAgain")) << "the service said True";
    EXPECT_EQ(Screen::eventOf(13)->score.score1, 12);
    // Asks the service directly for the standings, so this proves that the report arrived and was
    // stored, where the line before it only proves the game's own copy.
    EXPECT_EQ(
        call(player, "wsEventLeaderboard", "13", {{"eventGameType", "13"}, {"win", "0"}})["data"][0]["score"],
        12);
    sc.get<WSEventNewGameEnd>("Again").openNewGame();
    sc.settleEvent();
    EXPECT_EQ(multiEndEngine::multiCup(), 13) << "a new run of the same cup";
    EXPECT_EQ(multiEndEngine::score(), 0);

    // The same 12 points again, now equal to the stored best. The screen still has to show the
    // score, but with no new best there is nothing to send, so two frames are enough and no reply
    // is waited for.
    multiEndEngine::score() = 12;
    sc.open(endScene());
    sc.w.frames(2);
    EXPECT_FALSE(sc.get<WSEventGameEnd>("End").ws.isRunning) << "an equal run is not sent";
    EXPECT_FALSE(sc.shown("UI/HighScore"));
    EXPECT_EQ(sc.text("UI/Score"), "12");

    // The quota event, second on the list: two games allowed, then none.
    sc.open(eventScene());
    sc.settleEvent();
    WSEvent::current() = 1;
    sc.get<WSEvent>("Event").actionNavigation(0);
    EXPECT_TRUE(sc.shown("UI/PanelEvent/InEvent/Left"));
    EXPECT_EQ(sc.text("UI/PanelEvent/InEvent/Left/LeftText"), "2");
    // Uses up the quota of two through direct calls as the same player. The open screen does not
    // know about them, so its counter goes from 2 to 0 only after the refresh.
    for (int game = 0; game < 2; ++game)
        ASSERT_EQ(servertest::errCode(call(player, "wsEventNewGame", "150",
                                           {{"gameType", "15"}, {"point", "0"}, {"flag", "0"}})),
                  "");
    sc.get<WSEvent>("Event").actionRefresh();
    sc.settleEvent();
    WSEvent::current() = 1;
    sc.get<WSEvent>("Event").actionNavigation(0);
    EXPECT_EQ(sc.text("UI/PanelEvent/InEvent/Left/LeftText"), "0");
    EXPECT_FALSE(sc.shown("UI/PanelEvent/InEvent/BtnGame"));
    // A best reported with the quota used up: the service says "False", so the score turns red and
    // play again goes.
    multiEndEngine::multiCup() = 15;
    multiEndEngine::score() = 5;
    multiEndEngine::shootedCount() = 0;
    sc.open(endScene());
    sc.settleEvent();
    EXPECT_TRUE(sc.shown("UI/HighScore"));
    EXPECT_EQ(sc.text("UI/Rate"), "%0");
    EXPECT_EQ(sc.at("UI/Score")->text->color, WSEventGameEnd::notAgainColor());
    EXPECT_FALSE(sc.shown("UI/PlayAgain"));
    sc.open(eventScene());
    sc.settleEvent();

    // The match event opens a match found in My games.
    sc.page(16);
    sc.get<WSEventNewGame>("Play").openNewGame();
    sc.settleEvent();
    ASSERT_TRUE(popupEngine::isOpen());
    popupEngine::current()->actionYes();
    EXPECT_EQ(GameSession::current().online.myGamesMenu, 0);
    // Reads the player's matches from the service instead of trusting the popup. The list may also
    // hold the match from the team event, so the loop looks for type 16 and does not rely on a
    // position or a count.
    qe::Json mine = call(player, "wsMyGames", "")["data"];
    bool listed = false;
    for (const qe::Json& m : mine["active"])
        listed = listed || m["gameType"] == 16;
    EXPECT_TRUE(listed) << mine.dump();

    // The ended event: winners and the player's last rank.
    sc.open(eventScene());
    sc.settleEvent();
    sc.page(17);
    EXPECT_TRUE(sc.shown("UI/PanelEvent/InEvent/BtnWinner"));
    EXPECT_TRUE(sc.shown("UI/PanelEvent/InEvent/LastRank"));
    EXPECT_EQ(sc.text("UI/PanelEvent/InEvent/LastRank/LastRankText"), "2");
    EXPECT_EQ(sc.text("UI/PanelEvent/InEvent/BtnGame/BtnGameText"), "locked");
    EXPECT_EQ(sc.picture("UI/PanelEvent/InEvent/BtnGame"), "btn_locked");
    sc.get<WSEventLeaderboard>("UI/PanelLeaderboard/Rows").getEventLeaderboard(1);
    sc.settleEvent();
    EXPECT_TRUE(sc.shown("UI/PanelLeaderboard/Cup"));
    // The schedule allows two winners and both players reported, so both are listed by score: the
    // rival with 40, then the player with 20. This agrees with the last rank of 2 shown on the
    // card.
    WSEventLeaderboard& winners = sc.get<WSEventLeaderboard>("UI/PanelLeaderboard/Rows");
    ASSERT_EQ(winners.list.size(), 2u);
    EXPECT_EQ(winners.list[0]->children[1]->text->value, "Rival");
    EXPECT_EQ(winners.list[1]->children[2]->text->value, "20");
    EXPECT_FALSE(sc.shown("UI/PanelLeaderboard/Bar")) << "not a team event";
}

TEST_F(ClientEvents, ReplyCasesOfThePlayButton) {
    long long now = nowSeconds();
    ASSERT_TRUE(
        start(schedule({event(1, "event1", 13, now - 5, 3600), event(4, "event4", 16, now - 5, 3600)})))
        << s.error;
    Screen sc(s.server.baseUrl());
    sc.open(eventScene());
    sc.settleEvent();
    WSEventNewGame& play = sc.get<WSEventNewGame>("Play");

    // An open match of the event: "2" with "mygames", a popup without close whose button leads there.
    sc.page(16);
    // The first press opens a match and its popup is closed. The second press then meets a match
    // that is still open, which is the reply under test. Without the first round there would be
    // nothing for the service to refuse.
    play.openNewGame();
    sc.settleEvent();
    popupEngine::current()->actionClose();
    play.openNewGame();
    sc.settleEvent();
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_FALSE(sc.shown("UI/PanelPopup/ButtonClosePopup"));
    popupEngine::current()->actionYes();
    EXPECT_TRUE(sc.shown("UI/Loading"));
    EXPECT_TRUE(play.paused);

    // An event that no longer runs on the service: "2" with "reload", whose button reloads the screen.
    sc.open(eventScene());
    sc.settleEvent();
    sc.page(13);
    // Changes the stored entry in place, so the next request carries a type that the schedule does
    // not have.
    WSEvent::getCurrentModel()->gameType = 99; // as if the list were older than the schedule
    sc.get<WSEventNewGame>("Play").openNewGame();
    sc.settleEvent();
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_FALSE(sc.shown("UI/PanelPopup/ButtonClosePopup"));
    // Kept only to compare addresses after the reload. The object it points to is gone by then and
    // must not be used.
    qe::GameObject* before = sc.w.obj("Event");
    popupEngine::current()->actionYes();
    sc.w.frames(2);
    EXPECT_NE(sc.w.obj("Event"), before) << "the screen loaded again";
    sc.settleEvent();
    EXPECT_EQ(WSEvent::getCurrentModel()->gameType, 13) << "with a fresh list";
}

TEST(ClientNotice, LogosByCup) {
    qetest::TestWorld w{qetest::gameRegistry()};
    // Made without a scene, because `logoOf` needs nothing here but the list of logos. Cups 0 to 3
    // index it directly, while -1, 4 and 9 give its last entry, so a new logo has to go before the
    // friendly one.
    WSNotificationEvent n;
    n.logoSprites = {"logo_bronze", "logo_silver", "logo_gold", "logo_allstar", "logo_friendly"};
    struct Case {
        int gameType;
        const char* logo;
    } cases[] = {{0, "logo_bronze"},   {2, "logo_gold"},     {3, "logo_allstar"},
                 {4, "logo_friendly"}, {9, "logo_friendly"}, {-1, "logo_friendly"}};
    for (const Case& c : cases)
        EXPECT_EQ(n.logoOf(c.gameType), c.logo) << c.gameType;
}

TEST_F(ClientEvents, APairingIsToldOnceWithBannerSoundAndBadge) {
    s.config.notificationRepeatSeconds = 7;
    ASSERT_TRUE(start(schedule({event(1, "event1", 13, nowSeconds() - 5, 3600)}))) << s.error;
    Screen sc(s.server.baseUrl());
    servertest::Client player = me(), rival;
    rival.uuid = "notice-rival";
    // The notice does not poll without a user id, so the profile is fetched directly and its id is
    // put in the cache the screen reads. The match count starts at 0 so that the 1 on the badge
    // can only come from the notice.
    WSMain::cache().userId = call(player, "wsMain", "")["data"]["id"].get<int>();
    WSMain::cache().myGamesCount = 0;
    ASSERT_EQ(call(rival, "wsNewChar", "7", {{"id", "7"}})["error"], nullptr);
    // The order matters: the player asks first and gets result 0, then the rival asks and gets
    // result 1, which is the pairing. The player is then the one who has not yet been told, and
    // the notice has something to say.
    ASSERT_EQ(call(player, "wsNewGame", "0", {{"gameType", "0"}, {"point", "0"}})["data"]["result"], 0);
    ASSERT_EQ(call(rival, "wsNewGame", "0", {{"gameType", "0"}, {"point", "0"}})["data"]["result"], 1);

    sc.open(noticeScene(true));
    WSNotification& notice = sc.get<WSNotification>("Notice");
    EXPECT_FALSE(sc.shown("UI/Banner"));
    EXPECT_EQ(WSNotificationEvent::lastGamePlayId(), 0) << "the first poll of a program sends id 0";
    // This is game time, which moves with the frames, so nearly twenty seconds pass quickly
    // without sleeping. The last stretch goes through `settleWhile`, which also gives the service
    // real time to answer.
    double opened = sc.w.rt->time;
    while (sc.w.rt->time - opened < 19.9)
        sc.w.frames(1);
    sc.settleWhile([&] { return !sc.shown("UI/Banner"); });
    ASSERT_TRUE(sc.shown("UI/Banner"));
    double shownAt = sc.w.rt->time;
    EXPECT_GE(shownAt - opened, 20.0) << "the first poll waits 20 game seconds";
    EXPECT_GT(WSNotificationEvent::lastGamePlayId(), 0) << "the reply's id is kept";
    EXPECT_FLOAT_EQ(notice.repeatTime, 7.0f) << "the next poll waits as the reply says";
    EXPECT_EQ(sc.picture("UI/Banner/Logo"), "logo_bronze");
    EXPECT_EQ(sc.picture("UI/Banner/Avatar"), "Char/avatar/avatar_07");
    EXPECT_EQ(sc.text("UI/Banner/Sub"), "gamecreated");
    EXPECT_NE(sc.text("UI/Banner/Message").find("Player"), std::string::npos) << sc.text("UI/Banner/Message");
    EXPECT_TRUE(sc.shown("UI/Badge"));
    EXPECT_EQ(sc.text("UI/Badge/Count"), "1");
    EXPECT_EQ(WSMain::cache().myGamesCount, 1);
    ASSERT_FALSE(sc.w.rt->audio.played.empty());
    EXPECT_EQ(sc.w.rt->audio.played.back().name, "23_notfy");

    // The two loops stop just before and just after twelve seconds, counted from the frame in
    // which the banner was first seen. Together they pin the duration from both sides.
    while (sc.w.rt->time - shownAt < 11.9)
        sc.w.frames(1);
    EXPECT_TRUE(sc.shown("UI/Banner"));
    while (sc.w.rt->time - shownAt < 12.1)
        sc.w.frames(1);
    EXPECT_FALSE(sc.shown("UI/Banner")) << "the banner stays 12 seconds";

    // The event screen's poller asks with the id told already: nothing again.
    int told = WSNotificationEvent::lastGamePlayId();
    sc.open(noticeScene(false));
    double second = sc.w.rt->time;
    // Thirty-five game seconds cover the first wait of 20 and at least one more poll after the 7
    // seconds the service asks for. The short sleep in each frame gives the replies real time to
    // arrive, so a repeated notice would have its chance to show.
    while (sc.w.rt->time - second < 35) {
        sc.w.frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(sc.shown("UI/Banner"));
    EXPECT_EQ(WSNotificationEvent::lastGamePlayId(), told);
    EXPECT_EQ(WSMain::cache().myGamesCount, 1);
}

TEST_F(ClientEvents, TheClockCountsEveryTwoSecondsAndReloadsWhenTimeRunsOut) {
    langtest::DeviceLanguage device("en_US.UTF-8");
    long long now = nowSeconds();
    // The event has four real seconds left, with its start one second in the past. That leaves a
    // single digit on the clock, which the text checks below rely on when they put a 0 in front of
    // it.
    const long long end = now + 4;
    ASSERT_TRUE(start(schedule({event(1, "event1", 13, now - 1, end - (now - 1))}))) << s.error;
    Screen sc(s.server.baseUrl());
    // The world has a content folder of its own without translations, so the shipped ones are
    // copied in before the scene with the language manager is loaded.
    std::filesystem::copy(std::string(QUINDLE_SOURCE_CONTENT) + "/i18n", sc.w.content + "/i18n",
                          std::filesystem::copy_options::recursive);
    std::string scene = eventScene(std::string(",") + langtest::kManagerObject);
    sc.open(scene);
    sc.settleEvent();
    int left = WSEvent::getCurrentModel()->timeLeft;
    ASSERT_GT(left, 1);
    ASSERT_LE(left, 4);
    const std::string time = "UI/PanelEvent/InEvent/Time";
    EXPECT_EQ(sc.text(time), "0m 0" + std::to_string(left) + "s");
    EXPECT_EQ(sc.at(time)->text->color, WSEvent::runningColor());
    EXPECT_EQ(sc.text("UI/PanelEvent/InEvent/BtnGame/BtnGameText"), "PLAY");
    EXPECT_FALSE(sc.shown("UI/Refresh"));

    // One count per 2.0 game seconds.
    WSEvent* screen = &sc.get<WSEvent>("Event");
    // From here the screen's clock is driven by game time, while the event on the service ends by
    // real time. The test moves each one separately, which lets it place the reload after the
    // event's real end.
    double t0 = sc.w.rt->time;
    while (sc.w.rt->time - t0 < 1.9)
        sc.w.frames(1);
    EXPECT_EQ(screen->timerSeconds, 0);
    while (sc.w.rt->time - t0 < 2.1)
        sc.w.frames(1);
    EXPECT_EQ(screen->timerSeconds, 1);
    EXPECT_EQ(sc.text(time), "0m 0" + std::to_string(left - 1) + "s");

    // After timeLeft + 1 counts the screen covers itself and loads again, once the service has ended
    // the event.
    while (nowSeconds() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    qe::GameObject* before = sc.w.obj("Event");
    // With `left` at 4, counts fall at 2, 4, 6 and 8 seconds, and the last of these shows 0m 00s.
    // The reload belongs to the fifth count at 10 seconds, so at 2 x 4 + 1.9 = 9.9 the old screen
    // must still stand, and the next loop allows until 11.
    while (sc.w.rt->time - t0 < 2.0 * left + 1.9)
        sc.w.frames(1);
    EXPECT_EQ(sc.w.obj("Event"), before) << "the last count reads 0m 00s and does not reload yet";
    EXPECT_EQ(sc.text(time), "0m 00s");
    while (sc.w.obj("Event") == before && sc.w.rt->time - t0 < 2.0 * left + 3)
        sc.w.frames(1);
    ASSERT_NE(sc.w.obj("Event"), before) << "reloaded";
    sc.settleEvent();
    EXPECT_FALSE(WSEvent::getCurrentModel()->eventRun) << "the fresh list has the event ended";
    EXPECT_EQ(sc.text("UI/PanelEvent/InEvent/BtnGame/BtnGameText"), "LOCKED");
    EXPECT_EQ(sc.at(time)->text->color, (qe::Color{1, 1, 1, 1}));

    // The refresh button shows 120 seconds after the request.
    double t1 = sc.w.rt->time;
    while (sc.w.rt->time - t1 < 119)
        sc.w.frames(1);
    EXPECT_FALSE(sc.shown("UI/Refresh"));
    while (sc.w.rt->time - t1 < 121)
        sc.w.frames(1);
    EXPECT_TRUE(sc.shown("UI/Refresh"));
}

TEST_F(ClientEvents, ThePickerOpensEventGamesByEntry) {
    long long now = nowSeconds();
    ASSERT_TRUE(
        start(schedule({event(1, "event1", 13, now - 5, 3600), event(4, "event4", 16, now - 5, 3600)})))
        << s.error;
    Screen sc(s.server.baseUrl());
    std::string picker =
        panel("PanelEventGame", label("PPage") + "," + label("PName") + "," + label("PInfo") + "," +
                                    panel("PLeft") + "," + panel("PRight") + "," + panel("PType1") + "," +
                                    panel("PType2") + "," + panel("PLeftCount"));
    sc.open(R"({"name": "UI", "components": {"canvas": {}}, "children": [)" + panel("WsLoading") + "," +
            picker + "," + popupObjects() + R"(]},
        {"name": "Popup", "components": {"popupEngine": {}}},
        {"name": "Picker", "components": {"eventGameEngine": {"panelEventGame": "UI/PanelEventGame",
            "panelWsLoading": "UI/WsLoading", "textPage": "UI/PanelEventGame/PPage", "textName": "UI/PanelEventGame/PName",
            "btnLeft": "UI/PanelEventGame/PLeft", "btnRight": "UI/PanelEventGame/PRight",
            "textInfo": "UI/PanelEventGame/PInfo", "eventType1": "UI/PanelEventGame/PType1",
            "eventType2": "UI/PanelEventGame/PType2", "eventLeft": "UI/PanelEventGame/PLeftCount"}}})");
    eventGameEngine& p = sc.get<eventGameEngine>("Picker");
    EXPECT_FALSE(sc.shown("UI/PanelEventGame"));
    p.actionEventGamePanel(true);
    // What each of the five entries shows. The left arrow is missing on the first and the right
    // arrow on the last, so this picker stops at its ends, unlike the event card, which wraps
    // around.
    struct Page {
        bool left, right, type2, counter;
    } pages[] = {{false, true, false, false},
                 {true, true, false, true},
                 {true, true, true, false},
                 {true, true, false, true},
                 {true, false, false, false}};
    for (int i = 0; i < 5; ++i) {
        if (i > 0) p.navigation(1);
        EXPECT_EQ(sc.text("UI/PanelEventGame/PPage"), std::to_string(i + 1) + "/5");
        EXPECT_EQ(sc.text("UI/PanelEventGame/PName"), "multieventgame" + std::to_string(i + 1));
        EXPECT_EQ(sc.text("UI/PanelEventGame/PInfo"), "multieventgame" + std::to_string(i + 1) + "info");
        EXPECT_EQ(sc.shown("UI/PanelEventGame/PLeft"), pages[i].left) << i;
        EXPECT_EQ(sc.shown("UI/PanelEventGame/PRight"), pages[i].right) << i;
        EXPECT_EQ(sc.shown("UI/PanelEventGame/PType2"), pages[i].type2) << i;
        EXPECT_EQ(sc.shown("UI/PanelEventGame/PLeftCount"), pages[i].counter) << i;
    }

    // Entry 4 names event4, a match event: a match opens, with the button to My games.
    p.navigation(-1);
    p.actionEventGame();
    // The picker is not among the components that `settleEvent` watches, so its own request flag
    // is waited for here.
    sc.settleWhile([&] { return p.ws.isRunning; });
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_EQ(sc.text("UI/PanelPopup/BottomLayer/ButtonPopupCenter/TextButtonPopupCenter"), "mygames");
    popupEngine::current()->actionClose();
    // Entry 1 names event1, played from the event screen: result 0, a plain popup.
    p.navigation(-3);
    p.actionEventGame();
    sc.settleWhile([&] { return p.ws.isRunning; });
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_EQ(sc.text("UI/PanelPopup/BottomLayer/ButtonPopupCenter/TextButtonPopupCenter"), "ok");
    // Entry 2 names no event of this schedule: the service's refusal with a close button.
    popupEngine::current()->actionClose();
    p.navigation(1);
    p.actionEventGame();
    sc.settleWhile([&] { return p.ws.isRunning; });
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_TRUE(sc.shown("UI/PanelPopup/ButtonClosePopup"));
}

TEST(ClientNotice, PollTimingFromTheReplyWithAFloorOfFiveSeconds) {
    qetest::TinyServer server(qetest::TinyBehaviour::Reply, 200,
                              R"({"data": {"show": false, "id": 57, "repeatTime": 1}, "error": null})");
    Screen sc(server.url() + "/");
    // Any id above zero will do, since the small server sends the same reply to every request. The
    // value comes back in the check of the request body.
    WSMain::cache().userId = 12;
    sc.open(noticeScene(false));
    double t0 = sc.w.rt->time;
    // `seconds` counts from the opening of the screen and not from the previous call, so calls
    // must go upwards. It returns the number of requests so far, and the short sleeps let a
    // request that was sent reach the server before it is counted.
    auto pollsAfter = [&](double seconds) {
        while (sc.w.rt->time - t0 < seconds) {
            sc.w.frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return server.requests().size();
    };
    EXPECT_EQ(pollsAfter(19.9), 0u);
    sc.settleWhile([&] { return WSNotificationEvent::lastGamePlayId() != 57; });
    ASSERT_EQ(server.requests().size(), 1u);
    double first = sc.w.rt->time - t0;
    EXPECT_GE(first, 20.0);
    EXPECT_NE(server.requests()[0].body.find("&userId=12&id=0"), std::string::npos)
        << server.requests()[0].body;
    EXPECT_EQ(WSNotificationEvent::lastGamePlayId(), 57);
    EXPECT_FLOAT_EQ(sc.get<WSNotificationEvent>("Notice").repeatTime, 5.0f) << "a reply's 1 s waits 5";
    // The reply asked for 1 second, so without the floor of 5 a second request would already be
    // here at 4.8 seconds. The time is measured from the frame in which the first reply was seen,
    // which leaves a small margin before the next poll is due.
    EXPECT_EQ(pollsAfter(first + 4.8), 1u);
    sc.settleWhile([&] { return server.requests().size() < 2; });
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_NE(server.requests()[1].body.find("&id=57"), std::string::npos)
        << "the next poll sends the reply's id";
    EXPECT_FALSE(sc.shown("UI/Banner"));
}

TEST(ClientNotice, AFailedPollTriesAgainAfterSixtySecondsWithoutAPopup) {
    qetest::TinyServer down(qetest::TinyBehaviour::Refuse);
    Screen sc(down.url() + "/");
    WSMain::cache().userId = 12;
    sc.open(noticeScene(false) + "," + R"({"name": "Popup", "components": {"popupEngine": {}}})");
    // A failed poll leaves nothing on the screen, so the test counts its log line instead. The
    // comparison is with the whole line, so a change of that message has to be made here too.
    auto failures = [] {
        size_t n = 0;
        for (const std::string& line : qe::logLines())
            n += line == "SS! network error";
        return n;
    };
    double t0 = sc.w.rt->time;
    sc.settleWhile([&] { return failures() < 1; });
    ASSERT_EQ(failures(), 1u);
    double failedAt = sc.w.rt->time;
    EXPECT_GE(failedAt - t0, 20.0);
    EXPECT_FLOAT_EQ(sc.get<WSNotificationEvent>("Notice").repeatTime, 60.0f);
    EXPECT_FALSE(popupEngine::isOpen()) << "a poll never shows a popup";
    // Just short of the sixty seconds the count must still be 1. The wait that follows then covers
    // the retry itself, with real time for the connection to be refused again.
    while (sc.w.rt->time - failedAt < 59.5)
        sc.w.frames(1);
    EXPECT_EQ(failures(), 1u);
    sc.settleWhile([&] { return failures() < 2; });
    EXPECT_EQ(failures(), 2u) << "polled again";
}

TEST(ClientNotice, NoProfileNoPoll) {
    qetest::TinyServer server(qetest::TinyBehaviour::Reply, 200, R"({"data": {}, "error": null})");
    Screen sc(server.url() + "/");
    WSMain::cache().userId = 0;
    sc.open(noticeScene(true));
    double t0 = sc.w.rt->time;
    // Forty-five game seconds are well past the first wait of 20, when a poll would go out if
    // there were a user id.
    while (sc.w.rt->time - t0 < 45)
        sc.w.frames(1);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ClientEvents, TheShippedEventScenesAreWiredToTheirParts) {
    langtest::DeviceLanguage device("en_US.UTF-8");
    long long now = nowSeconds();
    ASSERT_TRUE(
        start(schedule({event(1, "event1", 13, now - 5, 3600), event(2, "event2", 14, now - 5, 3600)})))
        << s.error;
    // Uses the shipped content instead of a scene written in the test, so it needs its own short
    // versions of the `Screen` helpers, whose world is made without that content. What is checked
    // here is mostly that buttons and fields in the scene files lead to the right objects.
    qetest::TestWorld w{qetest::gameRegistry(), QUINDLE_SOURCE_CONTENT};
    WSUtility::uri() = s.server.baseUrl();
    auto settle = [&](const std::function<bool()>& busy) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            w.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (busy() && std::chrono::steady_clock::now() < end);
    };
    auto shown = [&](const std::string& path) {
        qe::GameObject* o = w.rt->findPath(path);
        return o && o->activeInHierarchy();
    };
    // Goes through the button as wired in the scene file instead of calling the component, so a
    // missing or wrong link fails here. The assertion leaves only the lambda, so the steps after
    // it still run.
    auto press = [&](const std::string& path) {
        qe::GameObject* o = w.rt->findPath(path);
        ASSERT_NE(o, nullptr) << path;
        w.rt->pressButton(*o);
        w.frames(1);
    };
    qe::LoadResult r =
        w.rt->loadSceneFileNow(std::string(QUINDLE_SOURCE_CONTENT) + "/scenes/097_events.json");
    ASSERT_TRUE(r.ok) << r.error;
    w.frames(1);
    EXPECT_FALSE(shown("PanelLeaderboard")) << "the panels hide themselves";
    EXPECT_FALSE(shown("PanelFlag"));
    EXPECT_FALSE(shown("PanelEventGame"));
    WSEvent* screen = w.rt->findPath("Events")->get<WSEvent>();
    settle([&] { return screen->ws.isRunning; });
    ASSERT_TRUE(shown("Event/PanelEvent"));
    const std::string in = "Event/PanelEvent/InEvent/";
    EXPECT_EQ(w.rt->findPath(in + "TextName")->text->value, "LEGENDS") << "the first to end is shown first";
    EXPECT_EQ(w.rt->findPath(in + "BtnGame/TextBtnGame")->text->value, "PLAY");
    EXPECT_EQ(w.rt->findPath("Event/TextEventGameInfo")->text->value,
              languageManager::Instance()->GetText("eventinfo"));

    press("Event/PanelEvent/BtnRight");
    EXPECT_EQ(w.rt->findPath(in + "TextPage")->text->value, "2/2");
    press(in + "BtnGame");
    EXPECT_TRUE(shown("PanelFlag")) << "a team event asks for a team first";
    press("PanelFlag/BtnFlag2");
    settle([&] { return w.rt->findPath("Flag")->get<WSEventSetUserFlag>()->ws.isRunning; });
    EXPECT_FALSE(shown("PanelFlag"));
    EXPECT_EQ(w.rt->findPath(in + "Bg")->image->picture, "card_flag2");
    press("Event/PanelEvent/BtnLeft");
    press(in + "BtnLeaderboard");
    EXPECT_TRUE(shown("PanelLeaderboard"));
    EXPECT_FALSE(shown("Event/PanelEvent"));
    settle([&] { return w.rt->findPath("PanelLeaderboard/Rows")->get<WSEventLeaderboard>()->ws.isRunning; });
    EXPECT_EQ(w.rt->findPath("PanelLeaderboard/Header/TextLeaderboardName")->text->value, "LEGENDS");
    press("PanelLeaderboard/BtnClose");
    EXPECT_TRUE(shown("Event/PanelEvent"));
    press("Event/BtnEventGames");
    EXPECT_TRUE(shown("PanelEventGame"));
    EXPECT_EQ(w.rt->findPath("PanelEventGame/TextName")->text->value, "LEGENDS");

    // The result screen reports a new best of the solo event.
    WSEvent::current() = 0;
    multiEndEngine::multiCup() = 13;
    multiEndEngine::score() = 9;
    multiEndEngine::shootedCount() = 10;
    multiEndEngine::id() = 0;
    // Starts the game on the service as the same player before the result screen reports its end,
    // the same order as in a real run.
    ASSERT_EQ(servertest::errCode(
                  call(me(), "wsEventNewGame", "130", {{"gameType", "13"}, {"point", "0"}, {"flag", "0"}})),
              "");
    r = w.rt->loadSceneFileNow(std::string(QUINDLE_SOURCE_CONTENT) + "/scenes/098_event_end.json");
    ASSERT_TRUE(r.ok) << r.error;
    w.frames(1);
    settle([&] { return w.rt->findPath("EventEnd")->get<WSEventGameEnd>()->ws.isRunning; });
    EXPECT_TRUE(shown("End/Card/GHighScore"));
    EXPECT_EQ(w.rt->findPath("End/Card/TextShootRate1")->text->value, "%90");
    EXPECT_TRUE(shown("End/BtnPlayAgain"));
    EXPECT_EQ(w.rt->findPath("End/Card/GHighScore/TextEndNewHighScore")->text->value,
              languageManager::Instance()->GetText("nhs"));
}

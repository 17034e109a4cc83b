// My games against the real service: the three tabs, alternating row templates, logos by match kind,
// answering invitations, the refresh button, and the screen's controller.
#include "ClientScreen.h"
#include "online/WSMyGames.h"
#include "online/multiMyGamesEngine.h"
#include "run/GameCatalogue.h"
#include "run/navigationEngine.h"
#include "run/utilityEngine.h"
#include "scene/multiEndEngine.h"
#include "session/GameSession.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// The order of the parts is a contract, because the tests reach them by index: 0 logo, 1 title, 4
// time, 5 play button, 6 avatar. Inserting a part shifts the ones after it.
std::string activeRow(const std::string& name) {
    return row(name, image("Logo") + "," + label("Title") + "," + panel("P2") + "," + panel("P3") + "," +
                         label("Time") + "," + button("Play") + "," + image("Avatar"));
}
// Indexed like the active row but with another layout: 2 is the score line, 3 the status picture
// and 4 the avatar.
std::string endRow(const std::string& name) {
    return row(name, image("Logo") + "," + label("Title") + "," + label("Score") + "," + image("Status") +
                         "," + image("Avatar"));
}
// Here 1 is the inviter's name, 2 the reject button and 3 the accept button.
std::string inviteRow(const std::string& name) {
    return row(name, panel("P0") + "," + label("Title") + "," + button("Reject") + "," + button("Accept") +
                         "," + image("Avatar"));
}

// Row templates come in pairs with distinct names, so a test can read from a row's name which
// template it was made from. The logo sprites are listed in the order of the match kinds, starting
// with bronze for kind 0. The Utility object is there for the play test, which needs
// utilityEngine::Instance() to return something.
std::string myGamesScene() {
    std::string ui = panel("Loading") + "," + panel("WsLoading") + "," + label("Badge") + "," +
                     image("Tab0") + "," + image("Tab1") + "," + image("Tab2") + "," + button("Refresh") +
                     "," +
                     panel("List", activeRow("Active") + "," + activeRow("Active2") + "," + endRow("End") +
                                       "," + endRow("End2") + "," + inviteRow("Invite") + "," +
                                       inviteRow("Invite2") + "," + row("NoRow", label("Text")));
    return screenScene(ui, R"(
    {"name": "MyGames", "components": {"WSMyGames": {"panelLoading": "UI/Loading", "panelWsLoading": "UI/WsLoading",
        "TextBadgeMyGames": "UI/Badge", "buttons": ["UI/Tab0", "UI/Tab1", "UI/Tab2"],
        "buttonSprites": ["tab_off", "tab_on"],
        "logoSprites": ["logo_bronze", "logo_silver", "logo_gold", "logo_allstar", "logo_friendly"],
        "statusSprites": ["status_waiting", "status_won", "status_lost", "status_draw", "status_expired"],
        "buttonRefresh": "UI/Refresh", "charSprites": "Sprites",
        "activePrefab": "UI/List/Active", "activePrefab2": "UI/List/Active2", "endPrefab": "UI/List/End",
        "endPrefab2": "UI/List/End2", "invitePrefab": "UI/List/Invite", "invitePrefab2": "UI/List/Invite2",
        "noRowPrefab": "UI/List/NoRow"}}},
    {"name": "Controller", "components": {"multiMyGamesEngine": {"panelLoading": "UI/Loading"}}},
    {"name": "Utility", "components": {"utilityEngine": {}}})");
}

// Joins the client's screen to a running service and adds shortcuts for preparing matches and
// invitations. It keeps a reference to the server, so the server must outlive it: tests declare
// the server first, and locals are destroyed in reverse order.
struct MyGamesScreen : Screen {
    servertest::RunningServer& s;
    servertest::Client me;

    explicit MyGamesScreen(servertest::RunningServer& server) : Screen(server.server.baseUrl()), s(server) {
        // Takes over the client's own id, so that calls made through me reach the service as the
        // same player who is using the screen.
        me.uuid = WSUtility::getUUID();
    }
    WSMyGames& screen() { return get<WSMyGames>("MyGames"); }
    // The clienttest:: prefix is needed here and in the wrappers below. Inside the class the
    // member's name hides the free function, and an unqualified call would look for the member.
    long long idOf(const servertest::Client& c) { return clienttest::idOf(s, c); }
    std::string nameOf(const servertest::Client& c) { return clienttest::nameOf(s, c); }
    // The rival goes before the player. This order gives the rival seat 1 and the player seat 2,
    // which report() relies on.
    long long seedMatch(int gameType, long long rival, long long player) {
        return clienttest::seedMatch(s, gameType, rival, player);
    }
    void exec(const char* sql, std::initializer_list<server::db::Value> params) {
        serviceExec(s, sql, params);
    }
    // A side's result as the service keeps it (seat 1 the rival, seat 2 the player).
    void report(long long match, long long seat, long long score) {
        // Written straight to the database, bypassing the service's checks on a report. Shots are
        // made up from the score, so a score of 10 is kept with 20 shots. The match's state is not
        // touched; a test that needs an ended match sets that itself.
        exec("UPDATE match_sides SET score = ?, shots = ?, reported_at = ? WHERE match_id = ? AND seat = ?",
             {score, score + 10, server::db::nowSeconds(), match, seat});
    }
    // Sends an invitation from another device to the player at the screen, addressed by username.
    // A failed ASSERT leaves just this helper, and the test that called it goes on.
    void invite(const servertest::Client& from) {
        std::string name = nameOf(me);
        ASSERT_EQ(
            servertest::errCode(servertest::call(s.port(), from, "wsGameInvite", name, {{"username", name}})),
            "");
    }
    // A list entry whose object no longer exists becomes "(gone)", so a stale row shows up as a
    // readable mismatch instead of a null access.
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        for (qe::ObjRef& r : screen().list)
            names.push_back(r ? r->name : "(gone)");
        return names;
    }
    // Null past the end of the list. Tests therefore check the row names or the list size before
    // they look inside a row.
    qe::GameObject* rowAt(size_t i) { return i < screen().list.size() ? screen().list[i].get() : nullptr; }
};

} // namespace

TEST(ClientMyGames, EmptyListsShowTheNoRowRowInEveryTab) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    // Created after the server has started, since the constructor takes the service's address from
    // it.
    MyGamesScreen sc(s);
    sc.open(myGamesScene());
    sc.settle();
    for (int tab : {0, 1, 2}) {
        sc.screen().actionMenuChange(tab);
        // An empty tab still holds one list entry, the NoRow row, so an empty list is never the
        // sign of having no matches.
        ASSERT_EQ(sc.rowNames(), std::vector<std::string>{"NoRow"}) << "tab " << tab;
        EXPECT_EQ(partText(sc.rowAt(0), 0), "norow");
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(sc.picture("UI/Tab" + std::to_string(t)), t == tab ? "tab_on" : "tab_off");
    }
    sc.screen().actionMenuChange(7); // no such tab: the last one stays
    // The loop above ended on tab 2, and the refused tab number leaves that value alone.
    EXPECT_EQ(WSMyGames::gameMenu(), 2);
    EXPECT_EQ(sc.text("UI/Badge"), "0");
}

TEST(ClientMyGames, FiveActiveMatchesAlternateTemplatesAndKindsAboveFourShowTheFifthLogo) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    MyGamesScreen sc(s);
    long long player = sc.idOf(sc.me), rival = sc.idOf(device("rival"));
    long long newest = 0;
    // The ids are overwritten in turn, so newest ends as the match of kind 7, the last one seeded.
    for (int type : {0, 1, 2, 3, 7})
        newest = sc.seedMatch(type, rival, player);
    sc.open(myGamesScene());
    sc.settle();
    // The template follows the row's position: rows 0, 2 and 4 use the first, rows 1 and 3 the
    // second. The match kind has no part in it.
    ASSERT_EQ(sc.rowNames(), (std::vector<std::string>{"Active", "Active2", "Active", "Active2", "Active"}));
    // Newest first: kinds 7, 3, 2, 1, 0.
    const char* logos[] = {"logo_friendly", "logo_allstar", "logo_gold", "logo_silver", "logo_bronze"};
    std::string rivalName = sc.nameOf(device("rival"));
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(partPicture(sc.rowAt(i), 0), logos[i]) << "row " << i;
        EXPECT_EQ(partText(sc.rowAt(i), 1), rivalName);
        EXPECT_EQ(partText(sc.rowAt(i), 4), "1hour");
        EXPECT_EQ(partPicture(sc.rowAt(i), 6), "Char/avatar/avatar_00");
    }
    // The session remembers the id of the newest match listed, here the kind 7 one in row 0.
    EXPECT_EQ(GameSession::current().online.lastGamePlayId, newest) << "the newest match listed is known";
    // Rows stack downwards from the template's place.
    ASSERT_TRUE(sc.rowAt(1)->rect && sc.rowAt(0)->rect);
    // A smaller y is further down, so row 1 lies below row 0.
    EXPECT_LT(sc.rowAt(1)->rect->anchoredPosition.y, sc.rowAt(0)->rect->anchoredPosition.y);
}

TEST(ClientMyGames, EndedMatchesShowTheirScoreLineAndTheStatusPictureOfTheirResult) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    MyGamesScreen sc(s);
    long long player = sc.idOf(sc.me), rival = sc.idOf(device("rival"));
    struct Case {
        // With -1 no result is written for that side, so the last case has a match that nobody
        // played.
        long long mine, theirs; // -1: not played
        int state;
        const char* status;
    } cases[] = {{10, -1, 1, "status_waiting"},
                 {10, 5, 2, "status_won"},
                 {3, 8, 2, "status_lost"},
                 {4, 4, 2, "status_draw"},
                 {-1, -1, 3, "status_expired"}};
    // The cases are seeded from top to bottom, which makes the expired match the newest one.
    for (const Case& c : cases) {
        long long id = sc.seedMatch(0, rival, player);
        // Seat 2 is the player and seat 1 the rival. Swapping them would turn the won case of 10
        // to 5 into a lost one.
        if (c.mine >= 0) sc.report(id, 2, c.mine);
        if (c.theirs >= 0) sc.report(id, 1, c.theirs);
        // The state is set by hand because writing the scores does not end a match. State 1 with
        // one score waits for the rival, 2 is decided by comparing both scores, and 3 has expired.
        sc.exec("UPDATE matches SET state = ? WHERE id = ?", {static_cast<long long>(c.state), id});
    }
    // The chosen tab is static, so setting it before the scene opens makes the screen start on the
    // ended matches.
    WSMyGames::gameMenu() = 1;
    sc.open(myGamesScene());
    sc.settle();
    ASSERT_EQ(sc.rowNames(), (std::vector<std::string>{"End", "End2", "End", "End2", "End"}));
    // Asked for directly as the same player, to compare the score lines with the service's own
    // text rather than a format repeated here.
    qe::Json listed = servertest::call(s.port(), sc.me, "wsMyGames", "")["data"]["end"];
    for (size_t i = 0; i < 5; ++i) {
        // Row 0 is cases[4], the expired match, and row 4 is cases[0], the waiting one.
        const Case& c = cases[4 - i]; // newest first
        EXPECT_EQ(partPicture(sc.rowAt(i), 3), c.status) << "row " << i;
        // The fallback "?" makes a missing field fail the comparison, where an empty default could
        // match an empty label.
        EXPECT_EQ(partText(sc.rowAt(i), 2), listed[i].value("gameScore", std::string("?")))
            << "as the service sent it";
        EXPECT_EQ(partPicture(sc.rowAt(i), 0), "logo_bronze");
        EXPECT_EQ(partPicture(sc.rowAt(i), 4), "Char/avatar/avatar_00");
    }
}

TEST(ClientMyGames, RejectingRemovesItsRowWithoutReloadingAndAcceptingReloads) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    MyGamesScreen sc(s);
    sc.idOf(sc.me);
    servertest::Client a = device("inviter-a"), b = device("inviter-b"), c = device("inviter-c");
    sc.invite(a);
    sc.invite(b);
    WSMyGames::gameMenu() = 2;
    sc.open(myGamesScene());
    sc.settle();
    // Newest first: b, then a.
    ASSERT_EQ(sc.rowNames(), (std::vector<std::string>{"Invite", "Invite2"}));
    EXPECT_EQ(partText(sc.rowAt(0), 1), sc.nameOf(b));
    EXPECT_EQ(sc.text("UI/Badge"), "2");

    sc.invite(c); // on the service only: a reload would list it
    // The address is kept to prove that this very row object survives, not a new one with the same
    // content.
    qe::GameObject* second = sc.rowAt(1);
    sc.w.rt->pressButton(*part(sc.rowAt(0), 2)); // reject b
    sc.settle();
    // If the rejection had reloaded the lists, c's invitation would be here as well and the size
    // would be 2.
    ASSERT_EQ(sc.screen().list.size(), 1u);
    EXPECT_EQ(sc.rowAt(0), second) << "the other row stays as it was";
    EXPECT_EQ(partText(sc.rowAt(0), 1), sc.nameOf(a));
    EXPECT_EQ(sc.text("UI/Badge"), "1");
    // The pending answer is cleared once the reply is handled, so nothing of it is left for the
    // next one.
    EXPECT_EQ(sc.screen().answerId, 0);
    EXPECT_EQ(sc.screen().answer, "");

    sc.w.rt->pressButton(*part(sc.rowAt(0), 3)); // accept a
    sc.settle();
    // One row again, now c's: a has gone and c, unknown to the client until now, has arrived. As
    // the list is built anew it starts with the first template.
    EXPECT_EQ(sc.rowNames(), std::vector<std::string>{"Invite"}) << "reloaded: c's invitation shows";
    EXPECT_EQ(partText(sc.rowAt(0), 1), sc.nameOf(c));
    sc.w.rt->pressButton(*part(sc.rowAt(0), 2)); // reject c, the last one
    sc.settle();
    EXPECT_EQ(sc.rowNames(), std::vector<std::string>{"NoRow"});
    EXPECT_EQ(sc.text("UI/Badge"), "0");
    sc.screen().actionMenuChange(0);
    // Exactly one match: accepting a opened it, while rejecting b and c opened none.
    ASSERT_EQ(sc.rowNames(), std::vector<std::string>{"Active"});
    EXPECT_EQ(partPicture(sc.rowAt(0), 0), "logo_friendly")
        << "an accepted invitation opens a friendly match";
    EXPECT_EQ(partText(sc.rowAt(0), 1), sc.nameOf(a));
}

TEST(ClientMyGames, TheRefreshButtonShowsTwentySecondsAfterTheRequestEvenWhenTheReplyCameAtOnce) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    MyGamesScreen sc(s);
    sc.open(myGamesScene());
    // Read before settle(), because the twenty seconds count from the request and the time spent
    // waiting for the reply is part of them.
    double opened = sc.w.rt->time; // the request starts with the screen
    sc.settle();
    // The reply must be in already, so that a button still hidden below is due to the waiting time
    // and not to a running request.
    ASSERT_FALSE(sc.screen().ws.isRunning);
    // The limit is approached from both sides: still hidden at about 19.9 seconds, visible by
    // about 20.1. The small margins allow for time moving on in whole frames.
    while (sc.w.rt->time - opened < 19.9) // game seconds
        sc.w.frames(1);
    EXPECT_FALSE(sc.shown("UI/Refresh"));
    while (sc.w.rt->time - opened < 20.1)
        sc.w.frames(1);
    ASSERT_TRUE(sc.shown("UI/Refresh"));

    servertest::Client rival = device("rival");
    sc.seedMatch(1, sc.idOf(rival), sc.idOf(sc.me));
    // Taken before the refresh for the same reason as above: the new period starts with the
    // request.
    double refreshed = sc.w.rt->time;
    sc.screen().actionRefresh();
    // The button hides at once, before the reply, so the player cannot send a second request right
    // after the first.
    EXPECT_FALSE(sc.shown("UI/Refresh"));
    sc.settle();
    EXPECT_EQ(sc.rowNames(), std::vector<std::string>{"Active"}) << "the refresh reloads the lists";
    // If the first period were still being used, the button would be visible long before this
    // point.
    while (sc.w.rt->time - refreshed < 19.5)
        sc.w.frames(1);
    EXPECT_FALSE(sc.shown("UI/Refresh")) << "a new twenty seconds from the refresh";
    while (sc.w.rt->time - refreshed < 20.1)
        sc.w.frames(1);
    EXPECT_TRUE(sc.shown("UI/Refresh"));
}

TEST(ClientMyGames, TheControllerUncoversTheScreenAndItsBackButtonLeadsHome) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    MyGamesScreen sc(s);
    // Back loads the multiplayer home, so that scene has to exist for the index check at the end.
    sc.stubScene(navigationEngine::sceneMultiHome);
    sc.open(myGamesScene());
    sc.settle();
    EXPECT_FALSE(sc.shown("UI/Loading"));
    EXPECT_NE(GameSession::current().ads.bannerView, 0u) << "the bottom banner is asked for";
    sc.get<multiMyGamesEngine>("Controller").actionBack();
    EXPECT_TRUE(sc.shown("UI/Loading"));
    sc.w.frames(2);
    EXPECT_EQ(sc.w.rt->sceneIndex, navigationEngine::sceneMultiHome);
}

TEST(ClientMyGames, ThePlayButtonTellsTheServiceAndStartsTheMatchsRunOfGames) {
    servertest::RunningServer s;
    s.config.minMatchSeconds = 0; // the test reports at once
    ASSERT_TRUE(s.start()) << s.error;
    MyGamesScreen sc(s);
    servertest::Client rival = device("rival");
    // Gives the rival a character other than the usual one, so the 17 found below must have come
    // from the service.
    ASSERT_EQ(servertest::errCode(servertest::call(s.port(), rival, "wsNewChar", "17", {{"id", "17"}})), "");
    long long match = sc.seedMatch(2, sc.idOf(rival), sc.idOf(sc.me)); // scenes 3-1-4
    sc.open(myGamesScene());
    sc.settle();
    ASSERT_EQ(sc.rowNames(), std::vector<std::string>{"Active"});
    // Makes sure there is a banner to remove; without this the later check for 0 would prove
    // nothing.
    ASSERT_NE(GameSession::current().ads.bannerView, 0u);
    // A score that differs from 0 on purpose, so the test notices if starting a match fails to
    // reset it.
    multiEndEngine::score() = 99; // left over from an earlier match
    // Part 5 of an active row is its play button.
    sc.w.rt->pressButton(*part(sc.rowAt(0), 5));
    sc.settle();
    EXPECT_FALSE(popupEngine::isOpen()) << sc.popupText();
    EXPECT_EQ(multiEndEngine::id(), match);
    // The match was seeded with type 2, and that type is handed on as the cup.
    EXPECT_EQ(multiEndEngine::multiCup(), 2);
    EXPECT_EQ(multiEndEngine::username(), sc.nameOf(rival));
    EXPECT_EQ(multiEndEngine::userChar(), 17);
    EXPECT_EQ(multiEndEngine::score(), 0);
    EXPECT_TRUE(utilityEngine::isMultiplayerMode());
    utilityEngine* u = utilityEngine::Instance();
    ASSERT_NE(u, nullptr);
    // Stops here on a wrong length, since the three entries below are read by index.
    ASSERT_EQ(u->gameList.size(), 3u);
    // The games must come in the match's own order. For 3-1-4 that means catalogue entries 3, 1
    // and 4, each compared by its scene number.
    EXPECT_EQ(u->gameList[0].gameSceneNumber, gameCatalogue[3].scene);
    EXPECT_EQ(u->gameList[1].gameSceneNumber, gameCatalogue[1].scene);
    EXPECT_EQ(u->gameList[2].gameSceneNumber, gameCatalogue[4].scene);
    EXPECT_FALSE(sc.shown("UI/Loading")) << "no game scenes in this build: the list uncovers again";
    EXPECT_EQ(GameSession::current().ads.bannerView, 0u) << "the banner goes before play";
    // The id and the scenes of the pressed row are needed just until the reply arrives.
    EXPECT_EQ(sc.screen().gameplayId, 0) << "cleared after the reply";
    EXPECT_EQ(sc.screen().gameScene, "");

    // The service took the start: the side can now report.
    std::string id = std::to_string(match);
    EXPECT_EQ(servertest::errCode(
                  servertest::call(s.port(), sc.me, "wsGameEnd", id,
                                   {{"id", id}, {"score", "1"}, {"shootcount", "2"}, {"time", "3"}})),
              "");
}

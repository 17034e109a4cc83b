// Two players, each a world of its own with its own data folder (so its own device and player), on
// the shipped multiplayer scenes and one real service: both ask for a random match from the
// multiplayer home and are paired, and both find the match in My games.
#include "ServerClient.h"
#include "online/WSMain.h"
#include "online/WSMyGames.h"
#include "online/popupEngine.h"
#include "platform/net/HttpClient.h"
#include "session/GameSession.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

struct Player {
    qetest::TestWorld w{qetest::gameRegistry(), QUINDLE_SOURCE_CONTENT};

    explicit Player(const std::string& uri) { GameSession::of(*w.rt).online.uri = uri; }

    bool open(int scene) {
        qe::LoadResult r = w.rt->loadSceneNow(scene);
        EXPECT_TRUE(r.ok) << r.error;
        return r.ok;
    }
    // Frames until no transfer is in flight (and one more, for the reply's handler).
    void settle() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            w.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (w.rt->http->pending() > 0 && std::chrono::steady_clock::now() < end);
        w.frames(2);
    }
    void press(const std::string& path) {
        qe::GameObject* b = w.rt->findPath(path);
        ASSERT_NE(b, nullptr) << path;
        w.rt->pressButton(*b);
        w.frames(1);
    }
    bool shown(const std::string& path) {
        qe::GameObject* o = w.rt->findPath(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        qe::GameObject* o = w.rt->findPath(path);
        return o && o->text ? o->text->value : "<absent>";
    }
    GameSession& session() { return GameSession::of(*w.rt); }

    // From the multiplayer home: the new-game panel, the random type, start; the service's answer
    // comes in the popup.
    void askForARandomMatch() {
        ASSERT_TRUE(open(3));
        settle();
        ASSERT_GT(session().online.profile.userId, 0) << "the home fetched the profile";
        press("Home/BtnNewGame");
        ASSERT_TRUE(shown("PanelNewGame"));
        ASSERT_EQ(session().online.newGameType, 0) << "the panel opens on the random type";
        press("PanelNewGame/BtnGame");
        settle();
        ASSERT_TRUE(shown("Popup/PanelPopup")) << "the service's answer";
        EXPECT_NE(text("Popup/PanelPopup/TextPopupText"), "");
    }
    // My games, active tab: the titles of the rows on show.
    std::vector<std::string> activeTitles() {
        std::vector<std::string> titles;
        if (!open(6)) return titles;
        settle();
        WSMyGames* g = w.rt->findBehaviour<WSMyGames>();
        if (!g) return titles;
        for (const qe::ObjRef& r : g->list) {
            qe::GameObject* row = r.get();
            if (row && row->children.size() > 1 && row->children[1]->text)
                titles.push_back(row->children[1]->text->value);
        }
        return titles;
    }
};

} // namespace

TEST(ClientEndToEnd, TwoPlayersAskForARandomMatchArePairedAndBothSeeItInMyGames) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    Player first(s.server.baseUrl()), second(s.server.baseUrl());

    first.askForARandomMatch();
    second.askForARandomMatch();
    ASSERT_NE(first.session().online.profile.userId, second.session().online.profile.userId)
        << "two devices, two players";

    std::vector<std::string> seenByFirst = first.activeTitles();
    std::vector<std::string> seenBySecond = second.activeTitles();
    ASSERT_EQ(seenBySecond.size(), 1u);
    EXPECT_EQ(seenBySecond[0], first.session().online.profile.username) << "the rival's name is the title";
    ASSERT_EQ(seenByFirst.size(), 1u);
    EXPECT_EQ(seenByFirst[0], second.session().online.profile.username);
    EXPECT_EQ(first.session().online.myGames.data.active[0].id,
              second.session().online.myGames.data.active[0].id)
        << "one match, seen from both sides";
    EXPECT_EQ(first.session().online.myGames.data.active[0].gameScene.value_or("").empty(), false);
}

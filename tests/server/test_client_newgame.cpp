// The new-game and invite panels of the multiplayer home against the real service.
#include "ClientScreen.h"
#include "online/WSMyGames.h"
#include "online/invateGameEngine.h"
#include "online/newGameEngine.h"
#include "run/navigationEngine.h"
#include "session/GameSession.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// The parts inside the two panels are children, so their paths carry the panel's name as well, as
// in UI/PanelNewGame/Page. The two sprites are ordered by game type, random for 0 and friendly for
// 1. Both controllers share the UI/WsLoading panel.
std::string newGameScene() {
    std::string ui = panel("WsLoading") + "," + panel("PanelFriends") + "," +
                     panel("PanelNewGame", image("BtnGame") + "," + label("Page") + "," + label("Name") +
                                               "," + button("Left") + "," + button("Right") + "," +
                                               label("Info") + "," + label("Point")) +
                     "," +
                     panel("PanelInvate", input("Field") + "," + label("Title") + "," + label("ButtonTitle"));
    return screenScene(ui, R"(
    {"name": "NewGame", "components": {"newGameEngine": {"panelNewGame": "UI/PanelNewGame",
        "panelWsLoading": "UI/WsLoading", "panelFriends": "UI/PanelFriends", "btnGame": "UI/PanelNewGame/BtnGame",
        "textPage": "UI/PanelNewGame/Page", "textName": "UI/PanelNewGame/Name", "btnLeft": "UI/PanelNewGame/Left",
        "btnRight": "UI/PanelNewGame/Right", "textInfo": "UI/PanelNewGame/Info",
        "textNewGamePoint": "UI/PanelNewGame/Point", "sprites": ["newgame_random", "newgame_friendly"]}}},
    {"name": "Invite", "components": {"invateGameEngine": {"panelWsLoading": "UI/WsLoading",
        "panelInvate": "UI/PanelInvate", "invateField": "UI/PanelInvate/Field",
        "invateTitle": "UI/PanelInvate/Title", "invateButtonTitle": "UI/PanelInvate/ButtonTitle"}}})");
}

} // namespace

TEST(ClientNewGame, EachTypeShowsItsPageNamePointsAndOnlyTheArrowThatLeadsSomewhere) {
    // No service is started: paging through the types is done entirely in the client.
    Screen sc("http://127.0.0.1:1/");
    sc.open(newGameScene());
    sc.w.frames(1);
    EXPECT_FALSE(sc.shown("UI/PanelNewGame"));
    newGameEngine& ng = sc.get<newGameEngine>("NewGame");
    ng.actionNewGamePanel(true);
    struct Case {
        // Steps add up from case to case, so the order of the table matters. The result is held
        // within types 0 and 1: a step of 1 from type 1 stays at 1, and -5 from there stops at 0.
        int step;
        int type;
        const char *page, *picture, *name, *info, *point;
        // At either end the arrow that would lead nowhere is hidden, so exactly one of the two is
        // visible with two types.
        bool left, right;
    } cases[] = {
        {0, 0, "1/2", "newgame_random", "multinewgame1", "multinewgame1info", "1 point", false, true},
        {1, 1, "2/2", "newgame_friendly", "multinewgame4", "multinewgame4info", "", true, false},
        {1, 1, "2/2", "newgame_friendly", "multinewgame4", "multinewgame4info", "", true, false},
        {-5, 0, "1/2", "newgame_random", "multinewgame1", "multinewgame1info", "1 point", false, true},
    };
    for (const Case& c : cases) {
        ng.navigation(c.step);
        EXPECT_EQ(newGameEngine::current(), c.type) << "step " << c.step;
        EXPECT_EQ(sc.text("UI/PanelNewGame/Page"), c.page);
        EXPECT_EQ(sc.picture("UI/PanelNewGame/BtnGame"), c.picture);
        EXPECT_EQ(sc.text("UI/PanelNewGame/Name"), c.name);
        EXPECT_EQ(sc.text("UI/PanelNewGame/Info"), c.info);
        EXPECT_EQ(sc.text("UI/PanelNewGame/Point"), c.point);
        EXPECT_EQ(sc.shown("UI/PanelNewGame/Left"), c.left);
        EXPECT_EQ(sc.shown("UI/PanelNewGame/Right"), c.right);
    }
    // The table ended on type 0. Moving to type 1 first means that page 2/2 after reopening cannot
    // be a fresh start's default.
    ng.navigation(1);
    sc.open(newGameScene()); // the type on show outlives the scene
    sc.w.frames(1);
    EXPECT_EQ(sc.text("UI/PanelNewGame/Page"), "2/2");
}

TEST(ClientNewGame, TheFriendlyTypeOpensTheFriendsPanelWithoutARequest) {
    Screen sc("http://127.0.0.1:1/");
    sc.open(newGameScene());
    sc.w.frames(1);
    newGameEngine& ng = sc.get<newGameEngine>("NewGame");
    // Lands on the friendly type whether the shared value was 0 or 1, since steps past the end are
    // held at the last type.
    ng.navigation(1);
    ng.actionStartGame();
    EXPECT_TRUE(sc.shown("UI/PanelFriends"));
    // The flag lives in the session rather than on the panel, so code outside this controller can
    // see that the friends list is to open.
    EXPECT_TRUE(GameSession::current().online.friendsWillOpen);
    EXPECT_FALSE(ng.ws.isRunning);
}

TEST(ClientNewGame, AWaitingMatchIsConfirmedWithOkAPairedOneOffersMyGames) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    Screen sc(s.server.baseUrl());
    // Stubbed before the first popup too. A wrong jump to My games would then really change the
    // scene index and be caught.
    sc.stubScene(navigationEngine::sceneMyGames);
    sc.open(newGameScene());
    sc.w.frames(1);
    newGameEngine& ng = sc.get<newGameEngine>("NewGame");

    ng.actionStartGame(); // nobody waits in bronze: the match is opened and waits
    sc.settle();
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_EQ(sc.text("UI/PanelPopup/TextPopupTitle"), "success");
    EXPECT_FALSE(sc.popupText().empty()) << "the service's own message";
    EXPECT_EQ(sc.popupButton(), "ok");
    EXPECT_TRUE(sc.popupCloses());
    popupEngine::current()->actionYes();
    // Two frames are enough for a scene change, as the second half of the test shows, so an
    // unchanged index means that none was asked for.
    sc.w.frames(2);
    EXPECT_FALSE(popupEngine::isOpen());
    EXPECT_NE(sc.w.rt->sceneIndex, navigationEngine::sceneMyGames) << "OK only closes the popup";

    // Plays the part of another device by calling the service directly, with the same game type 0
    // that the player uses.
    auto bronze = [&](const servertest::Client& c) {
        return servertest::call(s.port(), c, "wsNewGame", "0", {{"gameType", "0"}, {"point", "0"}});
    };
    // The order of these two calls matters. The rival has to take the player's open match first
    // (result 1); only then does the next device find none and open its own (result 0), which the
    // player joins below.
    ASSERT_EQ(bronze(device("rival"))["data"]["result"], 1) << "the rival joins the player's waiting match";
    ASSERT_EQ(bronze(device("other"))["data"]["result"], 0) << "another player opens one and waits";
    ng.actionStartGame(); // joins the other player's match
    sc.settle();
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_EQ(sc.popupButton(), "mygames");
    // Moved off the active tab beforehand, so the 0 below is the work of the popup's button.
    WSMyGames::gameMenu() = 2;
    popupEngine::current()->actionYes();
    // Looked at before the frames run, while the new scene is still loading.
    EXPECT_TRUE(sc.shown("UI/WsLoading"));
    EXPECT_EQ(WSMyGames::gameMenu(), 0) << "My games opens on the active tab";
    sc.w.frames(2);
    EXPECT_EQ(sc.w.rt->sceneIndex, navigationEngine::sceneMyGames);
}

TEST(ClientInvite, ARefusedNameStaysInTheOpenPanelAKnownOneIsInvited) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    servertest::Client friendDevice = device("friend");
    // The call both makes the friend known to the service and returns the name it was given, which
    // the second half of the test invites.
    std::string friendName =
        servertest::call(s.port(), friendDevice, "wsMain", "")["data"].value("username", std::string());
    Screen sc(s.server.baseUrl());
    sc.open(newGameScene());
    sc.w.frames(1);
    invateGameEngine& inv = sc.get<invateGameEngine>("Invite");
    // The reference stays usable for the whole test because the scene is not opened again.
    qe::TextInput& field = *sc.at("UI/PanelInvate/Field")->input;
    EXPECT_EQ(field.characterLimit, 12);
    EXPECT_EQ(field.placeholder, "username");
    EXPECT_EQ(sc.text("UI/PanelInvate/Title"), "multinewgame4");
    EXPECT_EQ(sc.text("UI/PanelInvate/ButtonTitle"), "invite");
    EXPECT_FALSE(sc.shown("UI/PanelInvate"));

    inv.actionInvatePanel(true);
    EXPECT_TRUE(field.focused);
    // Ten characters, within the limit of 12, so the name reaches the service uncut.
    field.type("NobodyHere");
    inv.actionInvate();
    sc.settle();
    ASSERT_TRUE(popupEngine::isOpen()) << "no player has that name";
    EXPECT_TRUE(sc.popupCloses());
    // After a refusal the panel and the typed name both stay, so the player can correct the name
    // instead of starting over.
    EXPECT_EQ(field.text, "NobodyHere");
    EXPECT_TRUE(sc.shown("UI/PanelInvate"));
    // The first popup must be gone before the next attempt, or the isOpen() check below could pass
    // on the old one.
    popupEngine::current()->actionClose();

    // Replaces the refused name, which is still in the field.
    field.setText(friendName);
    inv.actionInvate();
    sc.settle();
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_EQ(sc.popupText(), "sinvate");
    EXPECT_EQ(sc.popupButton(), "ok");
    // Success clears up in full: the panel closes, the field is emptied and the keyboard flag is
    // off, ready for the next invitation.
    EXPECT_FALSE(sc.shown("UI/PanelInvate"));
    EXPECT_EQ(field.text, "");
    EXPECT_FALSE(inv.keyboard);
    // Asked as the friend, so it shows the invitation from the receiver's side and not merely the
    // sender's success message.
    EXPECT_EQ(servertest::call(s.port(), friendDevice, "wsMyGames", "")["data"]["invite"].size(), 1u)
        << "the invitation reached its player";
}

// The friends panel: the kept friend list, searching by name within the limits, adding, removing and
// inviting friends, and the no-row rows; against the real service, and a refused connection for
// what a failed search shows.
#include "ClientScreen.h"
#include "online/WSFriends.h"
#include "session/GameSession.h"
#include "support/TinyHttpServer.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// Tests reach a row's parts by position, so the order here is a contract: 0 is the panel, 1 the
// name, 2 Add, 3 Remove, 4 Invite with its own label as part 0, and 5 the avatar. Moving a part
// means changing the indexes in the tests below.
std::string friendRow(const std::string& name) {
    return row(name, panel("P0") + "," + label("Name") + "," + button("Add") + "," + button("Remove") + "," +
                         button("Invite", label("InviteText")) + "," + image("Avatar"));
}

// Both row templates and the no-row row sit inside the list panel, and the component finds them by
// path. A renamed object has to be renamed in the wiring below too.
std::string friendsScene() {
    std::string ui =
        panel("WsLoading") + "," +
        panel("PanelFriends", input("Field") + "," +
                                  panel("List", friendRow("Friend0") + "," + friendRow("Friend1") + "," +
                                                    row("NoRow", label("Text"))));
    return screenScene(ui, R"(
    {"name": "Friends", "components": {"WSFriends": {"panelFriends": "UI/PanelFriends",
        "invateField": "UI/PanelFriends/Field", "panelWsLoading": "UI/WsLoading", "charSprites": "Sprites",
        "friendPrefab": ["UI/PanelFriends/List/Friend0", "UI/PanelFriends/List/Friend1"],
        "noRowPrefab": "UI/PanelFriends/List/NoRow"}}})");
}

struct Friends : Screen {
    using Screen::Screen;
    WSFriends& panel() { return get<WSFriends>("Friends"); }
    qe::TextInput& field() { return *at("UI/PanelFriends/Field")->input; }
    // Rows carry the name of the template they were made from, which is how a test sees which one
    // was used. An entry without an object reads "(gone)", so it shows up as a mismatch in the
    // comparison.
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        for (qe::ObjRef& r : panel().list)
            names.push_back(r ? r->name : "(gone)");
        return names;
    }
    // What the player reads in each row: a friend row keeps its name in part 1, while the no-row
    // row has one label, part 0. An empty list therefore gives one entry, such as "nofriend", and
    // not zero entries.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (qe::ObjRef& r : panel().list)
            out.push_back(r && r->name != "NoRow" ? partText(r.get(), 1) : partText(r.get(), 0));
        return out;
    }
    qe::GameObject* rowAt(size_t i) { return i < panel().list.size() ? panel().list[i].get() : nullptr; }
    // The text goes in first because the action takes no argument and works from the field.
    void search(const std::string& text) {
        field().setText(text);
        panel().actionFriendSearch();
    }
};

} // namespace

// The limit counts characters and not bytes: "çöğ" takes six bytes in UTF-8 and is still refused,
// while "çöğü" with four letters goes out. A check on the byte length would let the first one
// through.
TEST(ClientFriends, ASearchOfFewerThanFourCharactersIsRefusedWithoutARequest) {
    qetest::TinyServer down(qetest::TinyBehaviour::Refuse);
    Friends f(down.url() + "/");
    f.open(friendsScene());
    f.w.frames(1);
    struct Case {
        const char* text;
        bool sent;
    } cases[] = {{"", false}, {"abc", false}, {"çöğ", false}, {"abcd", true}, {"çöğü", true}};
    for (const Case& c : cases) {
        f.search(c.text);
        // Read before another frame runs, so it tells whether the search itself started a request;
        // after settling it would be false in both cases.
        EXPECT_EQ(f.panel().ws.isRunning, c.sent) << c.text;
        if (!c.sent) {
            ASSERT_TRUE(popupEngine::isOpen()) << c.text;
            EXPECT_EQ(f.text("UI/PanelPopup/TextPopupTitle"), "error");
            EXPECT_EQ(f.popupText(), "minsearchchar");
            EXPECT_TRUE(f.popupCloses());
        }
        // A search that was sent has to fail before the next case, and its connection popup has to
        // go as well. Otherwise the next refusal could pass on a popup left over from this one.
        f.settle();
        popupEngine::hidePopup();
    }
}

TEST(ClientFriends, AFailedSearchShowsTheConnectionPopupWhoseButtonOnlyClosesIt) {
    qetest::TinyServer down(qetest::TinyBehaviour::Refuse);
    Friends f(down.url() + "/");
    f.open(friendsScene());
    f.w.frames(1);
    f.search("someone");
    f.settle();
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_EQ(f.popupText(), "errorinternet");
    EXPECT_FALSE(f.popupCloses());
    EXPECT_FALSE(f.shown("UI/WsLoading"));
    popupEngine::current()->actionYes();
    EXPECT_FALSE(popupEngine::isOpen());
    // Both levels are checked: the panel's in-flight flag and the transport's own count of pending
    // requests.
    EXPECT_FALSE(f.panel().ws.isRunning) << "nothing is sent again";
    EXPECT_EQ(f.w.rt->http->pending(), 0);
}

TEST(ClientFriends, RowsAlternateStartingWithTheSecondTemplateAndShowTheButtonsOfTheirList) {
    // The rows are handed straight to fillData, so this test needs no reply from any service.
    Friends f("http://127.0.0.1:1/");
    f.open(friendsScene());
    f.w.frames(1);
    std::vector<FriendsModel> found;
    for (int i = 0; i < 3; ++i) {
        FriendsModel e;
        e.id = 100 + i;
        e.userId = 10 + i;
        e.username = "Found" + std::to_string(i);
        // The values 20, 21 and 22 become the pictures avatar_20 to avatar_22, so a row that
        // showed another row's player would be noticed.
        e.userChar = 20 + i;
        found.push_back(e);
    }
    struct Case {
        bool showAdd;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        f.panel().fillData(found, c.showAdd);
        // Row i comes from template (i + 1) % 2, which gives Friend1, Friend0, Friend1. The second
        // pass also shows that filling replaces the old rows, since three are expected again and
        // not six.
        ASSERT_EQ(f.rowNames(), (std::vector<std::string>{"Friend1", "Friend0", "Friend1"}));
        for (size_t i = 0; i < 3; ++i) {
            qe::GameObject* r = f.rowAt(i);
            EXPECT_EQ(partText(r, 1), "Found" + std::to_string(i));
            EXPECT_EQ(partShown(r, 2), c.showAdd) << "add";
            EXPECT_EQ(partShown(r, 3), !c.showAdd) << "remove";
            EXPECT_TRUE(partShown(r, 4)) << "invite";
            EXPECT_EQ(partText(part(r, 4), 0), "invite");
            EXPECT_EQ(partPicture(r, 5), "Char/avatar/avatar_2" + std::to_string(i));
        }
    }
    struct Empty {
        bool showAdd;
        const char* text;
    } empties[] = {{true, "norow"}, {false, "nofriend"}};
    // With nothing to list, the flag that picks the buttons also picks the message: "norow" for
    // search results, "nofriend" for the friend list.
    for (const Empty& e : empties) {
        f.panel().fillData({}, e.showAdd);
        EXPECT_EQ(f.rowNames(), std::vector<std::string>{"NoRow"});
        EXPECT_EQ(f.names(), std::vector<std::string>{e.text});
    }
}

namespace {

// Keeps a reference to the running service, so the service must be declared before this object and
// outlive it. The client `me` speaks for the same player as the game, which lets a test change or
// read that player's friends behind the screen's back.
struct FriendsOnline : Friends {
    servertest::RunningServer& s;
    servertest::Client me = gameDevice();
    explicit FriendsOnline(servertest::RunningServer& server) : Friends(server.server.baseUrl()), s(server) {
        idOf(s, me);
    }
    // A player of the given device, on the player's friend list straight through the service.
    long long befriend(const std::string& uuid) {
        long long id = idOf(s, device(uuid));
        std::string user = std::to_string(id);
        EXPECT_EQ(
            servertest::errCode(servertest::call(s.port(), me, "wsFriendAdd", user, {{"user2Id", user}})),
            "");
        return id;
    }
    void openPanel() {
        open(friendsScene());
        // Set after the scene is loaded and before its frames run. The check below shows that the
        // panel used the request up, so each later opening has to set it again.
        GameSession::current().online.friendsWillOpen = true;
        settle();
        EXPECT_FALSE(GameSession::current().online.friendsWillOpen);
    }
    // Asks the service directly, so that a test can tell what is stored from what the screen
    // happens to show.
    std::vector<std::string> serviceFriends() {
        std::vector<std::string> out;
        qe::Json reply = servertest::call(s.port(), me, "wsFriendlist", "");
        for (const qe::Json& e : reply["data"])
            out.push_back(e.value("username", std::string()));
        return out;
    }
};

} // namespace

TEST(ClientFriendsOnline, TheListIsFetchedOnceAndKeptUntilAskedForAgain) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    FriendsOnline f(s);
    f.openPanel();
    EXPECT_EQ(f.names(), std::vector<std::string>{"nofriend"}) << "an empty friend list";
    // Added without the game knowing. The reopened panel still says "nofriend", so the kept list
    // outlives the scene, and only actionFriendList brings the new friend in.
    f.befriend("first");
    f.openPanel();
    EXPECT_EQ(f.names(), std::vector<std::string>{"nofriend"}) << "kept from the first reply";
    f.panel().actionFriendList();
    f.settle();
    EXPECT_EQ(f.names(), std::vector<std::string>{nameOf(s, device("first"))});
    f.field().setText("typed");
    // Clearing empties the field and leaves the friend list in place.
    f.panel().actionClear();
    EXPECT_EQ(f.field().text, "");
    EXPECT_EQ(f.names(), std::vector<std::string>{nameOf(s, device("first"))});
}

TEST(ClientFriendsOnline, AFoundPlayerIsAddedAndTheListShowsThemWithoutBeingFetchedAgain) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    FriendsOnline f(s);
    servertest::Client found = device("found");
    ASSERT_EQ(servertest::errCode(servertest::call(s.port(), found, "wsSettings", "Searchable_One",
                                                   {{"nusername", "Searchable_One"}})),
              "");
    f.openPanel();                 // kept: an empty list
    f.befriend("added-elsewhere"); // a refetch would show this one too

    f.search("nobody-by-this-name");
    f.settle();
    // The kept friend list is empty too, but it would read "nofriend"; "norow" proves that these
    // are search results.
    EXPECT_EQ(f.names(), std::vector<std::string>{"norow"});

    // Part of the name in another case is enough to find "Searchable_One".
    f.search("searchable");
    f.settle();
    ASSERT_EQ(f.names(), std::vector<std::string>{"Searchable_One"});
    EXPECT_TRUE(partShown(f.rowAt(0), 2)) << "a found player can be added";
    EXPECT_FALSE(partShown(f.rowAt(0), 3));
    f.w.rt->pressButton(*part(f.rowAt(0), 2));
    f.settle();
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_EQ(f.text("UI/PanelPopup/TextPopupTitle"), "success");
    EXPECT_EQ(f.popupText(), "fadded");
    EXPECT_EQ(f.popupButton(), "ok");
    EXPECT_EQ(f.names(), std::vector<std::string>{"Searchable_One"}) << "the kept list with the new friend";
    // The name alone can't tell the two lists apart, as both hold just this player. The change
    // from Add to Remove shows that the panel went back from the results to the friend list.
    EXPECT_FALSE(partShown(f.rowAt(0), 2));
    EXPECT_TRUE(partShown(f.rowAt(0), 3)) << "a friend can be removed";
    EXPECT_EQ(f.field().text, "");
    // The service knows two friends and the screen shows one, so the new row came from the kept
    // list and not from another fetch.
    EXPECT_EQ(f.serviceFriends().size(), 2u);
}

TEST(ClientFriendsOnline, RemovingTakesTheRowAwayAndInvitingReachesTheFriend) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    FriendsOnline f(s);
    f.befriend("one");
    f.befriend("two");
    f.befriend("three");
    f.openPanel();
    std::string one = nameOf(s, device("one")), two = nameOf(s, device("two")),
                three = nameOf(s, device("three"));
    ASSERT_EQ(f.names(), (std::vector<std::string>{one, two, three}));
    // Remembers the third row's object. Finding the same object at index 1 after the removal
    // proves that the rows weren't rebuilt.
    qe::GameObject* last = f.rowAt(2);

    f.w.rt->pressButton(*part(f.rowAt(1), 3)); // remove two
    f.settle();
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_EQ(f.popupText(), "fremoved");
    EXPECT_EQ(f.names(), (std::vector<std::string>{one, three}));
    EXPECT_EQ(f.rowAt(1), last) << "the other rows stay";
    EXPECT_EQ(f.serviceFriends(), (std::vector<std::string>{one, three}));
    // The kept model has to shrink along with the rows, or the next opening would bring the
    // removed friend back.
    ASSERT_EQ(WSFriends::friendModel().data.size(), 2u);
    popupEngine::hidePopup();

    // Index 1 now means "three", because "two" has left the list.
    f.w.rt->pressButton(*part(f.rowAt(1), 4)); // invite three
    f.settle();
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_EQ(f.popupText(), "sinvate");
    // Read as the invited player, whose invitation is titled with the sender's name.
    qe::Json invites = servertest::call(s.port(), device("three"), "wsMyGames", "")["data"]["invite"];
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(invites[0].value("gameTitle", std::string()), nameOf(s, f.me));
    popupEngine::hidePopup();

    f.w.rt->pressButton(*part(f.rowAt(1), 4)); // again: the service refuses a second invitation
    f.settle();
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_NE(f.popupText(), "sinvate");
    EXPECT_TRUE(f.popupCloses());
    EXPECT_EQ(f.names(), (std::vector<std::string>{one, three})) << "an error leaves the rows";
}

TEST(ClientFriendsOnline, WithTenFriendsEverySearchIsRefusedWithoutARequest) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    FriendsOnline f(s);
    // Filled up to the constant, while the check below expects a plain 10, so a change of the
    // limit shows up here.
    for (int i = 0; i < WSFriends::maxFriends; ++i)
        f.befriend("friend-" + std::to_string(i));
    f.openPanel();
    ASSERT_EQ(f.panel().list.size(), 10u);
    // Each text has at least four characters, so the length rule can't be what refuses it.
    for (const char* text : {"Player", "abcd", "friend-0"}) {
        f.search(text);
        EXPECT_FALSE(f.panel().ws.isRunning) << text;
        ASSERT_TRUE(popupEngine::isOpen());
        EXPECT_EQ(f.popupText(), "maxfriendcount");
        popupEngine::hidePopup();
    }
    // One fewer, and the search goes out again.
    f.w.rt->pressButton(*part(f.rowAt(0), 3));
    f.settle();
    // Closes the popup of the removal; the later check that none is open then speaks for the
    // search alone.
    popupEngine::hidePopup();
    f.search("Player");
    EXPECT_TRUE(f.panel().ws.isRunning);
    f.settle();
    EXPECT_FALSE(popupEngine::isOpen());
    EXPECT_TRUE(partShown(f.rowAt(0), 2)) << "search results";
}

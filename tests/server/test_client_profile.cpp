// The multiplayer home's profile, avatar picker and name change against the real service.
#include "ServerClient.h"
#include "online/WSMain.h"
#include "online/WSUtility.h"
#include "online/charEngine.h"
#include "online/popupEngine.h"
#include "online/settingsEngine.h"
#include "run/utilityEngine.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"
#include "support/TinyHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

std::string label(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}, "text": {"value": ""}}})";
}
std::string image(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}, "image": {}}})";
}
std::string panel(const std::string& name, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}}, "children": [)" + children + "]}";
}

std::string homeScene() {
    std::string popup = panel(
        "PanelPopup", label("TextPopupTitle") + "," + label("TextPopupText") + "," +
                          panel("BottomLayer", panel("ButtonPopupCenter", label("TextButtonPopupCenter"))) +
                          "," + panel("ButtonClosePopup"));
    std::string home = panel("Loading") + "," + panel("GUsername", label("TextUsername")) + "," +
                       panel("GBadge", label("TextMyGamesCount")) + "," + panel("GPen") + "," +
                       image("UserChar") + "," + label("Bronze") + "," + label("Silver") + "," +
                       label("Gold") + "," + label("Allstar") + "," + label("Point") + "," +
                       label("Success") + "," + label("Played") + "," + image("EventButton");
    std::string picker = panel(
        "PanelNewChar",
        image("NewChar") + "," + R"({"name": "BtnNewChar", "components": {"rect": {}, "button": {}}})" + "," +
            label("BtnNewCharText") + "," + label("Page") + "," + label("Info") + "," + label("TotalPoint"));
    std::string settings = panel(
        "PanelSettings", R"({"name": "Field", "components": {"rect": {}, "input": {}}})" + std::string(",") +
                             label("SettingsTitle") + "," + label("SettingsButton") + "," + label("Notice"));
    return R"({"name": "UI", "components": {"canvas": {}}, "children": [)" + home + "," + picker + "," +
           settings + "," + popup + R"(]},
    {"name": "Sprites", "components": {"resCharSprites": {}}},
    {"name": "Popup", "components": {"popupEngine": {}}},
    {"name": "Home", "components": {"WSMain": {"panelWsLoading": "UI/Loading", "gUsername": "UI/GUsername",
        "gBadge": "UI/GBadge", "gPen": "UI/GPen", "imageUserChar": "UI/UserChar",
        "textUsername": "UI/GUsername/TextUsername", "textMyGamesCount": "UI/GBadge/TextMyGamesCount",
        "textBronzeCupCount": "UI/Bronze", "textSilverCupCount": "UI/Silver", "textGoldCupCount": "UI/Gold",
        "textAllstarCupCount": "UI/Allstar", "textStatsPoint": "UI/Point", "textStatsSuccess": "UI/Success",
        "textStatsPlayed": "UI/Played", "buttonEventGame": "UI/EventButton",
        "buttonEventSprite": ["event_off", "event_on"], "charSprites": "Sprites"}}},
    {"name": "Picker", "components": {"charEngine": {"panelNewChar": "UI/PanelNewChar", "panelWsLoading": "UI/Loading",
        "charSprites": "Sprites", "imageWsMainUserChar": "UI/UserChar", "imageNewChar": "UI/PanelNewChar/NewChar",
        "btnNewChar": "UI/PanelNewChar/BtnNewChar", "btnNewCharText": "UI/PanelNewChar/BtnNewCharText",
        "textPage": "UI/PanelNewChar/Page", "textInfo": "UI/PanelNewChar/Info",
        "textTotalPoint": "UI/PanelNewChar/TotalPoint"}}},
    {"name": "Settings", "components": {"settingsEngine": {"panelWsLoading": "UI/Loading",
        "panelSettings": "UI/PanelSettings", "settingsField": "UI/PanelSettings/Field",
        "settingsTitle": "UI/PanelSettings/SettingsTitle", "settingsButtonTitle": "UI/PanelSettings/SettingsButton",
        "settingsNoticeUsername": "UI/PanelSettings/Notice", "textUsername": "UI/GUsername/TextUsername",
        "gPen": "UI/GPen"}}})";
}

struct Home {
    qetest::TestWorld w{qetest::gameRegistry()};
    std::string uri;

    explicit Home(std::string base) : uri(std::move(base)) {
        for (int i = 0; i < 50; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "avatar_%02d.png", i);
            qetest::writeFile(w.content + "/pictures/Char/avatar", name, "");
        }
        WSUtility::uri() = uri;
        open();
    }
    void open() {
        qe::LoadResult r = w.load(homeScene());
        ASSERT_TRUE(r.ok) << r.error;
    }
    template <class T> T& get(const char* object) { return *w.obj(object)->get<T>(); }
    void settle() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            w.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while ((get<WSMain>("Home").ws.isRunning || get<charEngine>("Picker").ws.isRunning ||
                  get<settingsEngine>("Settings").ws.isRunning) &&
                 std::chrono::steady_clock::now() < end);
    }
    std::string text(const std::string& path) { return w.rt->findPath(path)->text->value; }
    std::string picture(const std::string& path) { return w.rt->findPath(path)->image->picture; }
    bool shown(const std::string& path) {
        qe::GameObject* o = w.rt->findPath(path);
        return o && o->activeInHierarchy();
    }
};

} // namespace

TEST(ClientProfile, SuccessText) {
    struct Case {
        int wins, played;
        const char* text;
    } cases[] = {{0, 0, "%0"}, {3, 0, "%0"}, {1, 3, "%33"}, {7, 9, "%77"}, {5, 5, "%100"}};
    for (const Case& c : cases)
        EXPECT_EQ(WSMain::getSuccessString(c.wins, c.played), c.text) << c.wins << "/" << c.played;
}

TEST(ClientProfile, FirstVisitWaitsLaterVisitsDrawTheCacheAtOnce) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    Home h(s.server.baseUrl());
    h.w.frames(1);
    EXPECT_TRUE(h.shown("UI/Loading")) << "a first visit waits for the profile";
    EXPECT_FALSE(h.shown("UI/GUsername"));
    h.settle();
    EXPECT_FALSE(h.shown("UI/Loading"));
    int id = WSMain::cache().userId;
    ASSERT_GT(id, 0);
    EXPECT_EQ(h.text("UI/GUsername/TextUsername"), "Player" + std::to_string(id));
    EXPECT_EQ(h.text("UI/Success"), "%0");
    EXPECT_TRUE(h.shown("UI/GPen")) << "the name was never changed";
    EXPECT_FALSE(h.shown("UI/GBadge"));
    EXPECT_EQ(h.picture("UI/UserChar"), "Char/avatar/avatar_00");
    EXPECT_EQ(h.picture("UI/EventButton"), WSMain::cache().hasEvent ? "event_on" : "event_off");

    h.open();
    h.w.frames(1);
    EXPECT_FALSE(h.shown("UI/Loading")) << "the cache is drawn at once";
    EXPECT_EQ(h.text("UI/GUsername/TextUsername"), "Player" + std::to_string(id));
    h.settle();
}

TEST(ClientProfile, TheAvatarPickerWrapsAndAChoiceReachesTheService) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    Home h(s.server.baseUrl());
    h.settle();
    charEngine& picker = h.get<charEngine>("Picker");
    picker.actionNewCharPanel(true);
    EXPECT_EQ(h.text("UI/PanelNewChar/Page"), "1/50");
    picker.navigation(-1);
    EXPECT_EQ(h.text("UI/PanelNewChar/Page"), "50/50");
    EXPECT_EQ(h.picture("UI/PanelNewChar/NewChar"), "Char/avatar/avatar_49");
    picker.navigation(1);
    picker.navigation(1);
    EXPECT_EQ(h.text("UI/PanelNewChar/Page"), "2/50");
    picker.navigation(-2);
    picker.actionNewChar();
    h.settle();
    EXPECT_EQ(WSMain::cache().userChar, 49);
    EXPECT_EQ(h.picture("UI/UserChar"), "Char/avatar/avatar_49");
    EXPECT_FALSE(h.shown("UI/PanelNewChar"));

    servertest::Client c;
    c.uuid = WSUtility::getUUID();
    EXPECT_EQ(servertest::call(s.port(), c, "wsMain", "")["data"]["userChar"], 49) << "stored by the service";
}

TEST(ClientProfile, ANameOfFifteenIsSentWholeAndATakenOneKeepsThePanelOpen) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    servertest::Client other;
    other.uuid = "someone-else";
    ASSERT_EQ(servertest::errCode(
                  servertest::call(s.port(), other, "wsSettings", "Taken", {{"nusername", "Taken"}})),
              "");
    Home h(s.server.baseUrl());
    h.settle();
    settingsEngine& settings = h.get<settingsEngine>("Settings");
    qe::TextInput& field = *h.w.rt->findPath("UI/PanelSettings/Field")->input;
    EXPECT_EQ(field.characterLimit, 15);

    settings.actionSettingsPanel(true);
    field.type("taken");
    settings.actionSave();
    h.settle();
    ASSERT_TRUE(popupEngine::isOpen()) << "the service refused a name another player has";
    EXPECT_TRUE(h.shown("UI/PanelPopup/ButtonClosePopup"));
    EXPECT_TRUE(h.shown("UI/PanelSettings")) << "the panel stays open with the typed name";
    EXPECT_EQ(field.text, "taken");
    popupEngine::current()->actionClose();

    field.setText("");
    field.type("Fifteen_Chars_X!"); // the sixteenth character cannot be typed
    EXPECT_EQ(field.text, "Fifteen_Chars_X");
    settings.actionSave();
    h.settle();
    EXPECT_FALSE(popupEngine::isOpen());
    EXPECT_EQ(h.text("UI/GUsername/TextUsername"), "Fifteen_Chars_X");
    EXPECT_FALSE(h.shown("UI/GPen"));
    EXPECT_FALSE(h.shown("UI/PanelSettings"));
    servertest::Client c;
    c.uuid = WSUtility::getUUID();
    EXPECT_EQ(servertest::call(s.port(), c, "wsMain", "")["data"]["username"], "Fifteen_Chars_X");
}

TEST(ClientProfile, TwoRetriesThenTheThirdFailureLeadsHome) {
    qetest::TinyServer down(qetest::TinyBehaviour::Refuse);
    Home h(down.url() + "/");
    utilityEngine::isMultiplayerMode() = true;
    WSMain& home = h.get<WSMain>("Home");
    for (int failure = 1; failure <= 3; ++failure) {
        h.settle();
        ASSERT_TRUE(popupEngine::isOpen()) << "failure " << failure;
        EXPECT_EQ(home.trycount, failure);
        EXPECT_FALSE(h.shown("UI/Loading"));
        popupEngine::current()->actionYes();
        if (failure < 3) {
            EXPECT_TRUE(home.ws.isRunning) << "the button sends it again";
        }
    }
    EXPECT_FALSE(utilityEngine::isMultiplayerMode())
        << "the third failure's button leaves the multiplayer section";
}

// The game's side of every online request: the common fields and key, the request cycle with its
// loading overlay and in-flight flag, and what the player sees for each way a reply can go wrong.
// Against the real service on a loopback port, and against a tiny server for the transport faults
// the service never makes.
#include "ServerClient.h"
#include "online/WSModels.h"
#include "online/WSRequester.h"
#include "online/WSUtility.h"
#include "online/popupEngine.h"
#include "platform/crypto/Md5.h"
#include "platform/device/Device.h"
#include "platform/ui/UiRefs.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"
#include "support/TinyHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A screen component with one operation, "wsMain", as the profile screen sends it.
class framingProbe : public qe::Behaviour {
public:
    WSRequester ws;
    qe::ObjRef loading;
    int replies = 0;   // bodies that reached the reply handler
    int accepted = 0;  // replies whose data were used
    int retries = 0;   // presses of the connection popup's button
    int updates = 0;   // presses of the update popup's button
    BaseMainModel last;

    static void describe(qe::Describer& d) { d.field("loading", &framingProbe::loading); }
    void start() override { ws.panelWsLoading = loading; }

    void request() {
        startRoutine(ws.send("wsMain", "", {}, [this](const std::string& body) { onMain(body); },
                             [this] { ++retries; }));
    }
    void onMain(const std::string& body) {
        ++replies;
        if (ws.accept(body, last, [this] { ++retries; }, [this] { ++updates; })) ++accepted;
    }
};

const qe::ClassRegistry& registry() {
    static const qe::ClassRegistry r =
        qetest::gameRegistryWith([](qe::ClassRegistry& reg) { reg.add<framingProbe>("framingProbe"); });
    return r;
}

std::string label(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}, "text": {"value": ""}}})";
}

// The popup's seven objects, the overlay and the probe.
const std::string screen = R"({"name": "UI", "components": {"canvas": {}}, "children": [
    {"name": "Loading", "components": {"rect": {}}},
    {"name": "PanelPopup", "components": {"rect": {}}, "children": [)" +
                           label("TextPopupTitle") + "," + label("TextPopupText") +
                           R"(, {"name": "BottomLayer", "components": {"rect": {}}, "children": [
            {"name": "ButtonPopupCenter", "components": {"rect": {}}, "children": [)" +
                           label("TextButtonPopupCenter") + R"(]}]},
        {"name": "ButtonClosePopup", "components": {"rect": {}}}]},
    {"name": "Popup", "components": {"popupEngine": {}}},
    {"name": "Probe", "components": {"framingProbe": {"loading": "UI/Loading"}}}]})";

struct Screen {
    qetest::TestWorld w{registry()};
    framingProbe* probe = nullptr;

    explicit Screen(const std::string& uri) {
        qe::LoadResult r = w.load(screen);
        EXPECT_TRUE(r.ok) << r.error;
        probe = w.obj("Probe")->get<framingProbe>();
        WSUtility::uri() = uri;
        w.frames(1);
    }
    // Frames until no request is in flight (at most `seconds` of wall time).
    void settle(double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            w.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (probe->ws.isRunning && std::chrono::steady_clock::now() < end);
        w.frames(1);
    }
    std::string text(const std::string& name) { return w.obj(name) ? w.obj(name)->text->value : "(hidden)"; }
    bool shown(const std::string& path) {
        qe::GameObject* o = w.rt->findPath(path);
        return o && o->activeInHierarchy();
    }
};

} // namespace

TEST(ClientFraming, CommonFieldsInOrderAndTheKey) {
    qetest::TestWorld w(registry());
    std::string uuid = WSUtility::getUUID();
    EXPECT_EQ(uuid, qe::deviceId(w.rt->config.dataDir)) << "the device id of this world's data folder";
    qe::FormFields f = WSUtility::form("wsEventGameEnd", "12345", {{"gameType", "13"}, {"id", "12"}});
    std::vector<std::string> names;
    for (const auto& [n, v] : f)
        names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"uuid", "mobile", "lang", "country", "version", "key", "gameType",
                                               "id"}));
    EXPECT_EQ(f[1].second, "AND");
    EXPECT_EQ(f[2].second, "English");
    EXPECT_EQ(f[5].second, qe::md5Hex(uuid + QUINDLE_WS_SECRET + "12345" + "wsEventGameEnd"));
    // Empty material: device id, secret and operation name alone.
    EXPECT_EQ(WSUtility::getKey("", "wsMain"), qe::md5Hex(uuid + QUINDLE_WS_SECRET + "wsMain"));
}

TEST(ClientFraming, TheRealServiceAnswersAndAPressTwiceSendsOnce) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    Screen sc(s.server.baseUrl());
    sc.probe->request();
    EXPECT_TRUE(sc.shown("UI/Loading")) << "the overlay covers the screen while the request is in flight";
    sc.probe->request(); // dropped: one is in flight
    sc.settle();
    EXPECT_EQ(sc.probe->replies, 1);
    ASSERT_EQ(sc.probe->accepted, 1);
    EXPECT_FALSE(sc.shown("UI/Loading"));
    EXPECT_FALSE(popupEngine::isOpen());
    EXPECT_GT(sc.probe->last.data.id, 0);
    EXPECT_EQ(sc.probe->last.data.username.value_or(""), "Player" + std::to_string(sc.probe->last.data.id));
}

TEST(ClientFraming, AnOutdatedClientGetsTheUpdatePopup) {
    servertest::RunningServer s;
    s.config.minVersion = "999.0";
    ASSERT_TRUE(s.start()) << s.error;
    Screen sc(s.server.baseUrl());
    sc.probe->request();
    sc.settle();
    EXPECT_EQ(sc.probe->accepted, 0);
    ASSERT_TRUE(popupEngine::isOpen());
    EXPECT_FALSE(sc.shown("UI/PanelPopup/ButtonClosePopup")) << "no way around the update";
    EXPECT_TRUE(sc.shown("UI/PanelPopup/BottomLayer"));
    popupEngine::current()->actionYes();
    EXPECT_EQ(sc.probe->updates, 1);
    EXPECT_FALSE(popupEngine::isOpen());
}

// Every way a transfer or a body can go wrong ends the same for the player: no overlay left, no
// data used, a popup; a server's refusal shows its own texts with a close button.
TEST(ClientFraming, EachBadReplyEndsInAPopupAndNeverLeavesTheOverlay) {
    using qetest::TinyBehaviour;
    struct Case {
        const char* name;
        TinyBehaviour behaviour;
        int status;
        const char* body;
        bool connectionError; // else the server's own popup
        const char* shownText;
    };
    const Case cases[] = {
        {"error with an empty message", TinyBehaviour::Reply, 200,
         R"({"data": null, "error": {"title": "T", "message": "", "btnText": ""}})", false, ""},
        {"error with texts", TinyBehaviour::Reply, 200,
         R"({"data": null, "error": {"title": "T", "message": "Nope", "errCode": "name_taken"}})", false, "Nope"},
        {"HTTP 500 with a JSON body", TinyBehaviour::Reply, 500, R"({"data": {"id": 5}, "error": null})", true,
         "errorinternet"},
        {"HTTP 429", TinyBehaviour::Reply, 429, "slow down", true, "errorinternet"},
        {"not JSON", TinyBehaviour::Reply, 200, "<html>proxy error</html>", true, "errorinternet"},
        {"a member of the wrong type", TinyBehaviour::Reply, 200, R"({"data": {"id": "five"}, "error": null})", true,
         "errorinternet"},
        {"a message of the wrong type", TinyBehaviour::Reply, 200, R"({"data": null, "error": {"message": 5}})", true,
         "errorinternet"},
        {"connection refused", TinyBehaviour::Refuse, 200, "", true, "errorinternet"},
        {"a server that never answers", TinyBehaviour::Silent, 200, "", true, "errorinternet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qetest::TinyServer server(c.behaviour, c.status, c.body);
        Screen sc(server.url() + "/");
        sc.w.rt->http = std::make_unique<qe::HttpClient>(qe::HttpTimeouts{2, 1, 1, 3});
        sc.probe->request();
        sc.settle(15);
        EXPECT_FALSE(sc.probe->ws.isRunning);
        EXPECT_EQ(sc.probe->accepted, 0);
        EXPECT_FALSE(sc.shown("UI/Loading"));
        ASSERT_TRUE(popupEngine::isOpen());
        EXPECT_EQ(sc.text("TextPopupText"), c.shownText);
        EXPECT_EQ(sc.shown("UI/PanelPopup/ButtonClosePopup"), !c.connectionError);
        if (c.connectionError) {
            EXPECT_EQ(sc.text("TextButtonPopupCenter"), "tryagain");
            popupEngine::current()->actionYes();
            EXPECT_EQ(sc.probe->retries, 1) << "the button sends the request again";
        } else {
            EXPECT_EQ(sc.shown("UI/PanelPopup/BottomLayer"), false) << "no button text: no button bar";
            popupEngine::current()->actionClose();
            EXPECT_EQ(sc.probe->retries, 0);
        }
        EXPECT_FALSE(popupEngine::isOpen());
    }
}

TEST(ClientFraming, TwoPopupsInARowRunOnlyTheSecondsAction) {
    servertest::RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    Screen sc(s.server.baseUrl());
    int first = 0, second = 0;
    popupEngine::newGameOpenedMessage("one", [&] { ++first; });
    EXPECT_EQ(sc.text("TextButtonPopupCenter"), "mygames");
    popupEngine::newGameOpenedMessage("two", [&] { ++second; });
    EXPECT_EQ(sc.text("TextPopupText"), "two");
    popupEngine::current()->actionYes();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    popupEngine::newGameOpenedMessage("three", nullptr);
    EXPECT_EQ(sc.text("TextButtonPopupCenter"), "ok");
}

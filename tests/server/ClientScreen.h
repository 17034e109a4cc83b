#pragma once
// What the online screens' tests share: scene objects written inline, the popup's seven objects, and
// a world that loads a screen, runs frames until its requests have ended, and reads what is shown.
#include "ServerClient.h"
#include "online/WSUtility.h"
#include "online/popupEngine.h"
#include "server/Service.h"
#include "server/store/Matches.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace clienttest {

inline std::string label(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}, "text": {"value": ""}}})";
}
inline std::string image(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}, "image": {}}})";
}
inline std::string button(const std::string& name, const std::string& children = "") {
    return R"({"name": ")" + name +
           R"(", "components": {"rect": {}, "button": {}, "image": {}}, "children": [)" + children + "]}";
}
inline std::string input(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}, "input": {}}})";
}
inline std::string panel(const std::string& name, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": {"rect": {}}, "children": [)" + children + "]}";
}
// A row template 40 high.
inline std::string row(const std::string& name, const std::string& children) {
    return R"({"name": ")" + name + R"(", "components": {"rect": {"size": [300, 40]}}, "children": [)" +
           children + "]}";
}

inline std::string popupObjects() {
    return panel("PanelPopup",
                 label("TextPopupTitle") + "," + label("TextPopupText") + "," +
                     panel("BottomLayer", panel("ButtonPopupCenter", label("TextButtonPopupCenter"))) + "," +
                     panel("ButtonClosePopup"));
}

// A scene of one canvas "UI" holding `ui` and the popup, and beside it the objects in `rest`: the
// avatar pictures ("Sprites"), the popup component and the screen's components.
inline std::string screenScene(const std::string& ui, const std::string& rest) {
    return R"({"name": "UI", "components": {"canvas": {}}, "children": [)" + ui + "," + popupObjects() +
           R"(]},
    {"name": "Sprites", "components": {"resCharSprites": {}}},
    {"name": "Popup", "components": {"popupEngine": {}}},)" +
           rest;
}

struct Screen {
    qetest::TestWorld w{qetest::gameRegistry()};

    explicit Screen(const std::string& uri) {
        for (int i = 0; i < 50; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "avatar_%02d.png", i);
            qetest::writeFile(w.content + "/pictures/Char/avatar", name, "");
        }
        WSUtility::uri() = uri;
    }
    void open(const std::string& scene) {
        qe::LoadResult r = w.load(scene);
        ASSERT_TRUE(r.ok) << r.error;
    }
    // Frames until no transfer has been in flight for a few frames in a row (a reply may send the
    // next request), at most ten seconds of wall time.
    void settle() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int quiet = 0;
        while (quiet < 3 && std::chrono::steady_clock::now() < end) {
            w.frames(1);
            quiet = w.rt->http->pending() == 0 ? quiet + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // A scene file standing in for build index `index`, so a route to it can be seen.
    void stubScene(int index) {
        std::string path = qetest::writeFile(w.content + "/scenes", "stub_" + std::to_string(index) + ".json",
                                             R"({"format": 1, "objects": []})");
        w.rt->setBuildEntry(index, path);
    }
    template <class T> T& get(const char* object) { return *w.obj(object)->get<T>(); }
    qe::GameObject* at(const std::string& path) { return w.rt->findPath(path); }
    std::string text(const std::string& path) {
        qe::GameObject* o = at(path);
        return o && o->text ? o->text->value : "(none)";
    }
    std::string picture(const std::string& path) {
        qe::GameObject* o = at(path);
        return o && o->image ? o->image->picture : "(none)";
    }
    bool shown(const std::string& path) {
        qe::GameObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    std::string popupText() { return text("UI/PanelPopup/TextPopupText"); }
    std::string popupButton() {
        return text("UI/PanelPopup/BottomLayer/ButtonPopupCenter/TextButtonPopupCenter");
    }
    bool popupCloses() { return shown("UI/PanelPopup/ButtonClosePopup"); }
    bool popupHasButton() { return shown("UI/PanelPopup/BottomLayer"); }
};

// A statement on the service's database, as the operations that the test skips would leave it.
inline void serviceExec(servertest::RunningServer& s, const char* sql,
                        std::initializer_list<server::db::Value> params) {
    EXPECT_EQ(s.server.service()->db->transact(server::db::Mode::write,
                                               [&](server::db::Tx& tx) { return tx.exec(sql, params); }),
              server::db::Outcome::committed)
        << sql;
}

// A match of `gameType` with both players in it (seat 1 first), written through the service's store.
inline long long seedMatch(servertest::RunningServer& s, int gameType, long long seat1, long long seat2) {
    long long id = 0;
    s.server.service()->db->transact(server::db::Mode::write, [&](server::db::Tx& tx) {
        server::NewMatch m;
        m.gameType = gameType;
        m.scenes = "3-1-4";
        m.now = server::db::nowSeconds();
        m.timeLimitSeconds = 3600;
        m.players = {seat1, seat2};
        id = server::createMatch(tx, m);
        return id != 0;
    });
    return id;
}

inline servertest::Client device(const std::string& uuid) {
    servertest::Client c;
    c.uuid = uuid;
    return c;
}
// The game's own device, as the service knows it.
inline servertest::Client gameDevice() {
    return device(WSUtility::getUUID());
}
inline long long idOf(servertest::RunningServer& s, const servertest::Client& c) {
    return servertest::call(s.port(), c, "wsMain", "")["data"].value("id", 0LL);
}
inline std::string nameOf(servertest::RunningServer& s, const servertest::Client& c) {
    return servertest::call(s.port(), c, "wsMain", "")["data"].value("username", std::string());
}

// Child i of a row as shown.
inline qe::GameObject* part(qe::GameObject* row, size_t i) {
    return row && i < row->children.size() ? row->children[i].get() : nullptr;
}
inline std::string partText(qe::GameObject* row, size_t i) {
    qe::GameObject* o = part(row, i);
    return o && o->text ? o->text->value : "(none)";
}
inline std::string partPicture(qe::GameObject* row, size_t i) {
    qe::GameObject* o = part(row, i);
    return o && o->image ? o->image->picture : "(none)";
}
inline bool partShown(qe::GameObject* row, size_t i) {
    qe::GameObject* o = part(row, i);
    return o && o->activeInHierarchy();
}

} // namespace clienttest

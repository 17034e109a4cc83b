#pragma once
// The shipped splash, main menu and winner screen on a headless runtime: the real content folder,
// a fresh data folder, and launches that start a new program run on the same data (a new runtime,
// so a new game session). The multiplayer home and the ninety game scenes are stubs.
#include "i18n/LanguageWorld.h"
#include "menus/mainEngine.h"
#include "practice/practiceEngine.h"
#include "run/RunSupport.h"
#include "run/navigationEngine.h"
#include "services/LocalConsent.h"
#include "services/ServiceWorld.h"
#include "support/TestWorld.h"

#include "platform/headless/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace menutest {

inline std::string stubScene() {
    return std::string(QUINDLE_TEST_FIXTURES) + "/scenes/menus_stub.json";
}

struct MenuWorld {
    std::string dir = qetest::tempDir("menus");
    qe::RuntimeConfig config;
    std::unique_ptr<qe::Runtime> rt;
    std::unique_ptr<qe::HeadlessRunner> run;
    std::vector<int> loaded;             // build indexes loaded in the current program run
    std::string multiHome = stubScene(); // the scene file behind build index 3; empty: none in the build
    langtest::DeviceLanguage device{"en_US.UTF-8"};

    MenuWorld() {
        ::setenv("QUINDLE_NO_OPEN_URL", "1", 1);
        config.contentDir = QUINDLE_SOURCE_CONTENT;
        config.dataDir = dir + "/data";
        config.seed = 7;
        config.registry = &qetest::gameRegistry();
        // The consent dialog and the games-service sign-in are answered already; both draw over the
        // menu and would take the presses meant for it.
        start();
        rt->settings->setInt(LocalConsent::answerKey, LocalConsent::Agreed);
        rt->settings->setInt("DIZUZAVIRUROVI1", 1);
        rt->settings->flush();
    }
    ~MenuWorld() {
        run.reset();
        rt.reset();
        ::unsetenv("QUINDLE_NO_OPEN_URL");
        std::filesystem::remove_all(dir);
    }

    // A new program run on the same data folder, not yet in any scene.
    void start() {
        run.reset();
        rt.reset();
        rt = std::make_unique<qe::Runtime>(config);
        run = std::make_unique<qe::HeadlessRunner>(*rt);
        if (!multiHome.empty())
            rt->setBuildEntry(navigationEngine::sceneMultiHome, multiHome);
        else
            rt->buildList.erase(navigationEngine::sceneMultiHome); // the shipped content has one

        for (int scene = 7; scene <= 96; ++scene)
            rt->setBuildEntry(scene, stubScene());
        loaded.clear();
        rt->onSceneLoaded = [this](int index) { loaded.push_back(index); };
    }

    // The program is started as a player starts it: the splash, then the screen it opens. Returns
    // the build index of that screen (0 if the splash never left).
    int launch() {
        start();
        EXPECT_TRUE(rt->loadSceneNow(navigationEngine::sceneSplash).ok) << rt->lastLoad.error;
        for (int i = 0; i < 600 && rt->sceneIndex == navigationEngine::sceneSplash; ++i)
            run->frame();
        run->frame(); // the new screen starts
        return rt->sceneIndex;
    }

    // The program ends: what it did not save yet is saved, as the front end does at exit.
    void quit() {
        rt->settings->flush();
        run.reset();
        rt.reset();
    }

    // Presses the active button of that name through the pointer, as a player would.
    void press(const std::string& name) {
        qe::GameObject* o = rt->find(name);
        ASSERT_NE(o, nullptr) << "no active object " << name;
        ASSERT_NE(o->button, nullptr) << name << " is no button";
        run->pressButton(*o);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            run->frame();
    }

    bool shown(const std::string& path) {
        qe::GameObject* o = rt->findPath(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        qe::GameObject* o = rt->findPath(path);
        return o && o->text ? o->text->value : "<no text at " + path + ">";
    }
    int stored(const std::string& key, int def = -1) { return rt->settings->getInt(key, def); }
    std::string storedText(const std::string& key) { return rt->settings->getString(key, "<none>"); }
    // Writes settings before a launch, as a player's earlier runs would have left them.
    void preset(const std::function<void(qe::SettingsStore&)>& fill) {
        if (!rt) start();
        fill(*rt->settings);
        rt->settings->flush();
    }

    int played(const std::string& clip) {
        int n = 0;
        for (auto& p : rt->audio.played)
            n += p.name == clip;
        return n;
    }
    std::vector<std::string> analytics() {
        std::vector<std::string> out;
        for (auto& a : rt->analytics)
            out.push_back(a.name);
        return out;
    }
    static int logCount(const std::string& line) {
        int n = 0;
        for (auto& l : qe::logLines())
            n += l == line;
        return n;
    }
    static int logContaining(const std::string& part) {
        int n = 0;
        for (auto& l : qe::logLines())
            n += l.find(part) != std::string::npos;
        return n;
    }
};

} // namespace menutest

#pragma once
// A test world for the platform services: the game's registry, every service static back at its
// program-start value, and restarts that keep the data directory (a new program run).
#include "services/LocalAdNetwork.h"
#include "services/LocalGamesService.h"
#include "services/ServiceHost.h"
#include "services/adGDPR.h"
#include "services/adManager.h"
#include "services/leaderboardManager.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <memory>
#include <string>

namespace svtest {

struct ServiceWorld : qetest::TestWorld {
    ServiceWorld() : qetest::TestWorld(qetest::gameRegistry()) { qe::clearLog(); }

    // Quits and starts the program again on the same data directory.
    void restart() {
        qe::RuntimeConfig c = rt->config;
        run.reset();
        rt.reset();
        rt = std::make_unique<qe::Runtime>(c);
        run = std::make_unique<qe::HeadlessRunner>(*rt);
    }

    void setSwitch(const char* key, int value) { rt->settings->setInt(key, value); }

    ServiceHost& host() { return *ServiceHost::get(); }
    LocalAdNetwork& ads() { return host().ads(); }
    LocalGamesService& games() { return host().games(); }

    // An active object of the service canvas, or null.
    qe::GameObject* overlay(const std::string& name) { return rt->find(name); }
    void press(const std::string& name) {
        qe::GameObject* o = rt->find(name);
        ASSERT_NE(o, nullptr) << "no button " << name;
        run->pressButton(*o);
    }
    std::string path(const std::string& file) const { return rt->config.dataDir + "/" + file; }
};

inline int logCount(const std::string& line) {
    const auto& l = qe::logLines();
    return static_cast<int>(std::count(l.begin(), l.end(), line));
}

inline bool logHas(const std::string& part) {
    for (const auto& l : qe::logLines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

} // namespace svtest

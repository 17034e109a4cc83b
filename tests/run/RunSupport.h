#pragma once
// A world holding the run manager, on a game session of its own, and every build index served by an
// empty scene so routes really load.
#include "run/utilityEngine.h"
#include "scene/gameEndEngine.h"
#include "scene/multiEndEngine.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace runtest {

struct RunWorld {
    qetest::TestWorld w;
    utilityEngine* run = nullptr;
    std::vector<int> loaded; // build indexes loaded, in order

    explicit RunWorld(std::uint64_t seed = 1) : w(qetest::gameRegistry(), "", seed) {
        std::string empty =
            qetest::writeFile(w.content + "/scenes", "empty.json", R"({"format": 1, "objects": []})");
        for (int i = 0; i <= 98; ++i)
            w.rt->setBuildEntry(i, empty);
        EXPECT_TRUE(w.load(R"({"name": "Run", "components": {"utilityEngine": {}}})").ok);
        run = utilityEngine::Instance();
        EXPECT_NE(run, nullptr);
        w.rt->onSceneLoaded = [this](int index) { loaded.push_back(index); };
    }

    // Runs the frame that carries out a pending load; the scene that is loaded afterwards.
    int settle() {
        w.frames(1);
        return w.rt->sceneIndex;
    }
};

} // namespace runtest

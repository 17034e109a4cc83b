#pragma once
// The basket stall fixture built on the shipped game scene template (content/templates), on the
// same survivors and run set-up as the other game scene tests.
#include "GameSceneWorld.h"

#include <filesystem>
#include <string>

namespace scenetest {

// A swipe straight up that drops the stall's ball through its hoop.
inline constexpr float kScoringSwipe = 875;

struct TemplateWorld : GameSceneWorld {
    std::string scene = w.content + "/scenes/template_basket.json";

    explicit TemplateWorld(bool withPictures = false) {
        namespace fs = std::filesystem;
        const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(std::string(QUINDLE_SOURCE_CONTENT) + "/templates", w.content + "/templates", opts);
        if (withPictures)
            fs::copy(std::string(QUINDLE_SOURCE_CONTENT) + "/pictures", w.content + "/pictures", opts);
        w.rt->settings->setInt("DEV_AD_NOFILL", 1); // no interstitial over the end panels
    }

    // Builds a one-game run of the mode and loads the stall; it starts in the next frame. The game's
    // build index leads back to the stall, so "play again" reloads it.
    void enterStall(Mode mode, int competitionTarget = 16, int competitionTurn = 0) {
        buildRun(mode, competitionTarget, competitionTurn);
        w.rt->setBuildEntry(run->getCurrentGame().gameSceneNumber, scene);
        qe::LoadResult r = w.rt->loadSceneFileNow(scene);
        ASSERT_TRUE(r.ok) << r.error;
    }

    bool press(const std::string& path) {
        qe::GameObject* b = at(path);
        if (!b || !b->activeInHierarchy() || !b->button) return false;
        return w.run->pressButton(*b);
    }
    // Throws one ball through the hoop; false if it did not score within a few seconds.
    bool scoreOnce() {
        int before = scoreBoardEngine::score();
        if (!untilReady(10)) return false;
        swipe(0, kScoringSwipe);
        return runUntil([before] { return scoreBoardEngine::score() == before + 1; }, 6);
    }
};

} // namespace scenetest

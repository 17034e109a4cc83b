#include "props/reloadEngineTenis.h"

#include "platform/core/Runtime.h"
#include "props/pointRules.h"
#include "scene/scoreBoardEngine.h"

#include <functional>
#include <string>

void reloadEngineTenis::removeAll() {
    reloadEngineSingle::removeAll();
    removeAllTenisball();
}

void reloadEngineTenis::removeAllTenisball() {
    // The throw controller names each new ball after the shot count, so this is the one in hand.
    const std::string ready =
        std::string(props::ballPrefix) + std::to_string(scoreBoardEngine::shootedCount());
    qe::Runtime& rt = runtime();
    std::function<void(qe::GameObject&)> visit = [&](qe::GameObject& obj) {
        if (!obj.activeSelf() || obj.removed()) return; // inactive objects are not searched, nor below them
        if (props::isBall(obj.name) && obj.name != ready) rt.destroy(&obj);
        for (auto& child : obj.children)
            visit(*child);
    };
    for (auto& root : rt.roots())
        visit(*root);
}

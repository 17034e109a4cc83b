#include "menus/levelsEngine.h"

#include "i18n/gameTexts.h"
#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/UiRefs.h"
#include "run/GameCatalogue.h"
#include "run/utilityEngine.h"
#include "scene/gameEndEngine.h"
#include "scene/soundsEngine.h"

void levelsEngine::describe(qe::Describer& d) {
    d.field("panelLevels", &levelsEngine::panelLevels);
    d.field("levels", &levelsEngine::levels);
    d.field("currentLevel", &levelsEngine::currentLevel);
    d.field("textGameName", &levelsEngine::textGameName);
    d.field("textGameGoal", &levelsEngine::textGameGoal);
}

void levelsEngine::start() {
    if (utilityEngine::enjoyMode()) {
        // Practice, match and event games take input after their own delays.
        gameEndEngine::paused() = false;
        removePanel();
        return;
    }
    utilityEngine* run = utilityEngine::Instance();
    const kavoGame game = run ? run->getCurrentGame() : kavoGame{};
    const int index = catalogueIndexOf(game.gameSceneNumber);
    qe::setText(textGameName, gameTexts::name(index));
    qe::setText(textGameGoal, gameTexts::goal(index));
    startRoutine(levelsAnimation(game.rank));
}

qe::Routine levelsEngine::levelsAnimation(int rank) {
    qe::logLine("SS! levelsAnimation");
    gameEndEngine::paused() = true;
    if (qe::GameObject* p = panelLevels.get()) p->setActive(true);

    // The rung is a scene object: held by reference and looked up again after each wait.
    qe::ObjRef rung;
    if (rank >= 0 && rank < static_cast<int>(levels.size())) rung = levels[rank];
    if (!rung || !rung->image) {
        qe::logLine("SS! levelsAnimation: no rung picture for turn " + qe::formatInt(rank));
        rung = nullptr;
    }
    const std::string own = rung ? rung->image->picture : std::string();
    // Without a rung the ladder keeps its length, so input still waits as long as the throw
    // controller does.
    auto paint = [&rung](const std::string& picture) {
        if (qe::GameObject* r = rung.get(); r && r->image) r->image->picture = picture;
    };
    for (int i = 0; i < blinks; ++i) {
        paint(own);
        co_await qe::wait(blinkSeconds);
        paint(currentLevel);
        co_await qe::wait(blinkSeconds);
    }
    if (soundsEngine* s = soundsEngine::Instance()) s->PlaySound(Sound::level);
    co_await qe::wait(holdSeconds);

    gameEndEngine::paused() = false;
    removePanel();
}

void levelsEngine::removePanel() {
    if (qe::GameObject* p = panelLevels.get()) runtime().destroy(p);
}

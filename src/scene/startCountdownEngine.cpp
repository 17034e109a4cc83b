/*
 * Runs the timed picture sequence before a multiplayer or event game as one routine. It holds the
 * shared pause flag from the start until the whistle, which keeps playEngine from taking swipes,
 * then removes the panel.
 */
#include "scene/startCountdownEngine.h"

#include "platform/core/Runtime.h"
#include "platform/ui/UiRefs.h"
#include "run/utilityEngine.h"
#include "scene/gameEndEngine.h"
#include "scene/soundsEngine.h"

using qe::show;

namespace {

void play(Sound sound) {
    if (soundsEngine* s = soundsEngine::Instance()) s->PlaySound(sound);
}

} // namespace

void startCountdownEngine::describe(qe::Describer& d) {
    d.field("panelCountdown", &startCountdownEngine::panelCountdown);
    d.field("buttonPlay", &startCountdownEngine::buttonPlay);
    d.field("buttonPause", &startCountdownEngine::buttonPause);
    d.field("images", &startCountdownEngine::images);
}

void startCountdownEngine::start() {
    if (utilityEngine::isMultiplayerMode()) {
        show(buttonPlay, false);
        show(buttonPause, false);
        startRoutine(countdown());
    } else {
        runtime().destroy(panelCountdown.get());
    }
}

qe::Routine startCountdownEngine::countdown() {
    // Set before the first wait, so no swipe gets through while the panel is coming up.
    gameEndEngine::paused() = true;
    show(panelCountdown, true);
    hideImages();
    co_await qe::wait(leadSeconds);
    // With three pictures the whistle comes after 1 + 3 × 1.5 = 5.5 s and the panel goes at 6 s,
    // the same length as playEngine::competitionDelay. Changing the picture count or a wait shifts
    // that match.
    for (const qe::ObjRef& picture : images) {
        // Clears the previous picture, so the gap before the next one is empty.
        hideImages();
        co_await qe::wait(gapSeconds);
        show(picture, true);
        play(Sound::menu);
        co_await qe::wait(pictureSeconds);
    }
    play(Sound::whistle);
    gameEndEngine::paused() = false;
    co_await qe::wait(tailSeconds);
    runtime().destroy(panelCountdown.get());
}

void startCountdownEngine::hideImages() {
    for (const qe::ObjRef& picture : images)
        show(picture, false);
}

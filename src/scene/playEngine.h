#pragma once
// The throw controller of every game scene. It makes the thrown object ready at the start point,
// turns one upward swipe into an impulse on it, counts the shot, and two seconds later makes the
// next object ready. Scoring and clean-up belong to the scene's props.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "scene/GAME_STATUS.h"
#include "scene/Sound.h"
#include "scene/ThrowStyle.h"
#include "session/GameSession.h"

class playEngine : public qe::Behaviour {
public:
    // A swipe must be longer than this, and its upward part longer than minY, in pixels.
    static constexpr float minMagnitude = 50.0f;
    static constexpr float minY = 100.0f;
    // Cap of the sideways part, to the right only.
    static constexpr float maxX = 500.0f;
    static constexpr float basketMaxY = 600.0f;
    static constexpr float reloadSeconds = 2.0f;
    static constexpr float competitionDelay = 6.0f; // the level ladder or the countdown plays first
    static constexpr float practiceDelay = 2.0f;

    // Editor-set.
    qe::TemplateRef ballTemplate; // what is thrown; a fresh copy per shot
    qe::ObjRef startPosition;     // where each new object waits
    Sound throwSound = Sound::none;
    bool shootRotate = false; // spin each throw
    bool noSide = false;      // halves the sideways factor of normal, basket and pinpon
    ThrowStyle throwing = ThrowStyle::normal;
    qe::Vec3 ballStartVector; // Euler degrees applied to each new object, about its own axes

    // Controller state.
    qe::ObjRef ball; // the object made ready for the next shot, or the one just thrown
    GAME_STATUS gameStatus = GAME_STATUS::START;
    bool canTouch = true; // false from a recorded press to its release; a release alone throws nothing
    qe::Vec3 touchStartPosition;
    float maxY = 1000.0f;

    // Make a new object ready at the next physics step. Shared by every controller; a scene has one.
    static bool& allowAgainShoot() { return GameSession::current().allowAgainShoot; }

    static void describe(qe::Describer& d);

    // The impulse for a clamped swipe (x, y) in pixels.
    static qe::Vec3 launchVector(ThrowStyle style, float x, float y, bool noSide);
    // The wait before the first object: long enough for the ladder or countdown in front of it.
    static float startDelay();

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onFocusChanged(bool focused) override;

    void readyStep();
    void evaluateSwipe(qe::Vec3 releasePosition);
    void throwBall(qe::Vec3 swipe);
    // Drops a press still held, so its release throws nothing.
    void forgetSwipe();

private:
    qe::Routine startSequence();
};

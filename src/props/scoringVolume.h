#pragma once
// What every scoring volume does: it gives one point per name and keeps the names on scoredName,
// either when an object enters (ScoreOn::entry) or while it lies still inside (ScoreOn::rest, the
// rules of restRule: the point is taken back when the object leaves). Scoring on entry, everything
// that enters goes removeDelay later, scored or not; scoring at rest, what lies still goes then,
// if clearsResting().
//
// A subclass picks the mode and the delay, may keep new names out (mayScore, refused) and adds
// its own effects after each new point (afterPoint): the point's sound on entry, a counter, a basket
// that goes, a cover that closes.
#include "platform/core/Behaviour.h"
#include "props/nameList.h"
#include "scene/Sound.h"

#include <string>

class scoringVolume : public qe::Behaviour {
public:
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;
    void onTriggerStay(qe::GameObject& other) override;
    void onTriggerExit(qe::GameObject& other) override;

    bool isAgain(const std::string& name) const { return scoredName.isAgain(name); }

protected:
    enum class ScoreOn { entry, rest };

    scoringVolume(ScoreOn scoreOn, float removeDelay) : scoreOn(scoreOn), removeDelay(removeDelay) {}

    ScoreOn scoreOn;
    float removeDelay; // seconds
    props::nameList scoredName;

    // Scoring on entry: whether a name that has not scored here may score now (a name that has is
    // never asked and stays silent); refused() follows a no.
    virtual bool mayScore(const std::string& /*name*/) const { return true; }
    virtual void refused() {}
    // After every new point; on entry the point is silent until this plays its sound, at rest the
    // valid sound has played. `other` is what scored, null when a scene action gave the point by
    // name.
    virtual void afterPoint(qe::GameObject* /*other*/) {}

    // Scoring at rest, also for the scene actions that name the object. A point taken back plays
    // takeBackSound() and then runs takenBack(); clearsResting() decides whether a resting object
    // goes removeDelay later.
    void scoreResting(const std::string& name, qe::GameObject* other);
    void takeBackResting(const std::string& name);
    virtual Sound takeBackSound() const { return Sound::none; }
    virtual void takenBack() {}
    virtual bool clearsResting() const { return true; }
};

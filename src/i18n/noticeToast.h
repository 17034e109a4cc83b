#pragma once
// Shows the failures a player must know about (Runtime::notices: a save that failed, settings put
// aside, a language that did not load) one at a time in a strip at the top of the screen, in the
// player's language, for kShowSeconds real seconds each. The strip takes no presses, so it never
// stands between the player and the game. It lives on a surviving canvas above every scene and the
// service overlays, made in code on the first notice (the language manager hands them over).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "platform/log/Notice.h"

#include <deque>
#include <string>
#include <vector>

class noticeToast : public qe::Behaviour {
public:
    static constexpr int sortOrder = 1100;
    static constexpr const char* objectName = "QuindleNotices";
    static constexpr double kShowSeconds = 6.0;

    // The strip of the live runtime, made on first use; null without a runtime.
    static noticeToast* get();

    static void describe(qe::Describer&) {}
    void update() override;

    // Queued behind what is showing.
    void show(const std::vector<qe::PlayerNotice>& notices);
    // The text a notice is shown with: its dictionary text, or the English line when there is none.
    static std::string textOf(const qe::PlayerNotice& notice);

    std::deque<qe::PlayerNotice> queue;
    double shownUntil = -1; // real seconds (Runtime::unscaledTime); a paused game still counts down
    qe::ObjRef strip;
    qe::ObjRef label;

private:
    void build();
    void next();
};

/*
 * Draws two teams' scores as a split bar and tints the winners title. The title's original colour
 * is remembered before the first tint, and setUI then reads the current event to fill the bar or
 * hide it. The remembered colour is what the title returns to when neither team has won.
 */
#include "online/eventFlagRatio.h"

#include "online/EventUi.h"
#include "online/WSEvent.h"
#include "platform/ui/UiRefs.h"

void eventFlagRatio::describe(qe::Describer& d) {
    d.field("gFlag", &eventFlagRatio::gFlag);
    d.field("imageFlag2", &eventFlagRatio::imageFlag2);
    d.field("textFlag1", &eventFlagRatio::textFlag1);
    d.field("textFlag2", &eventFlagRatio::textFlag2);
    d.field("textWinner", &eventFlagRatio::textWinner);
}

void eventFlagRatio::start() {
    remember();
}

// The first call alone records the colour; a later one could pick up a team's tint instead of the
// original.
void eventFlagRatio::remember() {
    if (remembered) return;
    remembered = true;
    tempWinnerColor = eventui::colorOf(textWinner);
}

float eventFlagRatio::share(int score1, int score2) {
    // Added in 64 bits so that two large scores cannot overflow. Scores of 30 and 10 give 10 / 40
    // = 0.25.
    long long all = static_cast<long long>(score1) + score2;
    return all == 0 ? 0.0f : static_cast<float>(static_cast<double>(score2) / static_cast<double>(all));
}

void eventFlagRatio::setUI(int gameType) {
    remember(); // the panel may be drawn before this behaviour's first frame
    EventModel* e = WSEvent::getCurrentModel();
    // For other game types, or with no current event, a tint left by an earlier draw is undone as
    // well.
    if (gameType != 14 || !e) {
        eventui::tint(textWinner, tempWinnerColor);
        qe::show(gFlag, false);
        return;
    }
    int s1 = e->eventFlagScore1, s2 = e->eventFlagScore2;
    if (static_cast<long long>(s1) + s2 == 0) {
        qe::show(gFlag, false);
        return;
    }
    qe::setText(textFlag1, std::to_string(s1));
    qe::setText(textFlag2, std::to_string(s2));
    if (qe::GameObject* bar = imageFlag2.get(); bar && bar->image) bar->image->fill = share(s1, s2);
    qe::show(gFlag, true);
    setWinnerColor(e->eventFlagWin);
}

// The winning colour is read from that team's score text, so the title follows whatever colour the
// scene gives it.
void eventFlagRatio::setWinnerColor(int winner) {
    if (winner == 1)
        eventui::tint(textWinner, eventui::colorOf(textFlag1));
    else if (winner == 2)
        eventui::tint(textWinner, eventui::colorOf(textFlag2));
    else
        eventui::tint(textWinner, tempWinnerColor);
}

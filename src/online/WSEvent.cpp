/*
 * Fetches the event list, keeps it with the shown index in the GameSession, and draws one card
 * from them. A reply runs through onReply, setPref and fillData, which picks the card, draws it
 * with updateLayers and starts the clock; paging changes the index and draws again. The static
 * functions read and write the same session data, so a best score or flag set from another screen
 * shows up at the next draw. The time left is not stored but worked out from the event's timeLeft
 * and the counts in timerSeconds.
 */
#include "online/WSEvent.h"

#include "online/EventUi.h"
#include "online/OnlineText.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"
#include "scene/multiEndEngine.h"
#include "session/GameSession.h"

#include <cctype>

void WSEvent::describe(qe::Describer& d) {
    d.field("panelWsLoading", &WSEvent::panelWsLoading);
    d.field("panelLoading", &WSEvent::panelLoading);
    d.field("panelEvent", &WSEvent::panelEvent);
    d.field("panelInEvent", &WSEvent::panelInEvent);
    d.field("bgImage", &WSEvent::bgImage);
    d.field("bgSprite", &WSEvent::bgSprite);
    d.field("btnGame", &WSEvent::btnGame);
    d.field("btnGameText", &WSEvent::btnGameText);
    d.field("btnGameSprite", &WSEvent::btnGameSprite);
    d.field("textScores", &WSEvent::textScores);
    d.field("textPage", &WSEvent::textPage);
    d.field("textName", &WSEvent::textName);
    d.field("textLeaderboardName", &WSEvent::textLeaderboardName);
    d.field("textTime", &WSEvent::textTime);
    d.field("imageTime", &WSEvent::imageTime);
    d.field("btnLeft", &WSEvent::btnLeft);
    d.field("btnRight", &WSEvent::btnRight);
    d.field("eventType1", &WSEvent::eventType1);
    d.field("eventType2", &WSEvent::eventType2);
    d.field("eventLeft", &WSEvent::eventLeft);
    d.field("textEventLeft", &WSEvent::textEventLeft);
    d.field("eventActive", &WSEvent::eventActive);
    d.field("btnWinner", &WSEvent::btnWinner);
    d.field("btnLeaderboard", &WSEvent::btnLeaderboard);
    d.field("gLastRank", &WSEvent::gLastRank);
    d.field("textLastRank", &WSEvent::textLastRank);
    d.field("buttonRefresh", &WSEvent::buttonRefresh);
    d.field("refreshSeconds", &WSEvent::refreshSeconds);
    d.field("tickSeconds", &WSEvent::tickSeconds);
    d.action("actionNavigation", &WSEvent::actionNavigation);
    d.action("actionBack", &WSEvent::actionBack);
    d.action("actionRefresh", &WSEvent::actionRefresh);
    d.action("wsUpdate", &WSEvent::wsUpdate);
}

int& WSEvent::current() {
    return GameSession::current().online.eventCurrent;
}

BaseEventModel& WSEvent::eventModel() {
    return GameSession::current().online.eventModel;
}

// Points into the stored list, so the pointer must not be kept across setPref, which replaces the
// list's contents.
EventModel* WSEvent::getCurrentModel() {
    std::vector<EventModel>& list = eventModel().data;
    int c = current();
    if (c < 0 || c >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(c)];
}

std::string WSEvent::getEventGameScenes() {
    for (const EventModel& e : eventModel().data)
        if (e.gameType == multiEndEngine::multiCup()) return e.scenes.value_or("");
    return {};
}

// Compares and stores in one step, so asking twice gives different answers: with a best of 12, a
// score of 13 returns true and then false. A tie is not a new best. The search ends at the first
// event of the cup's type, whatever the result.
bool WSEvent::isEventHighScore(int score) {
    for (EventModel& e : eventModel().data) {
        if (e.gameType != multiEndEngine::multiCup()) continue;
        if (score <= e.score.score1) return false;
        e.score.score1 = score;
        return true;
    }
    return false;
}

bool WSEvent::isEventRun() {
    EventModel* e = getCurrentModel();
    return e && e->eventRun;
}

// Changes just the stored copy. A flag other than 0 also brings back the leaderboard button of a
// running event at the next draw, see updateLeaderboardButton.
void WSEvent::setEventFlag(int flag) {
    for (EventModel& e : eventModel().data)
        if (e.gameType == 14) e.score.flag = flag;
}

void WSEvent::setPref(const BaseEventModel& model) {
    eventModel() = model;
    GameSession::current().online.hasEventModel = true;
}

// A best of 2 and a second figure of 1 give 200 / 3, cut down to "%66". The sum and the product
// are taken as long long so that large scores don't overflow, and the second check keeps a
// negative second figure from making the divisor zero or less.
std::string WSEvent::successText(int score1, int score2) {
    if (score1 <= 0) return "%0";
    long long all = static_cast<long long>(score1) + score2;
    if (all <= 0) return "%0";
    return "%" + std::to_string(static_cast<long long>(score1) * 100 / all);
}

// Copies the format through and replaces each valid placeholder: "{0}:{1:D2}" with 4 and 7 gives
// "4:07". A "{" with no "}" after it is copied as a plain character.
std::string WSEvent::formatPlaceholders(const std::string& format, const std::vector<long long>& values) {
    std::string out;
    for (size_t i = 0; i < format.size();) {
        size_t close = format[i] == '{' ? format.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            out += format[i++];
            continue;
        }
        // "{N}" or "{N:Dk}"; anything else stays as written.
        std::string inner = format.substr(i + 1, close - i - 1);
        size_t colon = inner.find(':');
        std::string index = inner.substr(0, colon);
        std::string width = colon == std::string::npos ? "" : inner.substr(colon + 1);
        // At most two digits are let through, so the std::stoi below can neither throw nor
        // overflow. The width is held to one or two digits after the D for the same reason.
        bool indexOk = !index.empty() && index.size() < 3;
        for (char ch : index)
            indexOk = indexOk && std::isdigit(static_cast<unsigned char>(ch));
        bool widthOk =
            width.empty() || (width.size() >= 2 && width.size() <= 3 && (width[0] == 'D' || width[0] == 'd'));
        for (size_t k = 1; widthOk && k < width.size(); ++k)
            widthOk = std::isdigit(static_cast<unsigned char>(width[k]));
        // A bad index becomes values.size(), so the one range check below covers both a malformed
        // index and one with no value, such as "{2}" with two values.
        size_t n = indexOk ? static_cast<size_t>(std::stoi(index)) : values.size();
        if (!widthOk || n >= values.size()) {
            out += format.substr(i, close - i + 1);
            i = close + 1;
            continue;
        }
        long long v = values[n];
        std::string digits = std::to_string(v < 0 ? -v : v);
        size_t digitsWanted = width.empty() ? 1 : static_cast<size_t>(std::stoi(width.substr(1)));
        if (digits.size() < digitsWanted) digits.insert(0, digitsWanted - digits.size(), '0');
        // The sign goes out after the padding is worked out and does not count towards the width:
        // -7 with D2 gives "-07".
        if (v < 0) out += '-';
        out += digits;
        i = close + 1;
    }
    return out;
}

// The limits belong to the longer format: 3599 gives 59 minutes and 59 seconds, 3600 gives 1 hour
// and 0 minutes, and 90000 gives 1 day and 1 hour. Negative input counts as 0.
std::string WSEvent::timeLeftText(int seconds) {
    long long s = seconds < 0 ? 0 : seconds;
    long long days = s / 86400, hours = s / 3600 % 24, minutes = s / 60 % 60, secs = s % 60;
    if (s < 3600) return formatPlaceholders(online::text("timeformat1"), {minutes, secs});
    if (s < 86400) return formatPlaceholders(online::text("timeformat2"), {hours, minutes});
    return formatPlaceholders(online::text("timeformat3"), {days, hours});
}

void WSEvent::start() {
    ws.panelWsLoading = panelWsLoading;
    qe::show(panelLoading, false);
    qe::show(panelEvent, false);
    qe::show(buttonRefresh, false);
    wsUpdate();
}

// Asks for the list and passes itself along as the callback for asking again. A call during a
// running request returns before the timer is touched, so the wait for the refresh button goes on
// undisturbed.
void WSEvent::wsUpdate() {
    if (ws.isRunning) return;
    // A new request replaces the earlier wait for the refresh button.
    if (refreshTimer) cancelTimer(refreshTimer);
    refreshTimer = invoke(refreshSeconds, [this] { qe::show(buttonRefresh, true); });
    startRoutine(ws.send(
        "wsEvent", "", {}, [this](const std::string& body) { onReply(body); }, [this] { wsUpdate(); }));
}

void WSEvent::actionRefresh() {
    online::click();
    qe::show(buttonRefresh, false);
    wsUpdate();
}

void WSEvent::onReply(const std::string& body) {
    BaseEventModel reply;
    if (!ws.accept(body, reply, [this] { wsUpdate(); })) return;
    setPref(reply);
    fillData();
}

// Expects the new list to be stored already, because everything below reads it from the session.
void WSEvent::fillData() {
    setCurrent();
    qe::show(panelEvent, true);
    // The index may come from an earlier, longer list, so it is brought into range before any card
    // is drawn.
    navigationSizeControl();
    if (eventModel().data.empty()) {
        qe::show(panelInEvent, false);
        return;
    }
    // A new list restarts the count and replaces the running clock, so its time left is its own.
    timerSeconds = 0;
    // The count must be back at 0 by now, since drawing the card subtracts it from timeLeft; an
    // old count could push the result below zero and set off a reload.
    updateLayers();
    if (clockRunning) stopRoutine(clock);
    clockRunning = true;
    clock = startRoutine(timerAnimation());
}

// The first active event wins. With none active the index stays, so a refresh keeps the player on
// the same position.
void WSEvent::setCurrent() {
    const std::vector<EventModel>& list = eventModel().data;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].eventActive) {
            current() = static_cast<int>(i);
            return;
        }
    }
}

// With five events, -1 becomes 4 and 5 becomes 0. An overshoot lands on the end card however large
// the step was. With an empty list the last line turns the -1 from count - 1 into 0.
void WSEvent::navigationSizeControl() {
    int count = static_cast<int>(eventModel().data.size());
    if (current() < 0) current() = count - 1;
    if (current() >= count) current() = 0;
    if (current() < 0) current() = 0;
}

// A step of 0 redraws the current card without a click.
void WSEvent::actionNavigation(int step) {
    if (step != 0) online::click();
    if (eventModel().data.empty()) return;
    current() += step;
    navigationSizeControl();
    updateLayers();
}

// The card is hidden while its parts are filled in and shown again at the end. A flag without a
// matching background leaves the previous picture in place.
void WSEvent::updateLayers() {
    EventModel* model = getCurrentModel();
    if (!model) return;
    const EventModel& e = *model;
    qe::show(panelInEvent, false);
    int flag = e.score.flag;
    if (flag >= 0 && flag < static_cast<int>(bgSprite.size()))
        qe::setPicture(bgImage, eventui::pick(bgSprite, flag));
    qe::setText(textPage, std::to_string(current() + 1) + "/" + std::to_string(eventModel().data.size()));
    std::string name = online::text(e.name.value_or(""));
    qe::setText(textName, name);
    qe::setText(textLeaderboardName, name);
    qe::show(eventActive, !e.eventActive);
    updateGameButton(e.eventRun);
    updateLeaderboard(e.score);
    updateLeaderboardButton(e);
    updateLayersEventType(e);
    // Must come after updateGameButton, which shows the game button unconditionally and would undo
    // the hiding done here for a used-up quota.
    updateLayersEventLeft(e);
    updateLayersEventTime(e);
    updateLayersLastRank(e);
    qe::show(panelInEvent, true);
}

void WSEvent::updateGameButton(bool running) {
    qe::show(btnGame, true);
    qe::setText(btnGameText, online::text(running ? "play" : "locked"));
    qe::setPicture(btnGame, eventui::pick(btnGameSprite, running ? 1 : 0));
    qe::show(btnWinner, !running);
}

void WSEvent::updateLeaderboard(const EventScore& s) {
    if (textScores.size() > 0) qe::setText(textScores[0], successText(s.score1, s.score2));
    if (textScores.size() > 1) qe::setText(textScores[1], std::to_string(s.score1));
    if (textScores.size() > 2) qe::setText(textScores[2], std::to_string(s.score2));
}

// The button is hidden while a running event of type 14 still has flag 0, that is, until
// setEventFlag has given it a side.
void WSEvent::updateLeaderboardButton(const EventModel& e) {
    bool needsTeam = e.gameType == 14 && e.eventRun && e.score.flag == 0;
    qe::show(btnLeaderboard, !needsTeam);
}

void WSEvent::updateLayersEventType(const EventModel& e) {
    bool second = e.gameType == 13 || e.gameType == 15 || e.gameType == 16;
    qe::show(eventType2, second);
    qe::show(eventType1, !second);
}

// With eventLeftScore 50 and score2 30 the card shows 20; from score2 50 on it shows 0 and the
// game button goes away. The other path has to show the button again, because the same object
// serves every card.
void WSEvent::updateLayersEventLeft(const EventModel& e) {
    // The quota belongs to the card at list position 2.
    if (current() == 1 && e.eventRun && e.eventLeftScore > 0) {
        int left = e.eventLeftScore - e.score.score2;
        if (left <= 0) {
            left = 0;
            qe::show(btnGame, false);
        }
        qe::setText(textEventLeft, std::to_string(left));
        qe::show(eventLeft, true);
        return;
    }
    qe::show(btnGame, true);
    qe::show(eventLeft, false);
}

void WSEvent::updateLayersEventTime(const EventModel& e) {
    qe::setText(textTime, getCurrentTimeLeft());
    qe::Color c = e.eventRun ? runningColor() : qe::Color{1, 1, 1, 1};
    eventui::tint(textTime, c);
    eventui::tint(imageTime, c);
}

// A rank appears just for an event that is not running and has a lastRank above 0; otherwise the
// label is emptied as well as hidden.
void WSEvent::updateLayersLastRank(const EventModel& e) {
    bool shownRank = e.score.lastRank > 0 && !e.eventRun;
    qe::show(gLastRank, shownRank);
    qe::setText(textLastRank, shownRank ? std::to_string(e.score.lastRank) : std::string());
}

// Besides giving the text, this starts the reload once the time is used up. With timeLeft 10,
// count 10 still shows zero and count 11 reloads. The reloading flag keeps later ticks and redraws
// from starting it again, and the text stays at zero meanwhile.
std::string WSEvent::getCurrentTimeLeft() {
    EventModel* e = getCurrentModel();
    int s = (e ? e->timeLeft : 0) - timerSeconds;
    if (s < 0) {
        if (!reloading) {
            // The reloaded screen asks for a fresh list, in which this event has moved on.
            reloading = true;
            online::click();
            qe::show(panelLoading, true);
            navigationEngine::actionReloadScene();
        }
        s = 0;
    }
    return timeLeftText(s);
}

// Waits before counting, so a fresh list shows its full time for one whole tick. The loop has no
// end of its own; fillData stops it before starting another.
qe::Routine WSEvent::timerAnimation() {
    for (;;) {
        co_await qe::wait(tickSeconds);
        ++timerSeconds;
        qe::setText(textTime, getCurrentTimeLeft());
    }
}

void WSEvent::actionBack() {
    online::click();
    qe::show(panelLoading, true);
    navigationEngine::actionGoMultiHome();
}

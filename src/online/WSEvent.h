#pragma once
// The event screen: the service's list of timed events ("wsEvent"), one card at a time with paging
// that wraps, the time left counted down by a clock of one count per `tickSeconds`, and a reload of
// the screen when the shown event's time runs out. The list and the shown index outlive the scene,
// so the event game, the event result and the leaderboard and flag panels work on the current event
// without asking again.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class WSEvent : public qe::Behaviour {
public:
    qe::ObjRef panelWsLoading, panelLoading, panelEvent, panelInEvent, bgImage, btnGame, btnGameText,
        textPage, textName, textLeaderboardName, textTime, imageTime, btnLeft, btnRight, eventType1,
        eventType2, eventLeft, textEventLeft, eventActive, btnWinner, btnLeaderboard, gLastRank, textLastRank,
        buttonRefresh;
    std::vector<std::string> bgSprite;      // card backgrounds by the player's flag 0, 1, 2
    std::vector<std::string> btnGameSprite; // 0: locked, 1: playable
    std::vector<qe::ObjRef> textScores;     // success rate, best score, second figure
    float refreshSeconds = 120; // the refresh button shows this long after a list request goes out
    float tickSeconds = 2;      // game seconds per count of the time left
    int timerSeconds = 0;       // counts since the list on show arrived
    bool reloading = false;
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;

    static int& current();
    static BaseEventModel& eventModel();
    // The event on show, or null before a list or with an empty one.
    static EventModel* getCurrentModel();
    // The scenes of the first event of the run's cup; empty when none matches.
    static std::string getEventGameScenes();
    // True (and the score kept as the new best) when it beats the best of the run's cup's event.
    static bool isEventHighScore(int score);
    static bool isEventRun();
    // Every team event of the list takes the chosen flag.
    static void setEventFlag(int flag);
    static void setPref(const BaseEventModel& model);

    // "%0" before a first best; else "%" and best × 100 / (best + second).
    static std::string successText(int score1, int score2);
    // Seconds left in the format of the player's language: minutes and seconds below an hour, hours
    // and minutes below a day, days and hours beyond.
    static std::string timeLeftText(int seconds);
    // A composite format with {0} and {1}, each optionally with a digit count ("{1:D2}" pads to two).
    static std::string formatPlaceholders(const std::string& format, const std::vector<long long>& values);
    // The colours of a running event's time and of any other.
    static qe::Color runningColor() { return {0, 1, 0, 1}; }

    void actionNavigation(int step);
    void actionBack();
    void actionRefresh();
    void wsUpdate();

    // The list just stored: the active event shown, the card drawn and the clock (re)started.
    void fillData();
    void updateLayers();
    std::string getCurrentTimeLeft();

private:
    qe::RoutineId clock = 0;
    qe::TimerId refreshTimer = 0;
    bool clockRunning = false;

    void onReply(const std::string& body);
    void setCurrent();
    void navigationSizeControl();
    void updateGameButton(bool running);
    void updateLeaderboard(const EventScore& s);
    void updateLeaderboardButton(const EventModel& e);
    void updateLayersEventType(const EventModel& e);
    void updateLayersEventLeft(const EventModel& e);
    void updateLayersEventTime(const EventModel& e);
    void updateLayersLastRank(const EventModel& e);
    qe::Routine timerAnimation();
};

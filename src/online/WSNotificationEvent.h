#pragma once
// The new-game notice of the online screens: polls "wsNotification" (first after `repeatTime`,
// then as each reply says) and, when the service tells of a new game, shows a banner with the
// rival's avatar, the cup's logo and the message for `bannerSeconds`, with the notification sound.
// The newest game told about is the session's lastGamePlayId, shared with every screen, so a game is
// told once. WSNotification adds the My games badge.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class WSNotificationEvent : public qe::Behaviour {
public:
    qe::ObjRef gNotification, imageCup, textMessage, textSubMessage, imageUserChar, charSprites;
    std::vector<std::string> logoSprites; // by cup 0 to 3; the fifth for every other
    float repeatTime = 20;                // the first wait; then each reply's
    float bannerSeconds = 12;
    float minRepeatSeconds = 5;     // a reply asking for less waits this long
    float failedRepeatSeconds = 60; // after a failed transfer
    bool isRunning = false;         // a poll is waiting or in flight

    static void describe(qe::Describer& d);
    void start() override;

    static int& lastGamePlayId();
    std::string logoOf(int gameType) const;

    void hideNotification();
    virtual void showNotification();

protected:
    static void describeNotification(qe::Describer& d);

private:
    qe::Routine poll();
    void onReply(const std::string& body);
    qe::Routine showRoutine();
};

class WSNotification : public WSNotificationEvent {
public:
    qe::ObjRef gBadge, textMyGamesCount;

    static void describe(qe::Describer& d);
    void showNotification() override;
    void updateBadge();
};

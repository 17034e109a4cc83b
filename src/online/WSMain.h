#pragma once
// The multiplayer home's profile: fetched with "wsMain" each time the screen starts and kept for the
// whole program (the session's profile cache), which the other online screens read (points, user
// id, avatar). A first visit waits under the overlay; later ones draw the cache at once and refresh.
// Two failed transfers are offered again; the third one's button leads back to the main menu.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"
#include "session/GameSession.h"

#include <string>
#include <vector>

class WSMain : public qe::Behaviour {
public:
    using Profile = GameSession::Online::Profile;

    qe::ObjRef panelWsLoading, gUsername, gBadge, gPen, imageUserChar, textUsername, textMyGamesCount,
        textBronzeCupCount, textSilverCupCount, textGoldCupCount, textAllstarCupCount, textStatsPoint,
        textStatsSuccess, textStatsPlayed, buttonEventGame;
    std::vector<std::string> buttonEventSprite; // 0: no event, 1: an event runs
    qe::ObjRef charSprites;                     // the object with resCharSprites
    int trycount = 0;
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;

    static Profile& cache();

    void setUI();
    void fillData(const MainModel& m);
    static void setPref(const MainModel& m);
    // "%0" when nothing was played, else "%" and the whole percentage of matches won (7 of 9: %77).
    static std::string getSuccessString(int winCount, int played);
    std::string getSpriteButtonEventGame(bool hasEvent) const;
    void wsUpdate();
    void updateApp();

private:
    void request();
    void onReply(const std::string& body);
    void drawCounts(const Profile& p);
};

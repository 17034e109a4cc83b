#pragma once
// My games: the player's matches as the service lists them ("wsMyGames") in three tabs - active
// (waiting for the player's play), ended (with the result) and invitations - drawn from row
// templates that alternate plain and second. A play button starts the match ("wsGameStart", then
// its run of games); an invitation is accepted (the lists reload) or rejected (its row goes).
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class WSMyGames : public qe::Behaviour {
public:
    enum class Menu { active = 0, end = 1, invite = 2 };

    qe::ObjRef panelLoading, panelWsLoading, TextBadgeMyGames, buttonRefresh, charSprites;
    std::vector<qe::ObjRef> buttons; // the three tabs, in Menu order
    std::vector<std::string> buttonSprites, logoSprites, statusSprites;
    qe::ObjRef activePrefab, activePrefab2, endPrefab, endPrefab2, invitePrefab, invitePrefab2, noRowPrefab;
    float refreshSeconds = 20; // the refresh button shows this long after a request starts
    float rowSpacing = 12;     // between rows, in reference pixels
    std::vector<qe::ObjRef> list;

    // The match being started and the invitation being answered.
    int gameType = 0, gameplayId = 0, userChar = 0;
    std::string gameScene, gameTitle;
    int answerId = 0;
    std::string answer;
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;
    void onSceneLoadFailed() override;

    static int& gameMenu();
    static BaseMyGamesModel& model();

    void actionMenuChange(int i);
    void actionRefresh();
    void wsUpdate();
    void wsUpdateGameStart();
    void wsUpdateInvateAnswer();
    void updateBadge();
    void fillData();
    void clearData();
    void noRowData();
    void removeInviteData(int id);

    // Starts the match of an active entry; answers an invitation ("A" or "R").
    void startGame(const MyGamesModel& entry);
    void answerInvite(int id, const std::string& answer);

private:
    void drawTabs();
    void onMyGames(const std::string& body);
    void onGameStart(const std::string& body);
    void onInviteAnswer(const std::string& body);
    qe::GameObject* addRow(const qe::ObjRef& plain, const qe::ObjRef& second);
    std::string logo(int type) const;
    std::string avatar(int index) const;
};

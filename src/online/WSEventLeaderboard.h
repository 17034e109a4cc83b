#pragma once
// The current event's leaderboard panel ("wsEventLeaderboard"): the standings or, for an ended
// event, its winners. Rows are copied from templates: one for ranks 1 to 3, two alternating beyond,
// and a disabled one for the rows past the winners of a standings list that is not a team event's.
// A row's children: rank, name, score, flag picture, avatar, and an image tinted in the team colour.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class WSEventLeaderboard : public qe::Behaviour {
public:
    qe::ObjRef panelEvent, panelLeaderboard, panelWsLoading, imageCup, winnerLbl, charSprites, flagRatio;
    std::vector<std::string> flagSprites; // by flag 0, 1, 2
    std::vector<qe::ObjRef> templates;    // 0: ranks 1-3, 1: odd ranks from 5, 2: even ranks from 4
    qe::ObjRef disabledTemplate;
    float rowSpacing = 8; // between rows, in reference pixels
    int win = 0;          // 0: standings, 1: winners
    int gType = 0;
    std::vector<qe::ObjRef> list;
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;

    static qe::Color getFlagColor(int flag);
    // Which template a row takes: 0 to 2 by rank, 3 the disabled one.
    static int templateFor(int rank, int winnerCount, int win, int gameType);

    void getEventLeaderboard(int w);
    void actionBack();
    void showLeaderboard(bool isActive);
    void wsUpdate();

private:
    void onReply(const std::string& body);
    void fillData(const std::vector<EventLeaderboardModel>& rows);
    void clearRows();
};

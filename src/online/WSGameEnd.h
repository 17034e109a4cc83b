#pragma once
// The match result's request and scores: sends the run's totals ("wsGameEnd") and shows both
// players' scores, shots and hit rates, a win or lose background with its sound, or the waiting
// pictures while the opponent has not played yet.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class WSGameEnd : public qe::Behaviour {
public:
    qe::ObjRef textScore1, textShootCount1, textShootRate1, textScore2, textShootCount2, textShootRate2,
        bgWin, bgLose, panelWsLoading;
    std::vector<qe::ObjRef> waitingImages; // shown while the opponent has not played
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;

    void wsUpdate();
    void fillData(const GameEndModel& model);
    // "%" and the hits per hundred shots, truncated; "%0" with no shots.
    static std::string getRateString(int score, int shootCount);

private:
    void onGameEnd(const std::string& body);
};

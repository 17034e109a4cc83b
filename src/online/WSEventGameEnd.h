#pragma once
// The event result screen: the run's score, shots and hit rate. A run that beats the stored best of
// its event is reported ("wsEventGameEnd") and shown with the new-best badge and sound; the reply
// "True" offers play again, anything else marks the score red and hides it. A run that does not
// beat the best is never sent.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>

class WSEventGameEnd : public qe::Behaviour {
public:
    qe::ObjRef textScore1, textShootCount1, textShootRate1, gHighScore, btnPlayAgain, panelLoading,
        panelWsLoading;
    bool paused = false;
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;

    // "%0" without shots, else "%" and score × 100 / shots.
    static std::string rateText(int score, int shots);
    static qe::Color notAgainColor() { return {1, 0, 0, 1}; }

    void setUI(bool isHighScore);
    void actionHome();
    void actionPlayagain();
    void wsUpdate();

private:
    void onReply(const std::string& body);
};

#pragma once
// The flag panel of a team event: the player picks team 1 or 2 ("wsEventSetUserFlag"); the chosen
// flag goes into every team event of the stored list and the card takes that team's background.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class WSEventSetUserFlag : public qe::Behaviour {
public:
    qe::ObjRef panelFlag, panelWsLoading, bgImage;
    std::vector<std::string> bgSprite; // card backgrounds by flag 0, 1, 2
    int userFlag = 0;
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;

    void setFlag(int flag);
    void actionClosePanel();
    void setUI(int flag);
    void wsUpdate();

private:
    void onReply(const std::string& body);
};

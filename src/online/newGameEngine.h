#pragma once
// The new-game panel of the multiplayer home: two types, a match against a random player for one
// point ("wsNewGame") and a friendly match (the friends panel, where the player invites a friend).
// The type on show outlives scene loads.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class newGameEngine : public qe::Behaviour {
public:
    qe::ObjRef panelNewGame, panelWsLoading, panelFriends, btnGame, textPage, textName, btnLeft, btnRight,
        textInfo, textNewGamePoint;
    std::vector<std::string> sprites; // one picture per type
    std::vector<std::string> texts = {"multinewgame1", "multinewgame4"};
    bool paused = false;
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;

    static int& current();

    void actionNewGamePanel(bool isOpen);
    void navigation(int step);
    void actionStartGame();
    void actionMyGames();

private:
    void draw();
    void onReply(const std::string& body);
};

#pragma once
// The cup leaderboards: one board per cup and one of total points, chosen with five buttons, fetched
// with "wsLeaderboard" and listed best first; the first three places use the winner row.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class WSLeaderboard : public qe::Behaviour {
public:
    // Sent as "leaderboardType".
    enum class Cups { bronze = 0, silver = 1, gold = 2, allstar = 3, totalPoint = 4 };

    Cups gameCups = Cups::totalPoint; // the board on show; every opening starts on total points
    std::vector<std::string> pointArrays = {"1", "2", "3", "10"}; // the cups' point labels, in Cups order
    qe::ObjRef cupImage, cupText, panelWsLoading, charSprites, leaderboardPrefabWinner;
    std::vector<std::string> cupSprites;       // the four cup pictures, in Cups order
    std::vector<qe::ObjRef> pointTexts;        // paired with pointArrays by position
    std::vector<qe::ObjRef> buttons;           // the five boards, in Cups order
    std::vector<std::string> buttonSprites;    // 0: not chosen, 1: chosen
    std::vector<qe::ObjRef> leaderboardPrefab; // plain rows from place 4 on, by place mod 2
    float rowSpacing = 8;                      // between rows, in reference pixels
    std::vector<qe::ObjRef> list;
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;

    void actionLeaderboardChange(int i);
    void buttonStateHelper();
    void cupStateHelper();
    void setPointText(bool active);
    void fillData(const std::vector<LeaderboardModel>& model);
    void clearData();
    void wsUpdate();

private:
    void onLeaderboard(const std::string& body);
};

// A layout aid for list screens: fifty sample rows from `item1` when its scene starts.
class leaderboardList : public qe::Behaviour {
public:
    static constexpr int sampleRows = 50;
    qe::ObjRef item0, item1; // item0 is not used
    float rowSpacing = 8;
    std::vector<qe::ObjRef> list;

    static void describe(qe::Describer& d);
    void start() override;
};

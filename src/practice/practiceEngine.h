#pragma once
// The practice screen: any one of the ninety games on its own, with a best score per game. For now
// only the bests, which the game end shares as static state; the screen's paging and its start
// button come with the menus.
//
// The bests are stored under "GAMESCORES" as a dash list of ninety numbers (DashList.h), by
// catalogue index.
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"
#include "run/SettingKeys.h"

#include <array>
#include <string>

class practiceEngine : public qe::Behaviour {
public:
    // Best practice score of each game, by catalogue index.
    inline static std::array<int, settingKeys::practiceScoreCount> practiceScore{};
    // Catalogue index of the game the screen shows; kept while the process lives.
    inline static int current = 0;
    // The bests were read from the store in this process. A practice game can only be reached from
    // the screen, which reads them; the operations below read them first when nothing has, so a best
    // saved on an unread array can never wipe the other eighty-nine.
    inline static bool loaded = false;

    static void describe(qe::Describer&) {}

    // 0 for an index outside the catalogue.
    static int getScore(int rank);
    // Sets one best and saves them all. An index outside the catalogue changes nothing.
    static void setScore(int rank, int score);
    // Sum of the ninety bests (held at the largest int rather than wrapping).
    static int getSumScore();
    // Reads the bests from "GAMESCORES"; damaged pieces read as 0.
    static void setPracticeScore();
    // Writes the bests to "GAMESCORES" and flushes.
    static void savePracticeScore();
    // The integer value of the text, or 0 when it is empty or not a plain decimal number.
    static int getInt(const std::string& value);

private:
    static void ensureLoaded();
};

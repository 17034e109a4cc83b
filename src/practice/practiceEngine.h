#pragma once
// The practice screen, a panel over the main menu: any one of the ninety games on its own, one page
// per game with its picture, its best score and its stars, and a button that starts it as a practice
// run. All ninety are open; nothing is locked. The bests are the session's, shared with the game end, which
// stores a new best after a practice game.
//
// The bests are stored under "GAMESCORES" as a dash list of ninety numbers (DashList.h), by
// catalogue index.
//
// The page pictures come from a list file under the content folder (spritesFile, a JSON object with
// a "pictures" list of ninety picture stems in catalogue order), so they can be replaced without
// touching the scene. A list that is missing, damaged or short leaves the pages it cannot fill with
// the game button's own picture from the scene.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "run/SettingKeys.h"
#include "session/GameSession.h"

#include <array>
#include <string>
#include <vector>

class practiceEngine : public qe::Behaviour {
public:
    // Best practice score of each game, by catalogue index.
    static std::array<int, settingKeys::practiceScoreCount>& practiceScore() {
        return GameSession::current().practice.practiceScore;
    }
    // Catalogue index of the game the screen shows; kept while the world lives.
    static int& current() { return GameSession::current().practice.current; }
    // The bests were read from the store in this process. A practice game can only be reached from
    // the screen, which reads them; the operations below read them first when nothing has, so a best
    // saved on an unread array can never wipe the other eighty-nine.
    static bool& loaded() { return GameSession::current().practice.loaded; }

    qe::ObjRef panelLoading;
    std::vector<std::string> sprites; // one picture per game, in catalogue order: one page each
    std::string spritesFile;          // fills sprites when set; relative to the content folder
    std::vector<std::string> stars;   // no star, one, two, three stars
    qe::ObjRef imageStar;             // where the rating is shown
    qe::ObjRef btnGame;               // starts the shown game; shows the game's picture
    qe::ObjRef textPage;
    qe::ObjRef textScore;
    qe::ObjRef textTotalScore;
    qe::ObjRef textGameName;  // optional: the shown game's name
    qe::ObjRef textGameGoal;  // optional: how it scores
    qe::ObjRef textStarGoals; // optional: the least score for each star rating

    static void describe(qe::Describer& d);
    void awake() override;
    void start() override;
    // Nothing backs out of the menu while a game is loading.
    bool onBack() override;
    void onSceneLoadFailed() override;

    // Pages by step (the previous and next buttons pass -1 and +1), wrapping from the first page to
    // the last and back; 0 shows the current page again.
    void navigation(int step);
    // Starts the shown game as a practice run; ignored while the loading panel is up.
    void actionOpenPracticeGame();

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

    // Reads a picture list file: false with a reason when it cannot be read or has no "pictures"
    // list of strings.
    static bool readPictureList(const std::string& path, std::vector<std::string>& out, std::string& error);

private:
    bool paused = false; // the loading panel is up

    static void ensureLoaded();
    void loadSprites();
    void showScreen();
    void showPage();
    void clickSound();
};

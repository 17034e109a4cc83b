/*
 * Fills the session's score state from the current game's record when a scene starts, then redraws
 * the board at each physics step. start sets up either the competition display, with target and
 * ladder amount, or a plain score with the target and level displays hidden. fixedUpdate reads the
 * shared score afresh, so a change made by a prop shows at the next step.
 */
#include "scene/scoreBoardEngine.h"

#include "i18n/languageManager.h"
#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/UiRefs.h"
#include "run/utilityEngine.h"
#include "scene/multiEndEngine.h"

using qe::setText;
using qe::show;

namespace {

std::string textOf(const std::string& key) {
    languageManager* lang = languageManager::Instance();
    return lang ? lang->GetText(key) : std::string();
}

} // namespace

void scoreBoardEngine::describe(qe::Describer& d) {
    d.field("textScoreTitle", &scoreBoardEngine::textScoreTitle);
    d.field("textScore", &scoreBoardEngine::textScore);
    d.field("textLvl", &scoreBoardEngine::textLvl);
    d.field("gLevel", &scoreBoardEngine::gLevel);
    d.field("gBucket", &scoreBoardEngine::gBucket);
    d.field("gAim", &scoreBoardEngine::gAim);
    d.field("iScoreBoard1", &scoreBoardEngine::iScoreBoard1);
}

void scoreBoardEngine::start() {
    // The reset comes before the record is copied in: it sets rank to 0 and target to 1, and run
    // later it would wipe the game's own values.
    setDefaultScoreBoard();

    kavoGame game;
    if (utilityEngine* run = utilityEngine::Instance())
        game = run->getCurrentGame();
    else
        qe::logLine("SS! scoreBoardEngine: no run manager, the game has no record");
    boardType() = utilityEngine::enjoyMode() ? 0 : 1;
    rank() = game.rank;
    target() = game.target;
    gameSceneNumber() = game.gameSceneNumber;

    if (!utilityEngine::enjoyMode() && !utilityEngine::isMultiplayerMode()) {
        setText(textScoreTitle, textOf("target"));
        // Competition runs only have turns 0..9.
        currentBucket() =
            rank() >= 0 && rank() < static_cast<int>(bucket.size()) ? bucket[rank()] : std::string();
        setText(textLvl, currentBucket());
    } else {
        setText(textScoreTitle, textOf("score"));
        target() = 0;
        show(gAim, false);
        show(gLevel, false);
    }
}

// In a multiplayer run the match total is added: 12 from earlier games and 3 now give 15.
int scoreBoardEngine::shownScore() {
    return utilityEngine::isMultiplayerMode() ? multiEndEngine::score() + score() : score();
}

void scoreBoardEngine::fixedUpdate() {
    if (boardType() == 1) {
        // Target 10 and score 7 show "3". From 10 on the number is blank and the badge shows; a
        // point taken back to 9 brings "1" back and hides the badge.
        int missing = target() - score();
        setText(textScore, missing > 0 ? qe::formatInt(missing) : std::string());
        show(iScoreBoard1, missing <= 0);
    } else {
        setText(textScore, qe::formatInt(shownScore()));
    }
}

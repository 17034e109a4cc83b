/*
 * Fills the match result's fixed labels; shot1 and ratio1 are other keys than the event result's
 * shot and ratio.
 */
#include "i18n/multiEndScreenLang.h"

void multiEndScreenLang::setLanguage() {
    setTextUI("TextLoading", "loading");
    setTextUI("TextEndScoreTitle1", "you");
    setTextUI("TextEndShotTitle", "shot1");
    setTextUI("TextEndRatioTitle", "ratio1");
    setTextUI("TextEndTimeTitle", "time");
    setTextUI("TextMyGames", "mygames");
}

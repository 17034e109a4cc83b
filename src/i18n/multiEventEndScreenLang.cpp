/*
 * Fills the event result's fixed labels, with the same shot and ratio keys as the practice titles.
 */
#include "i18n/multiEventEndScreenLang.h"

void multiEventEndScreenLang::setLanguage() {
    setTextUI("TextLoading", "loading");
    setTextUI("TextEndShotTitle", "shot");
    setTextUI("TextEndRatioTitle", "ratio");
    setTextUI("TextEndNewHighScore", "nhs");
}

/*
 * Fills the winner screen's fixed labels; TextWin takes the key winner here, not wintext as in
 * game scenes.
 */
#include "i18n/winnerScreenLang.h"

void winnerScreenLang::setLanguage() {
    setTextUI("TextLoading", "loading");
    setTextUI("TextWin", "winner");
    setTextUI("TextRateUs", "winnerrate");
}

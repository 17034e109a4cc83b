/*
 * Fills the main menu's fixed labels as the scene wakes, before mainEngine::start closes the rate
 * and quit panels; both of those questions share the yes and no keys.
 */
#include "i18n/mainScreenLang.h"

void mainScreenLang::setLanguage() {
    setTextUI("TextLoading", "loading");
    setTextUI("TextCup", "competition");
    setTextUI("TextArcade", "arcade");
    setTextUI("TextShop", "shop");
    setTextUI("TextMultiplayer", "multiplayer");
    setTextUI("TextRateText", "ratetext");
    setTextUI("TextRateTitle", "ratetitle");
    setTextUI("TextRateYes", "yes");
    setTextUI("TextRateNo", "no");
    setTextUI("TextTotalScoreTitle", "totalscore");
    setTextUI("TextSpendTitle", "tospend");
    setTextUI("TextQuitAsk", "quitask");
    setTextUI("TextQuitYes", "yes");
    setTextUI("TextQuitNo", "no");
}

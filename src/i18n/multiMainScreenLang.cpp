#include "i18n/multiMainScreenLang.h"

void multiMainScreenLang::setLanguage() {
    setTextUI("TextLoading", "loading");
    setTextUI("TextNewGame", "newgame");
    setTextUI("TextEventGame", "event");
    setTextUI("TextMyGames", "mygames");
    setTextUI("TextRateText", "ratetext");
    setTextUI("TextRateTitle", "ratetitle");
    setTextUI("TextRateYes", "yes");
    setTextUI("TextRateNo", "no");
    setTextUI("TextCupSuccessTitte", "success1");
    setTextUI("TextCupPointTitle", "point");
    setTextUI("TextCupPlayedTitle", "played");
    setTextUI("PanelFriendsTitle", "multinewgame4");
    // Not a dictionary key: the invitation field shows no placeholder in any language.
    setTextUI("TextInvatePlaceholder", "name");
    // This build's own labels: the new-game panel's title and the buttons that swap stats and cups.
    setTextUI("TextNewGameTitle", "newgame");
    setTextUI("TextBtnCups", "trophies");
    setTextUI("TextBtnStats", "success1");
}

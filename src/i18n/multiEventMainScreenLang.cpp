/*
 * Fills the event screen's fixed labels; the rank and username headers share their keys with the
 * cup leaderboards, so a changed translation shows on both screens.
 */
#include "i18n/multiEventMainScreenLang.h"

void multiEventMainScreenLang::setLanguage() {
    setTextUI("TextLoading", "loading");
    setTextUI("TextEventGameSuccessTitle", "success1");
    setTextUI("TextEventGameScoreTitle", "score");
    setTextUI("TextEventGameShootTitle", "shot1");
    setTextUI("TextHeaderRank", "rank");
    setTextUI("TextHeaderUsername", "username1");
    setTextUI("TextHeaderPoint", "");
    setTextUI("TextFlagTitle", "chooseteam");
    setTextUI("PanelLeaderboardWinnerTitle", "winner2");
    setTextUI("TextEventGameInfo", "eventinfo");
    setTextUI("TextLeaderboardEventInfo", "leaderboardeventinfo");
}

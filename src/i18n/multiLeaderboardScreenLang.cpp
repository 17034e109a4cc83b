/*
 * Fills the cup leaderboards' fixed labels; totalpoint serves both a column header and a panel
 * title, so its text has to fit both places.
 */
#include "i18n/multiLeaderboardScreenLang.h"

void multiLeaderboardScreenLang::setLanguage() {
    setTextUI("TextLoading", "loading");
    setTextUI("PanelLeaderboardTitle", "leaderboard");
    setTextUI("TextHeaderRank", "rank");
    setTextUI("TextHeaderUsername", "username1");
    setTextUI("TextLeaderboardInfo", "leaderboardinfo");
    setTextUI("TextHeaderTotalPoint", "totalpoint");
    setTextUI("PanelTotalPointTitle", "totalpoint");
}

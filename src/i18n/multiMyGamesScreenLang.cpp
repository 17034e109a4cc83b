/*
 * Fills the My games labels; tabs 0, 1 and 2 take the keys active, end and invite.
 */
#include "i18n/multiMyGamesScreenLang.h"

void multiMyGamesScreenLang::setLanguage() {
    setTextUI("TextLoading", "loading");
    setTextUI("PanelMyGamesTitle", "mygames");
    setTextUI("TextMyGames_0", "active");
    setTextUI("TextMyGames_1", "end");
    setTextUI("TextMyGames_2", "invite");
}

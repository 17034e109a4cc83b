#pragma once
// Fixed labels of the cup leaderboards: the title, the column headers, the note and the loading text.
#include "i18n/screenLang.h"

class multiLeaderboardScreenLang : public screenLang {
public:
    static void describe(qe::Describer&) {}
    void setLanguage() override;
};

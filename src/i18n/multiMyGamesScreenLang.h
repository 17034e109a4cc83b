#pragma once
// Fixed labels of My games: the title, the three tabs and the loading text.
#include "i18n/screenLang.h"

class multiMyGamesScreenLang : public screenLang {
public:
    static void describe(qe::Describer&) {}
    void setLanguage() override;
};

#pragma once
// Fixed labels of the winner screen: the title, the rate line and the loading text.
#include "i18n/screenLang.h"

class winnerScreenLang : public screenLang {
public:
    static void describe(qe::Describer&) {}
    void setLanguage() override;
};

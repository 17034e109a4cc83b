#pragma once
// Fixed labels of the main menu: the entries, the shop title, the rate prompt and the loading text.
#include "i18n/screenLang.h"

class mainScreenLang : public screenLang {
public:
    static void describe(qe::Describer&) {}
    void setLanguage() override;
};

#pragma once
// Fixed labels of the match result: the column titles, the My games button and the loading text.
#include "i18n/screenLang.h"

class multiEndScreenLang : public screenLang {
public:
    static void describe(qe::Describer&) {}
    void setLanguage() override;
};

#pragma once
// Fixed labels of the event result: loading, the shots and hit-rate titles and the new-best badge.
#include "i18n/screenLang.h"

class multiEventEndScreenLang : public screenLang {
public:
    static void describe(qe::Describer&) {}
    void setLanguage() override;
};

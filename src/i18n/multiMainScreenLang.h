#pragma once
// Fixed labels of the multiplayer home: its entries, the stats titles, the rate prompt, the friends
// panel's title and the loading text.
#include "i18n/screenLang.h"

class multiMainScreenLang : public screenLang {
public:
    static void describe(qe::Describer&) {}
    void setLanguage() override;
};

#pragma once
// Fixed labels of the event screen: loading, the card's figures, the leaderboard's headers (its
// points header stays empty), the flag panel's title, the winners title and the two info lines.
#include "i18n/screenLang.h"

class multiEventMainScreenLang : public screenLang {
public:
    static void describe(qe::Describer&) {}
    void setLanguage() override;
};

#pragma once
// The game-bucks shop, a panel over the main menu: fifteen items of rising price. Buying marks an
// item as owned (its button turns from dark to white) and stores the ownership; the lifetime total
// ("GAMEBUCKS") is never reduced. What can still be spent is the total minus the prices of the
// owned items, worked out afresh every time the panel starts.
//
// A tile not owned yet shows whether what can be spent pays for it: lighter, with a coin badge
// ("Afford"), when it does; dark when it does not. A refused purchase says how much is missing.
//
// The ownership is stored under "GAMEBUCKSSHOP" as a dash list of fifteen flags (DashList.h).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "run/SettingKeys.h"

#include <array>
#include <string>
#include <vector>

class shopEngine : public qe::Behaviour {
public:
    static constexpr int itemCount = settingKeys::shopItemCount;

    std::vector<qe::ObjRef> _btnShops; // one button per item, in item order
    qe::ObjRef _textAllScore;          // the lifetime total
    qe::ObjRef _textShopScore;         // what can still be spent
    int bucksShop = 0;
    qe::Color _white{1.0f, 1.0f, 1.0f, 1.0f};         // an owned item's button
    qe::Color _gray{0.2f, 0.2f, 0.2f, 1.0f};          // an item not owned yet
    qe::Color _affordable{0.66f, 0.66f, 0.66f, 1.0f}; // an item not owned that can be bought now
    qe::ObjRef _textRefused;     // optional: why a purchase was refused (a text, or a plate with one)
    float refusedSeconds = 2.5f; // how long that shows
    std::array<int, itemCount> _shopBuyed{}; // 1 owned, 0 not
    std::array<int, itemCount> _shopBuyedBucks = {10000,    25000,    50000,    100000,   250000,
                                                  500000,   1000000,  2000000,  5000000,  10000000,
                                                  20000000, 30000000, 40000000, 60000000, 80000000};

    static void describe(qe::Describer& d);
    void start() override;

    // Buys item i (the item buttons pass their own index).
    void actionShop(int i);
    // Shows the total and the spendable amount, reading the ownership first.
    void setShopScore();
    // Colours every button by its ownership and whether it can be bought now.
    void makeDisableColor();
    bool canAfford(int i) const;
    // "You need 25.000 more bucks", from "shopneedmore".
    static std::string refusal(long long missing);
    void makeWhite(int i);
    void makeGray(int i);
    // The stored ownership list split at '-'.
    std::vector<std::string> getGAMEBUCKSSHOP() const;
    void saveGAMEBUCKSSHOP();
    // The integer value of the text, or 0 when it is empty or not a plain decimal number.
    static int getInt(const std::string& value);

private:
    int refusals = 0; // the last refusal's message hides only if no later one came
    void paint(int i, qe::Color c, bool owned);
    void refuse(int i);
    void showSpendable();
    void playSound(bool valid);
};

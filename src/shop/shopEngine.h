#pragma once
// The game-bucks shop, a panel over the main menu: fifteen items of rising price. Buying marks an
// item as owned (its button turns from dark to white) and stores the ownership; the lifetime total
// ("GAMEBUCKS") is never reduced. What can still be spent is the total minus the prices of the
// owned items, worked out afresh every time the panel starts.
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
    qe::Color _white{1.0f, 1.0f, 1.0f, 1.0f}; // an owned item's button
    qe::Color _gray{0.2f, 0.2f, 0.2f, 1.0f};  // an item not owned yet
    std::array<int, itemCount> _shopBuyed{};  // 1 owned, 0 not
    std::array<int, itemCount> _shopBuyedBucks = {10000,    25000,    50000,    100000,   250000,
                                                  500000,   1000000,  2000000,  5000000,  10000000,
                                                  20000000, 30000000, 40000000, 60000000, 80000000};

    static void describe(qe::Describer& d);
    void start() override;

    // Buys item i (the item buttons pass their own index).
    void actionShop(int i);
    // Shows the total and the spendable amount, reading the ownership first.
    void setShopScore();
    // Colours every button by its ownership.
    void makeDisableColor();
    void makeWhite(int i);
    void makeGray(int i);
    // The stored ownership list split at '-'.
    std::vector<std::string> getGAMEBUCKSSHOP() const;
    void saveGAMEBUCKSSHOP();
    // The integer value of the text, or 0 when it is empty or not a plain decimal number.
    static int getInt(const std::string& value);

private:
    void paint(int i, qe::Color c, bool owned);
    void showSpendable();
    void playSound(bool valid);
};

// The shop panel of the shipped main menu: buying by pressing the item tiles, the spendable amount,
// the owned colours, refusals, and ownership read from a damaged stored list.
#include "menus/MenuWorld.h"

#include "run/SettingKeys.h"
#include "run/utilityEngine.h"
#include "shop/shopEngine.h"

#include <cstdio>

using menutest::MenuWorld;

namespace {

const qe::Color kWhite{1, 1, 1, 1};
const qe::Color kGray{0.2f, 0.2f, 0.2f, 1};
const qe::Color kAffordable{0xa8 / 255.0f, 0xa8 / 255.0f, 0xa8 / 255.0f, 1};

std::string item(int k) {
    char name[32];
    std::snprintf(name, sizeof name, "ShopItem%02d", k);
    return name;
}

struct Shop {
    MenuWorld& w;
    std::string total() { return w.text("PanelShop/TextAllScore"); }
    std::string spendable() { return w.text("PanelShop/Wallet/TextShopScore"); }
    qe::GameObject* tile(int k) { return w.rt->findPath("PanelShop/" + item(k)); }
    // The tile's coin badge: not owned, and what is left pays for it.
    bool affordable(int k) { return tile(k)->child("Afford")->activeSelf(); }
    // "1" for an item shown as owned (white, with its tick), "0" for one shown as not owned (grey).
    std::string shownOwnership() {
        std::string out;
        for (int k = 0; k < shopEngine::itemCount; ++k) {
            qe::Button& b = *tile(k)->button;
            bool white = b.normalColor == kWhite && b.pressedColor == kWhite &&
                         b.highlightedColor == kWhite && b.selectedColor == kWhite &&
                         b.disabledColor == kWhite;
            // Not owned: dark, or lighter where what is left pays for it.
            const qe::Color dark = affordable(k) ? kAffordable : kGray;
            bool gray = colorNear(b.normalColor, dark) && colorNear(b.pressedColor, dark) &&
                        colorNear(b.highlightedColor, dark) && colorNear(b.selectedColor, dark) &&
                        colorNear(b.disabledColor, dark);
            bool tick = tile(k)->child("Owned")->activeSelf();
            out += white && tick ? '1' : gray && !tick ? '0' : '?';
        }
        return out;
    }
    static bool colorNear(qe::Color a, qe::Color b) {
        auto near = [](float x, float y) { return x > y - 0.003f && x < y + 0.003f; };
        return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
    }
};

void launchWithBucks(MenuWorld& w, int bucks, const std::string& owned = "") {
    w.preset([&](qe::SettingsStore& s) {
        s.setInt(settingKeys::gameBucks, bucks);
        if (!owned.empty()) s.setString(settingKeys::gameBucksShop, owned);
    });
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    if (w.shown("PanelRate")) w.press("BtnRateNo"); // a later launch asks for a rating first
    w.press("BtnShop");
    ASSERT_TRUE(w.shown("PanelShop"));
    w.frames(1); // the panel's first frame: it starts
}

} // namespace

TEST(Shop, ThirtyFiveThousandBuysTheFirstTwoItemsAndNoMore) {
    MenuWorld w;
    launchWithBucks(w, 35000);
    Shop shop{w};
    EXPECT_EQ(shop.total(), "35.000");
    EXPECT_EQ(shop.spendable(), "35.000");
    EXPECT_EQ(shop.shownOwnership(), "000000000000000");

    struct Step {
        int item;
        const char* sound; // "" for none
        const char* spendable;
        const char* owned; // shown and stored
    };
    for (const Step& s : {Step{0, "02_valid", "25.000", "1-0-0-0-0-0-0-0-0-0-0-0-0-0-0"},
                          Step{1, "02_valid", "0", "1-1-0-0-0-0-0-0-0-0-0-0-0-0-0"},
                          Step{2, "03_invalid", "0", "1-1-0-0-0-0-0-0-0-0-0-0-0-0-0"},
                          Step{0, "", "0", "1-1-0-0-0-0-0-0-0-0-0-0-0-0-0"},
                          Step{14, "03_invalid", "0", "1-1-0-0-0-0-0-0-0-0-0-0-0-0-0"}}) {
        size_t sounds = w.rt->audio.played.size();
        w.press(item(s.item));
        std::string heard = w.rt->audio.played.size() > sounds ? w.rt->audio.played.back().name : "";
        EXPECT_EQ(heard, s.sound) << "item " << s.item;
        EXPECT_EQ(w.rt->audio.played.size(), sounds + (*s.sound ? 1 : 0)) << "item " << s.item;
        EXPECT_EQ(shop.spendable(), s.spendable) << "item " << s.item;
        std::string shown = s.owned;
        std::erase(shown, '-');
        EXPECT_EQ(shop.shownOwnership(), shown) << "item " << s.item;
        EXPECT_EQ(w.storedText(settingKeys::gameBucksShop), s.owned) << "item " << s.item;
    }
    EXPECT_EQ(shop.total(), "35.000") << "the lifetime total is never spent";
    EXPECT_EQ(w.stored(settingKeys::gameBucks), 35000);

    // A further competition win of 1000 and the menu again: the total grows, and so does what can be
    // spent.
    utilityEngine::setGameBucks(0);
    navigationEngine::actionGoHome();
    w.frames(2);
    w.press("BtnShop");
    w.frames(1);
    EXPECT_EQ(shop.total(), "36.000");
    EXPECT_EQ(shop.spendable(), "1.000");
    EXPECT_EQ(shop.shownOwnership(), "110000000000000");
}

TEST(Shop, OwnershipSurvivesARestartAndAnExactPriceCanBePaid) {
    MenuWorld w;
    launchWithBucks(w, 10000);
    w.press(item(0));
    Shop shop{w};
    EXPECT_EQ(shop.spendable(), "0");
    EXPECT_EQ(w.played("02_valid"), 1);
    w.quit();

    launchWithBucks(w, 10000);
    EXPECT_EQ(shop.shownOwnership(), "100000000000000");
    EXPECT_EQ(shop.spendable(), "0");
    w.press(item(0));
    EXPECT_EQ(w.played("02_valid") + w.played("03_invalid"), 0) << "an owned item is silent";
}

TEST(Shop, StoredOwnershipIsReadLeniently) {
    struct Case {
        const char* stored;
        int total;
        const char* spendable;
        const char* shown;
    };
    for (const Case& c : {
             Case{"", 60000, "60.000", "000000000000000"},
             Case{"1-x-1--", 100000, "40.000", "101000000000000"}, // a damaged piece is not owned
             Case{"2-1", 100000, "75.000", "010000000000000"},     // only 1 means owned
             Case{"0-0-0-0-0-0-0-0-0-0-0-0-0-0-1-1-1", 80000000, "0", "000000000000001"}, // pieces past 15
             Case{"1-1-1", 1000, "-84.000", "111000000000000"}, // more owned than the total pays for
         }) {
        MenuWorld w;
        launchWithBucks(w, c.total, c.stored);
        Shop shop{w};
        EXPECT_EQ(shop.spendable(), c.spendable) << c.stored;
        EXPECT_EQ(shop.shownOwnership(), c.shown) << c.stored;
    }
}

TEST(Shop, ItemTilesCarryTheirPrices) {
    MenuWorld w;
    launchWithBucks(w, 0);
    shopEngine* shop = w.rt->findPath("PanelShop")->get<shopEngine>();
    ASSERT_NE(shop, nullptr);
    for (int k = 0; k < shopEngine::itemCount; ++k)
        EXPECT_EQ(w.text("PanelShop/" + item(k) + "/TextPrice"),
                  mainEngine::formatBucks(shop->_shopBuyedBucks[k]))
            << k;
    EXPECT_EQ(w.text("PanelShop/" + item(14) + "/TextPrice"), "80.000.000");
}

// Tiles not owned show whether what is left to spend pays for them, a refusal says how much is
// missing, and the total sits on the same coin plate as on the menu, with the same number.
TEST(Shop, TilesShowWhatCanBeBoughtAndARefusalSaysWhy) {
    MenuWorld w;
    w.preset([](qe::SettingsStore& s) { s.setInt(settingKeys::gameBucks, 35000); });
    ASSERT_EQ(w.launch(), navigationEngine::sceneHome);
    if (w.shown("PanelRate")) w.press("BtnRateNo");
    const std::string menuBucks = w.text("Menu/BucksPanel/TextBucks");
    w.press("BtnShop");
    w.frames(1);
    Shop shop{w};
    EXPECT_EQ(shop.total(), menuBucks) << "the menu and the shop show one total";
    EXPECT_EQ(w.rt->findPath("PanelShop/TotalWallet")->image->picture,
              w.rt->findPath("Menu/BucksPanel")->image->picture)
        << "on the same plate";

    auto affordable = [&] {
        std::string out;
        for (int k = 0; k < shopEngine::itemCount; ++k)
            out += shop.tile(k)->child("Afford")->activeSelf() ? '1' : '0';
        return out;
    };
    shopEngine* engine = w.rt->findPath("PanelShop")->get<shopEngine>();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(affordable(), "110000000000000");
    EXPECT_TRUE(Shop::colorNear(shop.tile(1)->button->normalColor, engine->_affordable));
    EXPECT_TRUE(Shop::colorNear(shop.tile(2)->button->normalColor, kGray));

    w.press(item(0)); // 25.000 left: the second still, the third not
    EXPECT_EQ(affordable(), "010000000000000");
    EXPECT_FALSE(w.shown("PanelShop/RefusedPlate"));
    w.press(item(2));
    EXPECT_TRUE(w.shown("PanelShop/RefusedPlate"));
    EXPECT_EQ(w.text("PanelShop/RefusedPlate/TextRefused"), "You need 25.000 more to buy this");
    w.press(item(1)); // nothing left
    EXPECT_EQ(affordable(), "000000000000000");
    EXPECT_EQ(shop.shownOwnership(), "110000000000000");
    w.press(item(14));
    EXPECT_EQ(w.text("PanelShop/RefusedPlate/TextRefused"), "You need 80.000.000 more to buy this");
    w.run->runFor(engine->refusedSeconds + 0.2);
    EXPECT_FALSE(w.shown("PanelShop/RefusedPlate")) << "for a moment only";
}

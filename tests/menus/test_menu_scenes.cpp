// Every scene of the shipped build list loads with the game's registry, so a broken scene never
// ships, and the menus hold the objects their behaviours and labels are bound to.
#include "menus/MenuWorld.h"

#include "menus/winnnerEngine.h"
#include "shop/shopEngine.h"

// Loads the shipped content without playing it. The first test goes through the whole build list,
// and the second opens the menu and winner scenes and follows the references their behaviours
// hold, down to the shop buttons' actions and pictures.
TEST(ShippedScenes, EveryBuildListSceneLoads) {
    qetest::TestWorld w(qetest::gameRegistry(), QUINDLE_SOURCE_CONTENT);
    // Without this an empty build list would pass, since the loop would have nothing to load.
    ASSERT_TRUE(w.rt->buildList.count(0) && w.rt->buildList.count(1) && w.rt->buildList.count(2));
    for (auto& [index, path] : w.rt->buildList) {
        // A failed load is recorded and the loop goes on, so one run reports every broken scene.
        qe::LoadResult r = w.rt->loadSceneNow(index);
        EXPECT_TRUE(r.ok) << index << " " << path << ": " << r.error;
    }
}

TEST(ShippedScenes, MenusHoldTheirBoundObjects) {
    qetest::TestWorld w(qetest::gameRegistry(), QUINDLE_SOURCE_CONTENT);
    ASSERT_TRUE(w.rt->loadSceneNow(1).ok);
    mainEngine* menu = w.rt->findBehaviour<mainEngine>();
    ASSERT_NE(menu, nullptr);
    for (qe::ObjRef* r :
         {&menu->panelMenu, &menu->panelLoading, &menu->panelRate, &menu->panelPractice, &menu->panelShop,
          &menu->textVersion, &menu->textBucks, &menu->btnSoundOn, &menu->btnSoundOff})
        EXPECT_NE(r->get(), nullptr) << r->path;
    EXPECT_NE(menu->textVersion->text, nullptr);
    EXPECT_NE(menu->textBucks->text, nullptr);

    shopEngine* shop = w.rt->findBehaviour<shopEngine>();
    ASSERT_NE(shop, nullptr);
    // Must hold before the loop, which indexes the list up to itemCount.
    ASSERT_EQ(shop->_btnShops.size(), static_cast<size_t>(shopEngine::itemCount));
    for (int k = 0; k < shopEngine::itemCount; ++k) {
        qe::GameObject* b = shop->_btnShops[k].get();
        ASSERT_NE(b, nullptr) << k;
        EXPECT_NE(b->button, nullptr) << k;
        ASSERT_EQ(b->button->actions.size(), 1u) << k;
        EXPECT_EQ(b->button->actions[0].intArg, k) << "button k buys item k";
        // rfind with position 0 matches only at the start: for k = 3 the picture name must begin
        // with "shop_item_03_", and for k = 12 with "shop_item_12_".
        EXPECT_EQ(b->image->picture.rfind(
                      "shop_item_" + std::string(k < 10 ? "0" : "") + std::to_string(k) + "_", 0),
                  0u)
            << b->image->picture;
    }

    ASSERT_TRUE(w.rt->loadSceneNow(2).ok);
    winnnerEngine* winner = w.rt->findBehaviour<winnnerEngine>();
    ASSERT_NE(winner, nullptr);
    EXPECT_NE(winner->panelLoading.get(), nullptr);
}

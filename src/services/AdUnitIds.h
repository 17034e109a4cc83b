#pragma once
// Ad units: build configuration. Each id is "publisher/unit", the form the ad network gives them.
// The iOS units are kept for the day we ship there; the game reads only the Android ones.
// The test units are the network's own, published for development (adManager.isTesting); their ads
// are marked "Test ad" on screen, so a developer never mistakes one for a live ad.
struct AdUnitIds {
    static constexpr const char* bannerAndroid = "quindle-house/menu-banner";
    static constexpr const char* interstitialAndroid = "quindle-house/game-end-interstitial";
    static constexpr const char* rewardAndroid = "quindle-house/replay-rewarded";

    static constexpr const char* bannerIos = "quindle-house/menu-banner-ios";
    static constexpr const char* interstitialIos = "quindle-house/game-end-interstitial-ios";
    static constexpr const char* rewardIos = "quindle-house/replay-rewarded-ios";

    static constexpr const char* testPublisher = "house-test";
    static constexpr const char* testBanner = "house-test/banner";
    static constexpr const char* testInterstitial = "house-test/interstitial";
    static constexpr const char* testReward = "house-test/rewarded";
};

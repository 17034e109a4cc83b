#pragma once
// What adManager needs of an ad network: banners, and full-screen ads (interstitials and rewarded
// videos) that are loaded, shown once and then report themselves as no longer showable. The local
// house-ad network implements it; a real network's adapter would too.
//
// Ads are named by ids the network hands out (0 is none). Every callback runs on the game's thread,
// from the frame loop or from a button press. Unknown or destroyed ids are ignored, never an error.
#include <cstdint>
#include <functional>
#include <string>

enum class AdPosition { Top, Bottom };
enum class AdFormat { Banner, Interstitial, Rewarded };

class AdNetwork {
public:
    using AdId = std::uint64_t;
    // A finished load: the ad and no error, or 0 and what went wrong ("no fill", ...).
    using LoadDone = std::function<void(AdId ad, const std::string& error)>;

    // What a full-screen ad reports while it is on screen. The reward is separate (see show).
    struct FullScreenEvents {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(const std::string& error)> failedToOpen;
    };

    virtual ~AdNetwork() = default;

    // Banners: made for a unit, a height in reference pixels and a screen edge; loaded; shown.
    virtual int adaptiveBannerHeight(float screenWidth) const = 0;
    virtual AdId createBanner(const std::string& unit, int height, AdPosition position) = 0;
    virtual void loadBanner(AdId banner) = 0;
    virtual void showBanner(AdId banner) = 0;

    // Full-screen ads.
    virtual void load(AdFormat format, const std::string& unit, LoadDone done) = 0;
    virtual bool canShowAd(AdId ad) const = 0;
    virtual void setEvents(AdId ad, FullScreenEvents events) = 0;
    // Shows the ad once; onReward runs when a rewarded video has earned its reward.
    virtual void show(AdId ad, std::function<void()> onReward) = 0;

    // Takes any ad, banner or full-screen, off the screen and forgets it.
    virtual void destroy(AdId ad) = 0;
};

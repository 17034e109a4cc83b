#pragma once
// Our own ad network: it serves house ads (HouseAds) that a player can see on the service canvas.
//
// - Banner: a strip along the bottom (or top) edge, one line of house ad, until destroyed. It
//   stays across scene loads, as a platform banner would.
// - Interstitial: a full-screen overlay with a close button ("AdInterstitialClose").
// - Rewarded video: a full-screen overlay that counts down `rewardSeconds` of game time, then
//   reports the reward; its button ("AdRewardedClose") reads "Skip" until then and "Close" after.
//   Opened, rewarded and closed are separate reports, so closing early gives no reward.
//
// Every load answers after `loadSeconds` of game time (nothing elapses at time scale 0). A shown ad
// can never be shown again. One full-screen ad is on screen at a time; showing a second one fails
// to open. The switches in ServiceSwitches.h give no fill and failures to open.
#include "services/AdNetwork.h"
#include "services/HouseAds.h"

#include "platform/core/ObjRef.h"
#include "session/GameSession.h"

#include <map>

class ServiceHost;

class LocalAdNetwork : public AdNetwork {
public:
    explicit LocalAdNetwork(ServiceHost& host) : host(host) {}

    float loadSeconds = 1.0f;
    float rewardSeconds = 10.0f;

    int adaptiveBannerHeight(float screenWidth) const override;
    AdId createBanner(const std::string& unit, int height, AdPosition position) override;
    void loadBanner(AdId banner) override;
    void showBanner(AdId banner) override;
    void load(AdFormat format, const std::string& unit, LoadDone done) override;
    bool canShowAd(AdId ad) const override;
    void setEvents(AdId ad, FullScreenEvents events) override;
    void show(AdId ad, std::function<void()> onReward) override;
    void destroy(AdId ad) override;

    // Per frame, from the host: the rewarded countdown.
    void frame();

    // What is on screen.
    int bannersOnScreen() const;
    AdId fullScreenAd() const { return showing; }

private:
    struct Ad {
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        bool loading = false, loaded = false, shown = false;
        // Banners.
        int height = 0;
        AdPosition position = AdPosition::Bottom;
        bool wantShown = false;
        // Full-screen ads.
        FullScreenEvents events;
        std::function<void()> onReward;
        double rewardAt = 0;
        bool rewarded = false;
        HouseAd content;
        qe::ObjRef view;
    };

    ServiceHost& host;
    std::map<AdId, Ad> ads;
    // Ids never repeat within a world, so an id held from an earlier network matches nothing.
    static AdId& lastId() { return GameSession::current().ads.lastAdId; }
    AdId showing = 0;

    Ad* find(AdId id);
    static bool validUnit(const std::string& unit);
    static bool isTestUnit(const std::string& unit);
    void buildBanner(Ad& ad);
    void buildFullScreen(AdId id, Ad& ad);
    void close(AdId id);
    void refreshCountdown(Ad& ad) const;
};

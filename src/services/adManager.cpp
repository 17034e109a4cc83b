/*
 * Requests, keeps and shows ads through the network in place, holding at most one banner, one
 * interstitial and one rewarded video as ids in the session, where 0 means none. Full-screen loads
 * answer through callbacks that store the new id, so a request must have completed before a show
 * call can display anything. Showing an ad does not request its successor.
 */
#include "services/adManager.h"

#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "services/LocalAdNetwork.h"
#include "services/ServiceHost.h"

AdNetwork* adManager::network() {
    if (installedNetwork()) return installedNetwork();
    ServiceHost* host = ServiceHost::get();
    return host ? &host->ads() : nullptr;
}

// The loaded checks and the destroy calls use this, so merely asking about an ad does not create
// the local network.
AdNetwork* adManager::existingNetwork() {
    if (installedNetwork()) return installedNetwork();
    qe::Runtime* rt = qe::Runtime::active();
    ServiceHost* host = rt ? ServiceHost::find(*rt) : nullptr;
    return host ? host->adsIfMade() : nullptr;
}

std::string adManager::bannerUnit() {
    return isTesting() ? AdUnitIds::testBanner : _ID_BANNER_AND;
}
std::string adManager::interstitialUnit() {
    return isTesting() ? AdUnitIds::testInterstitial : _ID_INTERSTITIAL_AND;
}
std::string adManager::rewardUnit() {
    return isTesting() ? AdUnitIds::testReward : _ID_REWARD_AND;
}

// ---- banner ----

void adManager::RequestBanner(AdPosition adPosition) {
    if (!canRequestAds()) return;
    // The old banner goes before the new one is made, because the session has room for only one
    // id.
    destroyBanner();
    AdNetwork* net = network();
    if (!net) return;
    int height = net->adaptiveBannerHeight(1080);
    _bannerView() = net->createBanner(bannerUnit(), height, adPosition);
    net->loadBanner(_bannerView());
    net->showBanner(_bannerView());
}

void adManager::destroyBanner() {
    if (AdNetwork* net = existingNetwork(); net && _bannerView()) net->destroy(_bannerView());
    // The id is cleared even when no network exists, so a stale one is not used later.
    _bannerView() = 0;
}

// ---- interstitial ----

void adManager::RequestInterstitial() {
    if (!canRequestAds() || isLoadedInterstitial()) return;
    AdNetwork* net = network();
    if (!net) return;
    net->load(AdFormat::Interstitial, interstitialUnit(),
              [net](AdNetwork::AdId ad, const std::string& error) {
                  if (!error.empty()) return; // the next request tries again
                  // A second request can start while the first is still loading. The ad that
                  // arrives later then replaces the earlier one, which is destroyed here so that
                  // it is not left behind.
                  if (_interstitialAd() && _interstitialAd() != ad) net->destroy(_interstitialAd());
                  _interstitialAd() = ad;
              });
}

bool adManager::isLoadedInterstitial() {
    AdNetwork* net = existingNetwork();
    return net && _interstitialAd() && net->canShowAd(_interstitialAd());
}

void adManager::showEndGecis() {
    // A loaded ad implies an existing network, so network() is not null here.
    if (isLoadedInterstitial()) network()->show(_interstitialAd(), nullptr);
}

void adManager::showInterstitialByChance() {
    int n = draw();
    // Draws run from 0 to 99, so 95 to 99 pass: 5 in 100. The draw is taken even when no ad is
    // loaded.
    if (n > 94 && isLoadedInterstitial()) network()->show(_interstitialAd(), nullptr);
}

void adManager::showMenuGecis() {
    showInterstitialByChance();
}

void adManager::showInGameGecis() {
    showInterstitialByChance();
}

// ---- rewarded video ----

void adManager::RequestRewardedVideo() {
    if (!canRequestAds() || isLoadedReward()) return;
    AdNetwork* net = network();
    if (!net) return;
    net->load(AdFormat::Rewarded, rewardUnit(), [net](AdNetwork::AdId ad, const std::string& error) {
        if (!error.empty()) return;
        if (_rewardedAd() && _rewardedAd() != ad) net->destroy(_rewardedAd());
        _rewardedAd() = ad;
        AdNetwork::FullScreenEvents events;
        events.opened = [] {
            // Both flags are cleared on opening, so a reward from an earlier video cannot count
            // for this one. Closed without rewarded then means the video ended with no reward.
            isRewarded() = false;
            isClosed() = false;
        };
        events.closed = [] { isClosed() = true; };
        events.failedToOpen = [](const std::string&) {
            isRewarded() = false;
            isClosed() = false;
        };
        net->setEvents(ad, std::move(events));
    });
}

bool adManager::isLoadedReward() {
    AdNetwork* net = existingNetwork();
    return net && _rewardedAd() && net->canShowAd(_rewardedAd());
}

void adManager::showReward() {
    if (!isLoadedReward()) {
        // With no video ready, this call only starts a load; showing it takes another call.
        RequestRewardedVideo();
        return;
    }
    network()->show(_rewardedAd(), [] { isRewarded() = true; });
}

// ---- rarely used ----

void adManager::destroyInterstitial() {
    if (AdNetwork* net = existingNetwork(); net && _interstitialAd()) net->destroy(_interstitialAd());
    _interstitialAd() = 0;
}

void adManager::destroyReward() {
    if (AdNetwork* net = existingNetwork(); net && _rewardedAd()) net->destroy(_rewardedAd());
    _rewardedAd() = 0;
}

int adManager::draw() {
    // An installed draw takes precedence, which makes the chance predictable: 95 passes and 94
    // does not. Without a runtime the result is 0, which never passes.
    if (drawPercent()) return drawPercent()();
    qe::Runtime* rt = qe::Runtime::active();
    return rt ? rt->randomInt(0, 100) : 0;
}

bool adManager::ShowAdsEnd() {
    return true;
}
bool adManager::ShowAdsMenu() {
    // This makes its own draw, so its answer does not predict what showMenuGecis will do.
    return draw() > 94;
}
bool adManager::ShowAdsInGame() {
    return draw() > 94;
}

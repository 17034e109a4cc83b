#pragma once
// The game's one way to ads: banners on menu screens, interstitials at the ends of games and now and
// then on a menu, and the rewarded video that pays for a replay after a lost game. It holds the
// loaded ads and turns the rewarded video's reports into two flags the game end reads.
//
// It talks to an AdNetwork: `installedNetwork` when one is set (a real network's adapter), else
// the local house-ad network of the live runtime (LocalAdNetwork on the service canvas).
#include "services/AdNetwork.h"
#include "services/AdUnitIds.h"
#include "session/GameSession.h"

#include <functional>
#include <string>

class adManager {
public:
    static bool& isTesting() { return GameSession::current().ads.isTesting; }
    static bool& canRequestAds() { return GameSession::current().ads.canRequestAds; }

    inline static const std::string _ID_BANNER_AND = AdUnitIds::bannerAndroid;
    inline static const std::string _ID_INTERSTITIAL_AND = AdUnitIds::interstitialAndroid;
    inline static const std::string _ID_REWARD_AND = AdUnitIds::rewardAndroid;
    inline static const std::string _ID_BANNER_iOS = AdUnitIds::bannerIos;
    inline static const std::string _ID_INTERSTITIAL_iOS = AdUnitIds::interstitialIos;
    inline static const std::string _ID_REWARD_iOS = AdUnitIds::rewardIos;

    static AdNetwork::AdId& _bannerView() { return GameSession::current().ads.bannerView; }
    static AdNetwork::AdId& _interstitialAd() { return GameSession::current().ads.interstitialAd; }
    static AdNetwork::AdId& _rewardedAd() { return GameSession::current().ads.rewardedAd; }

    static bool& isRewarded() { return GameSession::current().ads.isRewarded; }
    static bool& isClosed() { return GameSession::current().ads.isClosed; }

    // Where ads come from; null: the local house-ad network.
    static AdNetwork*& installedNetwork() { return GameSession::current().ads.installedNetwork; }
    // The draw of the menu and in-game chances, 0 to 99; empty: the engine's random source.
    static std::function<int()>& drawPercent() { return GameSession::current().ads.drawPercent; }

    static void RequestBanner(AdPosition adPosition);
    static void destroyBanner();

    static void RequestInterstitial();
    static bool isLoadedInterstitial();
    static void showEndGecis();
    static void showMenuGecis();
    static void showInGameGecis();

    static void RequestRewardedVideo();
    static bool isLoadedReward();
    static void showReward();

    static void destroyInterstitial();
    static void destroyReward();

    static bool ShowAdsEnd();
    static bool ShowAdsMenu();
    static bool ShowAdsInGame();

    static std::string bannerUnit();
    static std::string interstitialUnit();
    static std::string rewardUnit();

private:
    static AdNetwork* network();         // made on first use
    static AdNetwork* existingNetwork(); // never makes one
    static int draw();
    static void showInterstitialByChance();
};

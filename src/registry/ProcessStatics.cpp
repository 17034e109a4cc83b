/*
 * Writes starting values into the statics of the engines, one prop and the services, so that a new
 * game does not inherit state from the last. Nothing here finds statics by itself: a new one that
 * outlives a scene needs its own line. Behaviour objects and their members are not touched.
 */
#include "registry/ProcessStatics.h"

#include "practice/practiceEngine.h"
#include "props/basketJumpObj.h"
#include "run/utilityEngine.h"
#include "scene/gameEndEngine.h"
#include "scene/multiEndEngine.h"
#include "scene/playEngine.h"
#include "scene/scoreBoardEngine.h"
#include "services/adGDPR.h"
#include "services/adManager.h"
#include "services/leaderboardManager.h"

void resetProcessStatics() {
    utilityEngine::enjoyMode = false;
    utilityEngine::isMultiplayerMode = false;
    utilityEngine::needShowIntro = true;
    utilityEngine::rateShowed = false;
    gameEndEngine::isGameOver = false;
    gameEndEngine::isTimeOver = false;
    gameEndEngine::paused = false;
    multiEndEngine::id = 0;
    multiEndEngine::multiCup = 0;
    multiEndEngine::score = 0;
    multiEndEngine::shootedCount = 0;
    multiEndEngine::multiTime = 0;
    multiEndEngine::username.clear();
    multiEndEngine::userChar = 0;
    scoreBoardEngine::setDefaultScoreBoard();
    scoreBoardEngine::gameSceneNumber = 0;
    scoreBoardEngine::currentBucket.clear();
    scoreBoardEngine::boardType = 0;
    // The scores are zeroed in place and loaded goes back to false with them.
    practiceEngine::practiceScore.fill(0);
    practiceEngine::current = 0;
    practiceEngine::loaded = false;
    playEngine::allowAgainShoot = false;
    // Names the class and not an object: the list is shared by all basketJumpObj instances.
    basketJumpObj::jumpedObj.clear();
    adManager::isTesting = false;
    adManager::canRequestAds = true;
    adManager::_bannerView = adManager::_interstitialAd = adManager::_rewardedAd = 0;
    adManager::isRewarded = adManager::isClosed = false;
    // Installed hooks are dropped as well, so a tool or test that needs its own network, consent
    // or leaderboard service must install it after this call.
    adManager::installedNetwork = nullptr;
    adManager::drawPercent = nullptr;
    adGDPR::needGDPR = true;
    adGDPR::installedConsent = nullptr;
    leaderboardManager::isloged = false;
    leaderboardManager::installedService = nullptr;
}

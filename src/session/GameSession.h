#pragma once
// The game's memory from scene to scene in one world: the run flags and run list, the score state,
// the game-over flags and match totals, the practice bests, the shop, ad, consent and games-service
// state, and the surviving singletons. It belongs to the runtime it was made for and starts from the
// defaults below when that runtime makes it; nothing resets it by hand.
//
// The game reaches it through the names it always used: `scoreBoardEngine::score()`,
// `utilityEngine::enjoyMode()` and so on are references into GameSession::current(), the session of
// the runtime active on the calling thread. So worlds on different threads never share a field.
#include "online/WSModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "props/nameList.h"
#include "run/GameCatalogue.h"
#include "run/kavoGame.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class utilityEngine;
class soundsEngine;
class bgSound;
class languageManager;
class AdNetwork;
class ConsentService;
class GamesService;

class GameSession : public qe::RuntimeSession {
public:
    // The session of the runtime active on this thread, made on first use. With no runtime at all
    // (a rule checked on its own), the thread's own detached session.
    static GameSession& current();
    // The session of a given world, made on first use.
    static GameSession& of(qe::Runtime& rt);

    struct Singletons {
        utilityEngine* utility = nullptr;
        soundsEngine* sounds = nullptr;
        bgSound* music = nullptr;
        languageManager* language = nullptr;
    } singletons;

    // utilityEngine
    struct Run {
        bool enjoyMode = false;         // true in every game that is not a competition game
        bool isMultiplayerMode = false; // a match or event run, or inside the multiplayer menus
        bool needShowIntro = true;      // the intro of a game scene has not played yet
        bool rateShowed = false;        // the rate prompt was shown in this world
        std::vector<kavoGame> gameList; // the current run, in playing order
        int currentGame = 0;            // index into gameList
    } run;

    // scoreBoardEngine
    struct ScoreBoard {
        int score = 0;
        int shootedCount = 0;
        int target = 1;
        int gameSceneNumber = 0;
        int rank = 0;
        std::string currentBucket;
        int boardType = 0; // 1: show the points still missing; 0: show the score
        // Who took each point of this game, in order; a point taken back adds "-" and the name.
        std::vector<std::string> scoredNames;
    } scoreBoard;

    // gameEndEngine
    struct GameEnd {
        bool isGameOver = false;
        bool isTimeOver = false;
        bool paused = false;
    } gameEnd;

    // multiEndEngine: the totals of a match or event run.
    struct Match {
        int id = 0;
        int multiCup = 0;
        int score = 0;
        int shootedCount = 0;
        int multiTime = 0;
        std::string username;
        int userChar = 0;
    } match;

    // practiceEngine, mainEngine, playEngine, basketJumpObj
    struct Practice {
        std::array<int, gameCount> practiceScore{};
        int current = 0;
        bool loaded = false;
    } practice;
    bool lastPractice = false;    // mainEngine: the practice panel was open when the menu was left
    bool allowAgainShoot = false; // playEngine
    props::nameList jumpedObj;    // basketJumpObj: names that bounced on a jump object

    // adManager, HouseAds, LocalAdNetwork
    struct Ads {
        bool isTesting = false;
        bool canRequestAds = true;
        std::uint64_t bannerView = 0;
        std::uint64_t interstitialAd = 0;
        std::uint64_t rewardedAd = 0;
        bool isRewarded = false;
        bool isClosed = false;
        AdNetwork* installedNetwork = nullptr;
        std::function<int()> drawPercent;
        std::size_t houseAdTurn = 0;
        std::uint64_t lastAdId = 0;
    } ads;

    // adGDPR, leaderboardManager, ServiceHost
    struct Services {
        bool needGDPR = true;
        ConsentService* installedConsent = nullptr;
        bool isloged = false;
        GamesService* installedService = nullptr;
        qe::ObjRef host;
    } services;

    // WSUtility and popupEngine
    struct Online {
        std::string uri;  // the web service's base address; its path ends in "webservice11.asmx/"
        std::string skey; // the request key's shared secret; empty: the build's
        std::string uuid; // the device id, read once
        qe::ObjRef popup; // the object holding the popupEngine of the scene on show
        // WSMain's profile cache: from the first profile reply to the end of the program.
        struct Profile {
            std::string username;
            int userId = 0;
            int myGamesCount = 0;
            int bronzeCupCount = 0;
            int silverCupCount = 0;
            int goldCupCount = 0;
            int allstarCupCount = 0;
            int played = 0;
            int point = 0;
            int winCount = 0;
            int userChar = 0;
            bool hasEvent = false;
        } profile;
        int newGameType = 0;          // newGameEngine::current: the type the new-game panel shows
        int myGamesMenu = 0;          // WSMyGames::gameMenu: the tab My games opens on
        BaseMyGamesModel myGames;     // WSMyGames::model: the last reply
        bool hasMyGames = false;      // a reply has come in this run of the program
        int lastGamePlayId = 0;       // WSNotification::lastGamePlayId: the newest match told about
        bool friendsWillOpen = false; // WSFriends::willOpen: the friends panel fills itself next frame
        BaseFriendsModel friends;     // WSFriends::friendModel: the kept friend list
        bool hasFriends = false;      // a friend list has come in this run of the program
        bool showStats = true;        // multiMainEngine::showStats: the home opens on the stats panel
        // The event screens: WSEvent's last list and shown index, the event-game picker's entry.
        BaseEventModel eventModel;  // WSEvent::eventModel
        bool hasEventModel = false; // a list has come in this run of the program
        int eventCurrent = 0;       // WSEvent::current
        int eventGameCurrent = 0;   // eventGameEngine::current
    } online;
};

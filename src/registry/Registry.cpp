// The one list of behaviour classes. A class that is not listed here cannot appear in a scene file;
// listing them in one place also keeps the linker from dropping any of them.
#include "registry/Registry.h"

#include "demo/demoBasket.h"
#include "demo/demoThrower.h"
#include "i18n/languageManager.h"
#include "i18n/mainScreenLang.h"
#include "i18n/multiEndScreenLang.h"
#include "i18n/multiEventEndScreenLang.h"
#include "i18n/multiEventMainScreenLang.h"
#include "i18n/multiLeaderboardScreenLang.h"
#include "i18n/multiMainScreenLang.h"
#include "i18n/multiMyGamesScreenLang.h"
#include "i18n/panelLanguageEngine.h"
#include "i18n/screenLang.h"
#include "i18n/winnerScreenLang.h"
#include "menus/gameSplash.h"
#include "menus/levelsEngine.h"
#include "menus/mainEngine.h"
#include "menus/winnnerEngine.h"
#include "online/WSEvent.h"
#include "online/WSEventGameEnd.h"
#include "online/WSEventLeaderboard.h"
#include "online/WSEventNewGame.h"
#include "online/WSEventNewGameEnd.h"
#include "online/WSEventSetUserFlag.h"
#include "online/WSFriends.h"
#include "online/WSGameEnd.h"
#include "online/WSLeaderboard.h"
#include "online/WSMain.h"
#include "online/WSMyGames.h"
#include "online/WSNotificationEvent.h"
#include "online/charEngine.h"
#include "online/eventFlagRatio.h"
#include "online/eventGameEngine.h"
#include "online/invateGameEngine.h"
#include "online/multiLeaderboardEngine.h"
#include "online/multiMainEngine.h"
#include "online/multiMyGamesEngine.h"
#include "online/newGameEngine.h"
#include "online/popupEngine.h"
#include "online/resCharSprites.h"
#include "online/settingsEngine.h"
#include "platform/loader/Describe.h"
#include "practice/practiceEngine.h"
#include "props/ballStayTrigger.h"
#include "props/ballTableDestroyTrigger.h"
#include "props/basket2CanTrigger.h"
#include "props/basketCanTrigger.h"
#include "props/basketCupTrigger.h"
#include "props/basketHideOneObj.h"
#include "props/basketHideTrigger.h"
#include "props/basketJumpObj.h"
#include "props/basketTrigger.h"
#include "props/basketTriggerCover.h"
#include "props/basketTriggerCoverOne.h"
#include "props/bottomTrigger.h"
#include "props/bottomTrigger1.h"
#include "props/bottomTriggerForJustBall.h"
#include "props/bottomTriggerForJustBallPractice.h"
#include "props/bottomTriggerStep.h"
#include "props/bottomTriggerStep1.h"
#include "props/breakObject.h"
#include "props/breakTryObject.h"
#include "props/breakTryObjectPractice.h"
#include "props/coverTriggerStep.h"
#include "props/coverTriggerStepArray.h"
#include "props/duckMoveHelper.h"
#include "props/duckMoveLineHelper.h"
#include "props/hitObjSound.h"
#include "props/introSmoothMove.h"
#include "props/objDestroy.h"
#include "props/objMoveHelper.h"
#include "props/objSound.h"
#include "props/objTurnHelper.h"
#include "props/objTurnHelperWithLimit.h"
#include "props/objTurnWithParameters.h"
#include "props/oneBasketHideTrigger.h"
#include "props/reloadEngine.h"
#include "props/reloadEngineOne.h"
#include "props/reloadEngineOneInside.h"
#include "props/reloadEngineOneRotate.h"
#include "props/reloadEngineTenis.h"
#include "props/spriteAnimation.h"
#include "props/stay2ValidTrigger.h"
#include "props/stayInvalidTrigger.h"
#include "props/stayValidCanTrigger.h"
#include "props/stayValidTrigger.h"
#include "props/stayValidTriggerDestroy.h"
#include "props/tableDestroyTrigger.h"
#include "props/targetBox.h"
#include "props/tenisBox.h"
#include "props/validNoStayTrigger.h"
#include "props/validTrigger.h"
#include "run/directLaunch.h"
#include "run/utilityEngine.h"
#include "scene/bgSound.h"
#include "scene/gameEndEngine.h"
#include "scene/hudClearView.h"
#include "scene/multiEndEngine.h"
#include "scene/playEngine.h"
#include "scene/scoreBoardEngine.h"
#include "scene/scoreFeedback.h"
#include "scene/soundsEngine.h"
#include "scene/startCountdownEngine.h"
#include "scene/swipeHint.h"
#include "scene/timeTimer.h"
#include "services/adGDPR.h"
#include "services/leaderboardManager.h"
#include "shop/shopEngine.h"

// Pairs each class with the name that stands for it in scene files. Class and string are spelled
// alike on each line, so renaming a class means either keeping the old string or changing the
// scenes that use it. A new entry needs its header above as well, because the template needs the
// complete type. A forgotten header stops the build, but a forgotten line here does not.
void registerBehaviours(qe::ClassRegistry& r) {
    r.add<demoThrower>("demoThrower");
    r.add<demoBasket>("demoBasket");
    // stayValidCanTrigger and validNoStayTrigger read this class's enjoyMode() once, in their
    // start. The mode must therefore be settled before a scene's props start; a later change does
    // not reach them until they start again.
    r.add<utilityEngine>("utilityEngine");
    r.add<gameSplash>("gameSplash");
    r.add<directLaunch>("directLaunch");
    r.add<soundsEngine>("soundsEngine");
    r.add<bgSound>("bgSound");
    r.add<languageManager>("languageManager");
    r.add<panelLanguageEngine>("panelLanguageEngine");
    // No header above bears this class's name, so search for the class and not for a file.
    r.add<gameScreenLang>("gameScreenLang");
    r.add<levelsEngine>("levelsEngine");
    // Holds scores in statics that outlast the scene object; resetProcessStatics puts them back.
    r.add<practiceEngine>("practiceEngine");

    // The menus: main menu with its shop, the winner screen, and their fixed labels.
    r.add<mainEngine>("mainEngine");
    r.add<shopEngine>("shopEngine");
    // The triple n belongs to both the class and its string. Correcting one alone would part the
    // name in the scenes from the name registered here.
    r.add<winnnerEngine>("winnnerEngine");
    r.add<mainScreenLang>("mainScreenLang");
    r.add<winnerScreenLang>("winnerScreenLang");

    // The online screens' shared parts.
    r.add<popupEngine>("popupEngine");
    r.add<resCharSprites>("resCharSprites");
    r.add<WSMain>("WSMain");
    r.add<charEngine>("charEngine");
    r.add<settingsEngine>("settingsEngine");
    r.add<newGameEngine>("newGameEngine");
    // Spelled this way in class, header and string alike; keep the three in step.
    r.add<invateGameEngine>("invateGameEngine");
    r.add<WSMyGames>("WSMyGames");
    r.add<WSFriends>("WSFriends");
    r.add<WSGameEnd>("WSGameEnd");
    // Its result fields, such as score and username, are statics, so they remain after the object
    // that showed them has gone.
    r.add<multiEndEngine>("multiEndEngine");
    r.add<WSLeaderboard>("WSLeaderboard");
    // Another class without a header of its own name in the list above.
    r.add<leaderboardList>("leaderboardList");
    r.add<multiMainEngine>("multiMainEngine");
    r.add<multiMyGamesEngine>("multiMyGamesEngine");
    r.add<multiLeaderboardEngine>("multiLeaderboardEngine");
    // The fixed labels of the multiplayer screens (scenes 3 to 6).
    r.add<multiMainScreenLang>("multiMainScreenLang");
    r.add<multiEndScreenLang>("multiEndScreenLang");
    r.add<multiLeaderboardScreenLang>("multiLeaderboardScreenLang");
    r.add<multiMyGamesScreenLang>("multiMyGamesScreenLang");

    // The event screens and the new-game notices.
    r.add<WSEvent>("WSEvent");
    r.add<eventGameEngine>("eventGameEngine");
    r.add<WSEventNewGame>("WSEventNewGame");
    r.add<WSEventLeaderboard>("WSEventLeaderboard");
    r.add<eventFlagRatio>("eventFlagRatio");
    r.add<WSEventSetUserFlag>("WSEventSetUserFlag");
    r.add<WSEventGameEnd>("WSEventGameEnd");
    r.add<WSEventNewGameEnd>("WSEventNewGameEnd");
    // Registered apart from WSNotificationEvent: the two names differ by a suffix, and a scene
    // gets the one it spells out.
    r.add<WSNotification>("WSNotification");
    r.add<WSNotificationEvent>("WSNotificationEvent");
    r.add<multiEventMainScreenLang>("multiEventMainScreenLang");
    r.add<multiEventEndScreenLang>("multiEventEndScreenLang");

    // The frame of every game scene.
    r.add<playEngine>("playEngine");
    // The step rule reads the score through this class's static score(), so props that act every
    // few points need no reference to the board object.
    r.add<scoreBoardEngine>("scoreBoardEngine");
    r.add<scoreFeedback>("scoreFeedback");
    r.add<hudClearView>("hudClearView");
    r.add<swipeHint>("swipeHint");
    r.add<timeTimer>("timeTimer");
    r.add<startCountdownEngine>("startCountdownEngine");
    r.add<gameEndEngine>("gameEndEngine");

    // Platform services. Their overlays' host (ServiceHost) is made in code, never in a scene.
    r.add<adGDPR>("adGDPR");
    // Takes its service from a static pointer, installedService, which resetProcessStatics sets to
    // null.
    r.add<leaderboardManager>("leaderboardManager");
    // scoring triggers
    r.add<basketTrigger>("basketTrigger");
    r.add<basketCupTrigger>("basketCupTrigger");
    r.add<basketCanTrigger>("basketCanTrigger");
    r.add<basket2CanTrigger>("basket2CanTrigger");
    r.add<basketHideTrigger>("basketHideTrigger");
    r.add<basketHideOneObj>("basketHideOneObj");
    r.add<oneBasketHideTrigger>("oneBasketHideTrigger");
    r.add<basketTriggerCover>("basketTriggerCover");
    r.add<basketTriggerCoverOne>("basketTriggerCoverOne");
    r.add<bottomTrigger>("bottomTrigger");
    r.add<bottomTrigger1>("bottomTrigger1");
    r.add<bottomTriggerStep>("bottomTriggerStep");
    r.add<bottomTriggerStep1>("bottomTriggerStep1");
    // Keeps no list of names, so it suits places where the same object may score again; the rest
    // volumes below score a name once.
    r.add<validTrigger>("validTrigger");
    r.add<bottomTriggerForJustBall>("bottomTriggerForJustBall");
    r.add<bottomTriggerForJustBallPractice>("bottomTriggerForJustBallPractice");
    // Clears by name on entry, without waiting for rest: a ball that rolls across is scheduled as
    // well, while other objects may stay.
    r.add<tableDestroyTrigger>("tableDestroyTrigger");
    r.add<ballTableDestroyTrigger>("ballTableDestroyTrigger");
    // Not a restVolume despite the similar name: it derives from the behaviour base directly, and
    // so offers scenes no sounds, score actions or switch.
    r.add<stayInvalidTrigger>("stayInvalidTrigger");
    // Describes needDestroy, so a scene can let resting objects stay in place.
    r.add<stayValidTrigger>("stayValidTrigger");
    // Describes the sounds and actions but not needDestroy, so a scene file cannot set that switch
    // here.
    r.add<stayValidTriggerDestroy>("stayValidTriggerDestroy");
    // Counts names that ever scored, so its count does not fall. With maxScored 9, ten names
    // scored and one taken back still count as 10, which passes the limit.
    r.add<stay2ValidTrigger>("stay2ValidTrigger");
    // Counts points held at the moment. In the same case, with limit 9, ten scored and one taken
    // back leave 9, and the basket stays until another point comes.
    r.add<stayValidCanTrigger>("stayValidCanTrigger");
    r.add<ballStayTrigger>("ballStayTrigger");
    // The reverse of the volumes above: its point comes from objects leaving, and lying still
    // inside means nothing to it.
    r.add<validNoStayTrigger>("validNoStayTrigger");
    // reloaders, targets and breakables, movers
    r.add<reloadEngine>("reloadEngine");
    r.add<reloadEngineOne>("reloadEngineOne");
    r.add<reloadEngineOneInside>("reloadEngineOneInside");
    r.add<reloadEngineOneRotate>("reloadEngineOneRotate");
    r.add<reloadEngineTenis>("reloadEngineTenis");
    // Remembers names, so several objects can each score on one board unless the scene sets
    // oneTimeScore.
    r.add<targetBox>("targetBox");
    // Remembers a single flag instead of names: once something is caught, a different ball does
    // not score either.
    r.add<tenisBox>("tenisBox");
    r.add<breakObject>("breakObject");
    r.add<breakTryObject>("breakTryObject");
    r.add<breakTryObjectPractice>("breakTryObjectPractice");
    // Its jumpedObj list is static and thus common to all instances, and resetProcessStatics
    // empties it between games.
    r.add<basketJumpObj>("basketJumpObj");
    r.add<coverTriggerStep>("coverTriggerStep");
    r.add<coverTriggerStepArray>("coverTriggerStepArray");
    r.add<objMoveHelper>("objMoveHelper");
    r.add<duckMoveHelper>("duckMoveHelper");
    r.add<duckMoveLineHelper>("duckMoveLineHelper");
    r.add<objTurnHelper>("objTurnHelper");
    r.add<objTurnHelperWithLimit>("objTurnHelperWithLimit");
    r.add<objTurnWithParameters>("objTurnWithParameters");
    r.add<introSmoothMove>("introSmoothMove");
    // Starts its own loop, so a scene need not bind playAnimation; binding it adds a further loop
    // on the same counter.
    r.add<spriteAnimation>("spriteAnimation");
    r.add<objDestroy>("objDestroy");
    r.add<objSound>("objSound");
    r.add<hitObjSound>("hitObjSound");
}

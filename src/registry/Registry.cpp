// The one list of behaviour classes. A class that is not listed here cannot appear in a scene file;
// listing them in one place also keeps the linker from dropping any of them.
#include "registry/Registry.h"

#include "demo/demoBasket.h"
#include "demo/demoThrower.h"
#include "i18n/languageManager.h"
#include "i18n/mainScreenLang.h"
#include "i18n/panelLanguageEngine.h"
#include "i18n/screenLang.h"
#include "i18n/winnerScreenLang.h"
#include "platform/scene/Describe.h"
#include "practice/practiceEngine.h"
#include "practice/shopEngine.h"
#include "run/gameSplash.h"
#include "run/levelsEngine.h"
#include "run/mainEngine.h"
#include "run/utilityEngine.h"
#include "run/winnnerEngine.h"
#include "scene/bgSound.h"
#include "scene/gameEndEngine.h"
#include "scene/playEngine.h"
#include "scene/scoreBoardEngine.h"
#include "scene/soundsEngine.h"
#include "scene/startCountdownEngine.h"
#include "scene/timeTimer.h"
#include "services/adGDPR.h"
#include "services/leaderboardManager.h"

void registerBehaviours(qe::ClassRegistry& r) {
    r.add<demoThrower>("demoThrower");
    r.add<demoBasket>("demoBasket");
    r.add<utilityEngine>("utilityEngine");
    r.add<gameSplash>("gameSplash");
    r.add<soundsEngine>("soundsEngine");
    r.add<bgSound>("bgSound");
    r.add<languageManager>("languageManager");
    r.add<panelLanguageEngine>("panelLanguageEngine");
    r.add<gameScreenLang>("gameScreenLang");
    r.add<levelsEngine>("levelsEngine");
    r.add<practiceEngine>("practiceEngine");

    // The menus: main menu with its shop, the winner screen, and their fixed labels.
    r.add<mainEngine>("mainEngine");
    r.add<shopEngine>("shopEngine");
    r.add<winnnerEngine>("winnnerEngine");
    r.add<mainScreenLang>("mainScreenLang");
    r.add<winnerScreenLang>("winnerScreenLang");

    // The frame of every game scene.
    r.add<playEngine>("playEngine");
    r.add<scoreBoardEngine>("scoreBoardEngine");
    r.add<timeTimer>("timeTimer");
    r.add<startCountdownEngine>("startCountdownEngine");
    r.add<gameEndEngine>("gameEndEngine");

    // Platform services. Their overlays' host (ServiceHost) is made in code, never in a scene.
    r.add<adGDPR>("adGDPR");
    r.add<leaderboardManager>("leaderboardManager");
}

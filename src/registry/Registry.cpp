// The one list of behaviour classes. A class that is not listed here cannot appear in a scene file;
// listing them in one place also keeps the linker from dropping any of them.
#include "registry/Registry.h"

#include "demo/demoBasket.h"
#include "demo/demoThrower.h"
#include "i18n/languageManager.h"
#include "platform/scene/Describe.h"
#include "props/ballStayTrigger.h"
#include "props/ballTableDestroyTrigger.h"
#include "props/basket2CanTrigger.h"
#include "props/basketCupTrigger.h"
#include "props/basketHideOneObj.h"
#include "props/basketHideTrigger.h"
#include "props/basketTrigger.h"
#include "props/basketTriggerCover.h"
#include "props/basketTriggerCoverOne.h"
#include "props/bottomTrigger.h"
#include "props/bottomTrigger1.h"
#include "props/bottomTriggerForJustBall.h"
#include "props/bottomTriggerForJustBallPractice.h"
#include "props/bottomTriggerStep.h"
#include "props/bottomTriggerStep1.h"
#include "props/oneBasketHideTrigger.h"
#include "props/stay2ValidTrigger.h"
#include "props/stayInvalidTrigger.h"
#include "props/stayValidCanTrigger.h"
#include "props/stayValidTrigger.h"
#include "props/stayValidTriggerDestroy.h"
#include "props/tableDestroyTrigger.h"
#include "props/validNoStayTrigger.h"
#include "props/validTrigger.h"
#include "run/utilityEngine.h"
#include "scene/bgSound.h"
#include "scene/soundsEngine.h"

void registerBehaviours(qe::ClassRegistry& r) {
    r.add<demoThrower>("demoThrower");
    r.add<demoBasket>("demoBasket");
    r.add<utilityEngine>("utilityEngine");
    r.add<soundsEngine>("soundsEngine");
    r.add<bgSound>("bgSound");
    r.add<languageManager>("languageManager");
    // scoring triggers
    r.add<basketTrigger>("basketTrigger");
    r.add<basketCupTrigger>("basketCupTrigger");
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
    r.add<validTrigger>("validTrigger");
    r.add<bottomTriggerForJustBall>("bottomTriggerForJustBall");
    r.add<bottomTriggerForJustBallPractice>("bottomTriggerForJustBallPractice");
    r.add<tableDestroyTrigger>("tableDestroyTrigger");
    r.add<ballTableDestroyTrigger>("ballTableDestroyTrigger");
    r.add<stayInvalidTrigger>("stayInvalidTrigger");
    r.add<stayValidTrigger>("stayValidTrigger");
    r.add<stayValidTriggerDestroy>("stayValidTriggerDestroy");
    r.add<stay2ValidTrigger>("stay2ValidTrigger");
    r.add<stayValidCanTrigger>("stayValidCanTrigger");
    r.add<ballStayTrigger>("ballStayTrigger");
    r.add<validNoStayTrigger>("validNoStayTrigger");
}

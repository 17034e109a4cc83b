// The one list of behaviour classes. A class that is not listed here cannot appear in a scene file;
// listing them in one place also keeps the linker from dropping any of them.
#include "registry/Registry.h"

#include "demo/demoBasket.h"
#include "demo/demoThrower.h"
#include "i18n/languageManager.h"
#include "platform/scene/Describe.h"
#include "props/basketJumpObj.h"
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
#include "props/reloadEngine.h"
#include "props/reloadEngineOne.h"
#include "props/reloadEngineOneInside.h"
#include "props/reloadEngineOneRotate.h"
#include "props/reloadEngineTenis.h"
#include "props/spriteAnimation.h"
#include "props/targetBox.h"
#include "props/tenisBox.h"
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
    r.add<reloadEngine>("reloadEngine");
    r.add<reloadEngineOne>("reloadEngineOne");
    r.add<reloadEngineOneInside>("reloadEngineOneInside");
    r.add<reloadEngineOneRotate>("reloadEngineOneRotate");
    r.add<reloadEngineTenis>("reloadEngineTenis");
    r.add<targetBox>("targetBox");
    r.add<tenisBox>("tenisBox");
    r.add<breakObject>("breakObject");
    r.add<breakTryObject>("breakTryObject");
    r.add<breakTryObjectPractice>("breakTryObjectPractice");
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
    r.add<spriteAnimation>("spriteAnimation");
    r.add<objDestroy>("objDestroy");
    r.add<objSound>("objSound");
    r.add<hitObjSound>("hitObjSound");
}

#include "online/WSUtility.h"

#include "platform/core/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "run/SettingKeys.h"

int WSUtility::getUID() {
    qe::Runtime* rt = qe::Runtime::active();
    return rt ? rt->settings->getInt(settingKeys::multiUserId, 0) : 0;
}

void WSUtility::setUID(int id) {
    if (qe::Runtime* rt = qe::Runtime::active()) rt->settings->setInt(settingKeys::multiUserId, id);
}

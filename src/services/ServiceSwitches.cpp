/*
 * Looks the switch up afresh on every call, so a changed setting takes effect at once.
 */
#include "services/ServiceSwitches.h"

#include "platform/core/Runtime.h"
#include "platform/settings/SettingsStore.h"

int ServiceSwitches::value(const char* key) {
    qe::Runtime* rt = qe::Runtime::active();
    if (!rt || !rt->settings) return 0;
    return rt->settings->getInt(key, 0);
}

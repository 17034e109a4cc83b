/*
 * Hands out two texts fixed at build time: the secret must be defined, while the version falls
 * back to "dev".
 */
#include "server/Config.h"

#ifndef QUINDLE_WS_SECRET
#error "QUINDLE_WS_SECRET comes from the build (CMake cache variable of the same name)"
#endif
#ifndef QUINDLE_VERSION
#define QUINDLE_VERSION "dev"
#endif

namespace server {

const char* defaultSecret() {
    return QUINDLE_WS_SECRET;
}

const char* serverVersion() {
    return QUINDLE_VERSION;
}

} // namespace server

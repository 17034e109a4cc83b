#pragma once
// The game's behaviour classes as the program registers them, for tests that load game scenes.
#include "platform/loader/Describe.h"
#include "registry/Registry.h"

namespace qetest {

// Every game behaviour, then what `addOwn` adds: a test's own fixture classes.
template <class AddOwn> qe::ClassRegistry gameRegistryWith(AddOwn addOwn) {
    qe::ClassRegistry r;
    registerBehaviours(r);
    addOwn(r);
    return r;
}

// Every game behaviour and nothing else, made once.
inline const qe::ClassRegistry& gameRegistry() {
    static const qe::ClassRegistry r = gameRegistryWith([](qe::ClassRegistry&) {});
    return r;
}

} // namespace qetest

/*
 * Creates a runtime's session on first request and stores it in that runtime, which then owns it.
 */
#include "session/GameSession.h"

GameSession& GameSession::current() {
    qe::Runtime* rt = qe::Runtime::active();
    if (!rt) {
        thread_local GameSession detached;
        return detached;
    }
    return of(*rt);
}

GameSession& GameSession::of(qe::Runtime& rt) {
    if (!rt.session) rt.session = std::make_unique<GameSession>();
    // The cast is unchecked, so rt.session must hold a GameSession.
    return static_cast<GameSession&>(*rt.session);
}

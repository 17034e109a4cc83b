/*
 * Carries one form post at a time for a screen and sorts out how it ended. The send routine posts,
 * waits for the transfer and passes the body to the screen's reply handler, or raises the
 * connection-error popup. The handler's accept call then ends in accepted, which decides whether
 * the data may be used.
 */
#include "online/WSRequester.h"

#include "online/WSUtility.h"
#include "online/popupEngine.h"
#include "platform/core/Runtime.h"
#include "platform/net/HttpAwait.h"
#include "platform/ui/UiRefs.h"

qe::Routine WSRequester::send(std::string operation, std::string material, qe::FormFields extra, Reply reply,
                              Action retry, bool quiet, Action failed) {
    if (isRunning) co_return;
    isRunning = true;
    if (!quiet) qe::show(panelWsLoading, true);
    qe::Runtime* rt = qe::Runtime::active();
    qe::HttpClient* http = rt ? rt->http.get() : nullptr;
    bool ok = false;
    std::string body;
    if (http && !WSUtility::uri().empty()) {
        qe::RequestId id =
            http->post(WSUtility::uri() + operation, WSUtility::form(operation, material, extra));
        co_await qe::transfer(*http, id);
        if (const qe::HttpResult* r = http->result(id)) {
            ok = r->ok;
            // Copied out while the result is still held, because the request is released just
            // below.
            if (ok) body = r->body;
        }
        http->release(id);
    }
    // Cleared before the callbacks run, so a handler can start the next request; otherwise send
    // would return at once.
    isRunning = false;
    // On success the overlay is left showing; accepted takes it down once the handler calls
    // accept.
    if (ok) {
        if (reply) reply(body);
        co_return;
    }
    qe::show(panelWsLoading, false);
    if (failed) failed();
    popupEngine::connectionError(std::move(retry));
}

bool WSRequester::accepted(bool readable, const ErrorModel& error, Action retry, Action update) {
    qe::show(panelWsLoading, false);
    if (!readable) {
        popupEngine::connectionError(std::move(retry));
        return false;
    }
    if (!error.failed()) return true;
    if (update && error.is("99"))
        popupEngine::showPopup(error, false, std::move(update));
    else
        popupEngine::showPopup(error, true, nullptr);
    return false;
}

#pragma once
// One screen component's side of the request cycle: its in-flight flag and its loading overlay. A
// component keeps one of these for all its operations (they exclude each other), starts `send` as a
// routine of its own (so a request in flight ends with the scene), and begins each reply handler
// with `accept`. A screen adds only its fields, key material and what it does with the data.
//
//   startRoutine(ws.send("wsMyGames", "", {}, [this](const std::string& body) { onMyGames(body); },
//                        [this] { wsUpdate(); }));
//   void onMyGames(const std::string& body) {
//       BaseMyGamesModel reply;
//       if (!ws.accept(body, reply, [this] { wsUpdate(); })) return;
//       ... reply.data ...
//   }
#include "online/WSModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpClient.h"

#include <functional>
#include <string>

struct WSRequester {
    using Reply = std::function<void(const std::string& body)>;
    using Action = std::function<void()>;

    bool isRunning = false;
    qe::ObjRef panelWsLoading;

    // A request already in flight drops this one. Otherwise the overlay shows (not when `quiet`:
    // the profile request and the notification poll), the form goes out, and once the transfer ends
    // with an HTTP status below 400 the body goes to `reply`; any other end hides the overlay and
    // shows the connection-error popup, whose button runs `retry` (none: it only closes).
    qe::Routine send(std::string operation, std::string material, qe::FormFields extra, Reply reply,
                     Action retry, bool quiet = false, Action failed = {});

    // The reply handler's first steps: reads the envelope into `out` and hides the overlay. An
    // unreadable body (not JSON, a member of the wrong type) shows the connection-error popup with
    // `retry`; an error reply shows the server's popup with a close button (the "99" of an outdated
    // client, when `update` is given, without one and with `update` on its button). True when the
    // data are to be used.
    template <class Envelope>
    bool accept(const std::string& body, Envelope& out, Action retry, Action update = {}) {
        out = Envelope::CreateFromJSON(body);
        return accepted(out.readable, out.error, std::move(retry), std::move(update));
    }

private:
    bool accepted(bool readable, const ErrorModel& error, Action retry, Action update);
};

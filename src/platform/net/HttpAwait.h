#pragma once
// A web request as something a routine waits for: resumed once per frame until the transfer ends.
//   auto id = runtime().http->post(url, fields);
//   co_await qe::transfer(*runtime().http, id);
#include "platform/core/Routine.h"
#include "platform/net/HttpClient.h"

namespace qe {

inline WaitUntil transfer(const HttpClient& client, RequestId id) {
    return until([&client, id] { return client.isDone(id); });
}

} // namespace qe

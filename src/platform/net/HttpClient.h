#pragma once
// Form POSTs to the game service, started and then polled once per frame from the main thread.
// Nothing here ever blocks a frame: the transfers run inside libcurl's multi interface (with its
// threaded resolver for DNS) and poll() only advances what is ready. No curl type crosses this header.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qe {

// Limits that turn a dead or dripping server into a failed transfer instead of a wait without end.
// A value of 0 switches that limit off.
struct HttpTimeouts {
    long connectSeconds = 10;
    long lowSpeedBytesPerSecond = 1; // slower than this for lowSpeedSeconds ends the transfer
    long lowSpeedSeconds = 20;
    long totalSeconds = 60;
};

// Handle of a request; 0 is never handed out.
using RequestId = std::uint32_t;

struct HttpResult {
    bool done = false; // the transfer has ended, one way or the other
    bool ok = false;   // completed with an HTTP status below 400
    long status = 0;   // HTTP status, 0 when no reply arrived
    std::string body;  // reply text, kept for error statuses too
    std::string error; // why it failed; empty when ok
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
public:
    explicit HttpClient(HttpTimeouts timeouts = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Process-wide set-up: libcurl's global init and SIGPIPE ignored. Call it from main() before SDL
    // or anything else starts threads; later calls do nothing.
    static void globalInit();
    // Whether this libcurl resolves names off the calling thread (so DNS never stalls a frame).
    static bool hasAsyncResolver();

    // Starts a form-encoded UTF-8 POST of the fields, in their order. Always returns a usable id: a
    // request that cannot even start reads as done and failed.
    RequestId post(const std::string& url, const FormFields& fields);

    // Advances every transfer without waiting; the engine calls it once per frame.
    void poll();

    // nullptr for ids that were never handed out or have been released.
    const HttpResult* result(RequestId id) const;
    // True when the request has ended, was cancelled, or is unknown, so a wait on it always ends.
    bool isDone(RequestId id) const;
    // Aborts a transfer in flight; its result then reads done, not ok, error "cancelled".
    void cancel(RequestId id);
    // Forgets a request; one still in flight is aborted first.
    void release(RequestId id);
    // Number of transfers still in flight.
    int pending() const;

    // The request body for these fields: name=value pairs joined by '&', both percent-encoded.
    static std::string formEncode(const FormFields& fields);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace qe

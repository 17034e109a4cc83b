#pragma once
// The game web service without its transport: routes a request (method, path, body) to its
// operation and answers. The HTTP server in front of it only moves bytes; tests and the embedded
// copy use the same routes.
#include "server/Config.h"
#include "server/Dictionary.h"
#include "server/EventSchedule.h"
#include "server/GameLimits.h"
#include "server/Metrics.h"
#include "server/RateLimit.h"
#include "server/Reply.h"
#include "server/db/Database.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace server {

inline constexpr std::string_view operationPrefix = "/webservice11.asmx/";
inline constexpr size_t maxBodyBytes = 16 * 1024;

struct HttpReply {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    std::string allow;     // for 405: the method the path takes
    std::string operation; // label for the log and metrics: an operation, "health", "metrics" or "other"
    std::string result;    // "ok", the refusal's errCode, "-" outside the envelope, or for a 429 the
                           // limit that refused: "uuid" or "address"
    int retryAfter = 0;    // for 429: whole seconds until the limit lets a request through
};

// True when `version` is older than `minimum` ("1.9" < "1.10"; missing parts count as 0; a version
// with no number at all is older than any minimum).
bool versionOlder(std::string_view version, std::string_view minimum);

class Service {
public:
    // Opens the database and reads the dictionaries; null with the reason when either fails.
    static std::unique_ptr<Service> create(const ServerConfig& config, std::string& error);

    // `client`: the client's address, for its rate limit (empty: none applies).
    HttpReply route(std::string_view method, std::string_view target, std::string_view body,
                    std::string_view client = {});
    // The 413 for a body over maxBodyBytes, labelled like the path's other replies.
    HttpReply tooLarge(std::string_view target) const;
    // Runs one operation on a form body: the envelope and its result label. Given `retryAfter`, the
    // device's rate limit applies once its key has checked out (so no forger can spend another
    // device's tokens): over it, the envelope is empty and *retryAfter the seconds to wait.
    Envelope handle(std::string_view operation, std::string_view body, std::string& result,
                    double* retryAfter = nullptr);

    ServerConfig config;
    std::unique_ptr<db::Database> db;
    Dictionary texts;
    EventSchedule events;
    GameLimits limits;
    Metrics metrics;
    unsigned long long seedBase = 0;          // --seed, or drawn at start
    std::atomic<unsigned long long> draws{0}; // requests so far, for their seeds
    RateLimit uuidLimit;
    RateLimit addressLimit;

private:
    std::string label(std::string_view path) const;
};

} // namespace server

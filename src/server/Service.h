#pragma once
// The game web service without its transport: routes a request (method, path, body) to its
// operation and answers. The HTTP server in front of it only moves bytes; tests and the embedded
// copy use the same routes.
#include "server/Config.h"
#include "server/Dictionary.h"
#include "server/GameLimits.h"
#include "server/Metrics.h"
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
    std::string result;    // "ok", the refusal's errCode, or "-" outside the envelope
};

// True when `version` is older than `minimum` ("1.9" < "1.10"; missing parts count as 0; a version
// with no number at all is older than any minimum).
bool versionOlder(std::string_view version, std::string_view minimum);

class Service {
public:
    // Opens the database and reads the dictionaries; null with the reason when either fails.
    static std::unique_ptr<Service> create(const ServerConfig& config, std::string& error);

    HttpReply route(std::string_view method, std::string_view target, std::string_view body);
    // The 413 for a body over maxBodyBytes, labelled like the path's other replies.
    HttpReply tooLarge(std::string_view target) const;
    // Runs one operation on a form body: the envelope and its result label.
    Envelope handle(std::string_view operation, std::string_view body, std::string& result);

    ServerConfig config;
    std::unique_ptr<db::Database> db;
    Dictionary texts;
    GameLimits limits;
    Metrics metrics;
    unsigned long long seedBase = 0;          // --seed, or drawn at start
    std::atomic<unsigned long long> draws{0}; // requests so far, for their seeds

private:
    std::string label(std::string_view path) const;
};

} // namespace server

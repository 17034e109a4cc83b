/*
 * Records each custom event twice: in the active runtime's list and as a JSON line at the end of
 * the queue file. Without an active runtime the event is dropped.
 */
#include "services/LocalAnalytics.h"

#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/settings/DataFile.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>

namespace {
std::string utcNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}
} // namespace

std::string LocalAnalytics::queuePath() {
    qe::Runtime* rt = qe::Runtime::active();
    if (!rt) return {};
    return (std::filesystem::path(rt->config.dataDir) / fileName).string();
}

void LocalAnalytics::send(const std::string& name, const std::optional<std::string>& data) {
    qe::Runtime* rt = qe::Runtime::active();
    if (!rt) return;
    // The list has no null, so a missing parameter map and an empty one look alike here; the file
    // keeps them apart as null and "".
    rt->analytics.push_back({name, data.value_or("")});
    // The ordered type keeps the keys as written: name, data, time.
    nlohmann::ordered_json line = {{"name", name}, {"data", nullptr}, {"time", utcNow()}};
    if (data) line["data"] = *data;
    std::string path = queuePath();
    // Replacement of bad UTF-8 keeps a stray byte from losing the event.
    if (!qe::DataFile::appendLine(path, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        qe::logLine("analytics: cannot append to " + path);
}

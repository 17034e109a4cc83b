#include "services/GamesServiceFile.h"

#include "platform/log/Log.h"
#include "platform/settings/DataFile.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

bool readState(const Json& root, GamesServiceState& out) {
    if (!root.is_object() || root.value("format", 0) != GamesServiceFile::format) return false;
    if (root.contains("leaderboards")) {
        const Json& boards = root["leaderboards"];
        if (!boards.is_object()) return false;
        for (const auto& [id, entry] : boards.items()) {
            if (!entry.is_object() || !entry.contains("best") || !entry["best"].is_number_integer() ||
                !entry.contains("last") || !entry["last"].is_number_integer())
                return false;
            out.leaderboards[id] = {entry["best"].get<std::int64_t>(), entry["last"].get<std::int64_t>()};
        }
    }
    if (root.contains("achievements")) {
        const Json& achievements = root["achievements"];
        if (!achievements.is_object()) return false;
        for (const auto& [id, percent] : achievements.items()) {
            if (!percent.is_number()) return false;
            double p = percent.get<double>();
            if (!(p >= 0 && p <= 100)) return false;
            out.achievements[id] = p;
        }
    }
    return true;
}

} // namespace

GamesServiceState GamesServiceFile::load() const {
    std::string text;
    switch (qe::DataFile::readAll(path, text)) {
    case qe::DataFile::Read::Missing:
        return {};
    case qe::DataFile::Read::Failed:
        qe::logLine("games service: cannot read " + path + "; starting fresh");
        return {};
    case qe::DataFile::Read::Ok:
        break;
    }
    GamesServiceState state;
    Json root = Json::parse(text, nullptr, false);
    if (!root.is_discarded() && readState(root, state)) return state;
    std::string aside = qe::DataFile::moveAside(path);
    if (aside.empty())
        qe::logLine("games service: damaged file " + path + " could not be kept aside; starting fresh");
    else
        qe::logLine("games service: damaged file kept as " + aside + "; starting fresh");
    return {};
}

bool GamesServiceFile::save(const GamesServiceState& state) const {
    Json root = {{"format", format}, {"leaderboards", Json::object()}, {"achievements", Json::object()}};
    for (const auto& [id, score] : state.leaderboards)
        root["leaderboards"][id] = {{"best", score.best}, {"last", score.last}};
    for (const auto& [id, percent] : state.achievements)
        root["achievements"][id] = percent;
    if (qe::DataFile::writeAtomic(path, root.dump(2) + "\n")) return true;
    qe::logLine("games service: cannot write " + path);
    return false;
}

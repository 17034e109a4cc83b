/*
 * Loads and saves the scores and achievements, with care not to lose what the player already has.
 * load() sorts a file into missing, unreadable, damaged or good, and its outcome sets saveBlocked,
 * which save() obeys. Call load() before the first save(), or an existing file may be overwritten
 * without having been looked at. Problems go through tell(), which reaches the log, stderr and the
 * notice board.
 */
#include "services/GamesServiceFile.h"

#include "platform/json/LimitedParse.h"
#include "platform/log/Log.h"
#include "platform/settings/DataFile.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>

namespace {

using Json = nlohmann::json;

// A whole number that fits 64 signed bits (a number of 2^63 or more would wrap).
bool readInt64(const Json& v, std::int64_t& out) {
    // Unsigned values are checked first because is_number_integer() is true for them as well.
    // 21000 passes, 2^63 does not, and 21000.0 is refused as a floating-point number.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return false;
    } else if (!v.is_number_integer()) {
        return false;
    }
    out = v.get<std::int64_t>();
    return true;
}

// A missing section leaves its map empty, but one bad entry rejects the whole file. `out` may be
// partly filled by then, so it must be dropped on false, as load() does.
bool readState(const Json& root, GamesServiceState& out) {
    if (!root.is_object()) return false;
    auto format = root.find("format");
    std::int64_t version = 0;
    if (format == root.end() || !readInt64(*format, version) || version != GamesServiceFile::format)
        return false;
    if (root.contains("leaderboards")) {
        const Json& boards = root["leaderboards"];
        if (!boards.is_object()) return false;
        for (const auto& [id, entry] : boards.items()) {
            GamesServiceState::Score score;
            if (!entry.is_object() || !entry.contains("best") || !readInt64(entry["best"], score.best) ||
                !entry.contains("last") || !readInt64(entry["last"], score.last))
                return false;
            out.leaderboards[id] = score;
        }
    }
    if (root.contains("achievements")) {
        const Json& achievements = root["achievements"];
        if (!achievements.is_object()) return false;
        for (const auto& [id, percent] : achievements.items()) {
            if (!percent.is_number()) return false;
            double p = percent.get<double>();
            // Written as a negated range so that a NaN would be refused too.
            if (!(p >= 0 && p <= 100)) return false;
            out.achievements[id] = p;
        }
    }
    return true;
}

} // namespace

GamesServiceState GamesServiceFile::load() {
    saveBlocked = false;
    std::string text;
    qe::DataFile::Read read = qe::DataFile::readAll(path, text, maxFileBytes);
    // No file yet is the normal first run: the state is empty and saving stays allowed.
    if (read == qe::DataFile::Read::Missing) return {};
    if (read == qe::DataFile::Read::Failed || read == qe::DataFile::Read::NotAFile) {
        // The player's bests are in there: never write over a file that could not be read.
        blockSaving("cannot read " + path + " (" + qe::DataFile::describe(read) + ")");
        return {};
    }
    GamesServiceState state;
    Json root;
    std::string why;
    // A read that ended in any other way, or a text that fails to parse or has the wrong shape,
    // goes on to be treated as damaged.
    if (read == qe::DataFile::Read::Ok && qe::parseJsonLimited(text, root, {maxDepth, false}, why) &&
        readState(root, state))
        return state;
    std::string aside = qe::DataFile::moveAside(path);
    // Without a copy set aside, the next save would replace the damaged file, so saving is blocked
    // instead.
    if (aside.empty()) {
        blockSaving("damaged file " + path + " could not be kept aside");
        return {};
    }
    tell("damaged file kept as " + aside + "; scores start fresh", "scoresreset");
    return {};
}

void GamesServiceFile::tell(const std::string& what, const char* noticeKey) const {
    qe::logLine("games service: " + what);
    std::fprintf(stderr, "quindle: %s\n", what.c_str());
    if (notices) notices->post(noticeKey, what);
}

void GamesServiceFile::blockSaving(const std::string& why) {
    saveBlocked = true;
    tell(why + "; scores will not be saved this session", "scoresunreadable");
}

bool GamesServiceFile::save(const GamesServiceState& state) const {
    if (saveBlocked) return false;
    // Both sections start as objects, so an empty one is written as {} and readState accepts it.
    Json root = {{"format", format}, {"leaderboards", Json::object()}, {"achievements", Json::object()}};
    for (const auto& [id, score] : state.leaderboards)
        root["leaderboards"][id] = {{"best", score.best}, {"last", score.last}};
    for (const auto& [id, percent] : state.achievements)
        root["achievements"][id] = percent;
    std::string error;
    // The replace handler puts a substitute character for invalid UTF-8 in an id, where dump()
    // would otherwise throw.
    if (qe::DataFile::writeAtomic(path, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", 0644,
                                  &error)) {
        // A success ends the run of failures, so the next failure is told to the player again.
        writeFailureTold = false;
        return true;
    }
    std::string what = "cannot write " + path + " (" + error + ")";
    if (writeFailureTold) {
        qe::logLine("games service: " + what);
    } else {
        // Every score after it fails the same way: the player hears of it once.
        tell(what + "; scores are kept and saved again with the next one", "savefailed");
        writeFailureTold = true;
    }
    return false;
}

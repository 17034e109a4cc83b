#pragma once
// The local games service's memory: both leaderboards and all achievements, in one JSON file of the
// data directory that a player can read:
//
//     {
//       "format": 1,
//       "leaderboards": { "lb.quindle.the_richest": { "best": 21000, "last": 21000 } },
//       "achievements": { "ach.quindle.win_1000": 100.0 }
//     }
//
// Saving writes a temporary file and renames it over the old one. A file that is not of this shape
// is damaged (so is one larger than maxFileBytes or nested deeper than maxDepth): it is kept aside as
// "<file>.damaged-<unix seconds>", the state starts fresh, and the log says so once. A file that
// exists but cannot be read (another owner, a folder in its place), or a damaged one that cannot be
// moved, is never written over: the log and stderr say so and nothing is saved this session. A
// write that fails is said on stderr once until one works. What stderr hears of is also posted to
// `notices` (when set) for the game to show: "scoresreset", "scoresunreadable", "savefailed".
#include "platform/log/Notice.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

struct GamesServiceState {
    struct Score {
        std::int64_t best = 0;
        std::int64_t last = 0;
    };
    std::map<std::string, Score> leaderboards;  // by leaderboard id
    std::map<std::string, double> achievements; // by achievement id: progress in percent, 0 to 100
};

class GamesServiceFile {
public:
    static constexpr int format = 1;
    static constexpr std::size_t maxFileBytes = 1 << 20;
    static constexpr std::size_t maxDepth = 16;
    explicit GamesServiceFile(std::string path) : path(std::move(path)) {}

    GamesServiceState load();
    // False when the file could not be written, or when saving is blocked since load().
    bool save(const GamesServiceState& state) const;

    const std::string path;
    bool saveBlocked = false;
    qe::NoticeBoard* notices = nullptr;

private:
    mutable bool writeFailureTold = false;
    void blockSaving(const std::string& why);
    void tell(const std::string& what, const char* noticeKey) const;
};

#pragma once
// What the game remembers between launches: ints and strings by case-sensitive key.
//
// The file is a pretty-printed JSON object, keys sorted, so a player or a test can read and edit it:
//
//     {
//       "GAMEBUCKS": 120,
//       "GAMESCORES": "12-0-7",
//       "Sound": 1
//     }
//
// A JSON integer that fits 32 bits is an int and a JSON string is a string. In a hand-edited file,
// a key holding anything else (a fraction, true, null, a list, an object, a too-large number) is
// skipped with a log line and the other keys load; since the next save drops it, a copy of the file
// as it was is kept first as `<file>.damaged-<unix-seconds>`. A file that is not a JSON object at
// all, nests deeper than kMaxDepth or is larger than kMaxFileBytes is damaged: it is renamed to
// `<file>.damaged-<unix-seconds>` (with "-2", "-3"... if that name is taken, so no earlier copy is
// ever overwritten), the store starts empty, and stderr and the log say so once.
//
// A file that exists but cannot be read (another owner, no permission, a folder or a FIFO in its
// place), or a damaged one that cannot be kept aside, is never written over: the store says so on
// stderr and in the log, starts on defaults and saves nothing; each flush reads the file again,
// and once that works the changes made meanwhile go over what it holds and saving resumes.
//
// flush() writes only when something changed since the last load or successful flush (setting a key
// to the value it already has is no change). It writes `<file>.tmp`, syncs it, renames it over the
// file and syncs the directory, so a crash at any moment leaves the old or the new file whole.
// Strings are written as UTF-8; bytes that are not valid UTF-8 become U+FFFD. A failed write (a full
// disk, a read-only folder) keeps the changes pending and is told on stderr once, until a save works.
//
// What stderr hears of is also posted to `notices` (when set) for the game to show the player:
// "savefailed", "settingsreset" (the file or some keys were put aside) and "settingsunreadable".
#include "platform/log/Notice.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qe {

class SettingsStore {
public:
    using Value = std::variant<int, std::string>;

    explicit SettingsStore(std::string filePath);

    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxDepth = 64;

    // Replaces the contents with the file's. A missing file is an empty store (true). A damaged or
    // unreadable file gives an empty store and false.
    bool load();
    // Whether saving waits for a file that cannot be read (or a damaged one that could not be moved).
    bool savingBlocked() const { return saveBlocked; }

    int getInt(const std::string& key, int def = 0) const;                            // def for a string
    std::string getString(const std::string& key, const std::string& def = "") const; // def for an int
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // False (and logged) when the file could not be written or saving is blocked; the changes stay
    // pending.
    bool flush();

    // Sorted by key.
    std::vector<std::pair<std::string, Value>> entries() const;

    const std::string& filePath() const { return path; }

    // Where the failures a player must know about go; null: stderr and the log only.
    NoticeBoard* notices = nullptr;

    // One int of a settings file, read with the same limits but changing nothing (no damaged file is
    // put aside): for a process that must not own the file, such as a second copy of the game.
    static std::optional<int> peekInt(const std::string& filePath, const std::string& key);

    // $XDG_DATA_HOME/quindle when that is an absolute path, else $HOME/.local/share/quindle.
    static std::string defaultDataDir();

private:
    enum class Outcome { Read, Damaged, Unreadable };
    void set(const std::string& key, Value value);
    Outcome readFile(std::map<std::string, Value>& into);
    bool retryRead();
    void blockSaving(const std::string& why);
    void tell(const std::string& what, const char* noticeKey);

    std::string path;
    std::map<std::string, Value> values;
    bool dirty = false;
    bool saveBlocked = false;
    bool blockTold = false;
    bool writeFailureTold = false;
    // While saving is blocked: what was set (a value) or deleted (none) since, and whether all was.
    std::map<std::string, std::optional<Value>> changes;
    bool clearedAll = false;
};

} // namespace qe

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
// skipped with a log line and the other keys load. A file that is not a JSON object at all is
// damaged: it is renamed to `<file>.damaged-<unix-seconds>` (with "-2", "-3"... if that name is
// taken, so no earlier copy is ever overwritten), the store starts empty, and the log says so once.
//
// flush() writes only when something changed since the last load or successful flush (setting a key
// to the value it already has is no change). It writes `<file>.tmp`, syncs it, renames it over the
// file and syncs the directory, so a crash at any moment leaves the old or the new file whole.
// Strings are written as UTF-8; bytes that are not valid UTF-8 become U+FFFD.
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qe {

class SettingsStore {
public:
    using Value = std::variant<int, std::string>;

    explicit SettingsStore(std::string filePath);

    // Replaces the contents with the file's. A missing file is an empty store (true). A damaged or
    // unreadable file gives an empty store and false.
    bool load();

    int getInt(const std::string& key, int def = 0) const;                            // def for a string
    std::string getString(const std::string& key, const std::string& def = "") const; // def for an int
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // False (and logged) when the file could not be written; the changes stay pending.
    bool flush();

    // Sorted by key.
    std::vector<std::pair<std::string, Value>> entries() const;

    const std::string& filePath() const { return path; }

    // $XDG_DATA_HOME/quindle when that is an absolute path, else $HOME/.local/share/quindle.
    static std::string defaultDataDir();

private:
    void set(const std::string& key, Value value);

    std::string path;
    std::map<std::string, Value> values;
    bool dirty = false;
};

} // namespace qe

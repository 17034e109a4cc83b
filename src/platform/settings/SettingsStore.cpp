/*
 * Keeps integer and string settings in memory and mirrors them to one JSON file. Loading fills the
 * map, setters change it and mark it dirty, and only flush writes it back. When the file can't be
 * read, or its damaged content can't be kept, saving is blocked; edits are then also recorded in
 * `changes` and `clearedAll`. The next flush with something to save reads the file again and
 * replays those edits over it before writing, so values it never saw aren't lost.
 */
#include "platform/settings/SettingsStore.h"

#include "platform/json/LimitedParse.h"
#include "platform/log/Log.h"
#include "platform/settings/DataFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <pwd.h>
#include <unistd.h>

namespace qe {
namespace {

using Json = nlohmann::json;

std::string errorText() {
    return std::strerror(errno);
}

// Accepts only whole numbers that fit an int: 3000000000 is refused, and so is 1.0, which the
// parser stores as a float. The unsigned case comes first because is_number_integer is true for
// unsigned values too, and a huge one would turn negative when read as int64.
bool asInt(const Json& v, int& out) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    return false;
}

// A value for a log line: short, whatever the file held.
std::string excerpt(const Json& v) {
    constexpr std::size_t kLength = 60;
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() <= kLength ? text : text.substr(0, kLength) + "...";
}

} // namespace

SettingsStore::SettingsStore(std::string filePath) : path(std::move(filePath)) {}

void SettingsStore::tell(const std::string& what, const char* noticeKey) {
    logLine("settings: " + what);
    std::fprintf(stderr, "quindle: %s\n", what.c_str());
    // `notices` may be null; the log and stderr still get the message.
    if (notices) notices->post(noticeKey, what);
}

// Fills `into` and settles whether saving may go on. A missing file counts as Read with no keys,
// so a first start can save. Damaged means the old file has been moved away and its path is free
// to write. Unreadable always comes with saveBlocked set.
SettingsStore::Outcome SettingsStore::readFile(std::map<std::string, Value>& into) {
    std::string text;
    DataFile::Read read = DataFile::readAll(path, text, kMaxFileBytes);
    if (read == DataFile::Read::Missing) return Outcome::Read;
    if (read == DataFile::Read::Failed || read == DataFile::Read::NotAFile) {
        // Someone else's file, or something else in its place: writing over it would lose it.
        blockSaving("cannot read " + path + " (" + DataFile::describe(read) + ")");
        return Outcome::Unreadable;
    }
    Json root;
    std::string why;
    // Only a complete read is parsed; a file over the limit leaves `parsed` false and so takes the
    // damaged path below.
    bool parsed = read == DataFile::Read::Ok && parseJsonLimited(text, root, {kMaxDepth, false}, why);
    if (read == DataFile::Read::TooLarge) why = DataFile::describe(read, kMaxFileBytes);
    // Valid JSON with another root, such as [1, 2], is set aside too, because settings are looked
    // up by key.
    if (!parsed || !root.is_object()) {
        std::string aside = DataFile::moveAside(path);
        if (aside.empty()) {
            blockSaving("damaged file " + path + " could not be kept aside (" + errorText() + ")");
            return Outcome::Unreadable;
        }
        tell("damaged file " + path + " (" + (parsed ? "not a JSON object" : why) + ") is kept as " + aside +
                 "; the game starts on defaults",
             "settingsreset");
        return Outcome::Damaged;
    }
    std::vector<std::string> skipped;
    for (const auto& [key, value] : root.items()) {
        int number = 0;
        if (value.is_string())
            into[key] = value.get<std::string>();
        else if (asInt(value, number))
            into[key] = number;
        else
            skipped.push_back(key);
    }
    if (skipped.empty()) return Outcome::Read;
    // The next save drops them, so the file as it is now is kept first.
    std::string copy = DataFile::keepCopy(path, text);
    // Saving is blocked here although the good keys are already in `into`: a save would erase the
    // skipped ones for good.
    if (copy.empty()) {
        blockSaving("cannot keep a copy of " + path + " (" + errorText() + ")");
        return Outcome::Unreadable;
    }
    for (const std::string& key : skipped)
        logLine("settings: key \"" + key + "\" in " + path + " is neither a 32-bit integer nor a string (" +
                excerpt(root[key]) + "); skipped, the file is kept as " + copy);
    // The log names every skipped key, but the player gets a single notice with the first as an
    // example.
    tell(std::to_string(skipped.size()) + " damaged keys in " + path + " (such as \"" + skipped.front() +
             "\") are back on their defaults; the file is kept as " + copy,
         "settingsreset");
    return Outcome::Read;
}

void SettingsStore::blockSaving(const std::string& why) {
    // Set before the early return, because retryRead clears the flag on each attempt and a
    // repeated failure must block again.
    saveBlocked = true;
    if (blockTold) return; // every later flush tries again; the player heard of it once
    blockTold = true;
    tell(why + "; nothing will be saved until it can be read", "settingsunreadable");
}

// Drops unsaved edits along with the old values. False covers both a damaged and an unreadable
// file, but only the unreadable one blocks saving.
bool SettingsStore::load() {
    values.clear();
    changes.clear();
    clearedAll = false;
    dirty = false;
    saveBlocked = false;
    blockTold = false;
    return readFile(values) == Outcome::Read;
}

// Reads the file again; once it can be read, what was changed meanwhile goes over its values.
bool SettingsStore::retryRead() {
    // Read into a separate map, so a failed attempt leaves `values` and the recorded edits as they
    // were.
    std::map<std::string, Value> fromFile;
    saveBlocked = false;
    if (readFile(fromFile) == Outcome::Unreadable) return false;
    // The clearing goes first, since `changes` holds only edits made after the last deleteAll.
    // After deleteAll and then setting "volume" to 5, the file's keys vanish and only "volume"
    // remains.
    if (clearedAll) fromFile.clear();
    for (auto& [key, value] : changes) {
        // An empty optional records a deletion, which must also remove the key the file still has.
        if (value)
            fromFile[key] = *value;
        else
            fromFile.erase(key);
    }
    values = std::move(fromFile);
    changes.clear();
    clearedAll = false;
    blockTold = false;
    logLine("settings: " + path + " can be read again; saving resumes");
    return true;
}

int SettingsStore::getInt(const std::string& key, int def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    // A key stored with the other type gives the default, not a conversion: the string "5" is not
    // read as 5.
    return v ? *v : def;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void SettingsStore::set(const std::string& key, Value value) {
    auto it = values.find(key);
    // Storing an equal value doesn't mark the store dirty, so it causes no write. The type is
    // compared as well: 5 and "5" differ.
    if (it != values.end() && it->second == value) return;
    // Copied before the move below empties `value`.
    if (saveBlocked) changes[key] = value;
    values[key] = std::move(value);
    dirty = true;
}

void SettingsStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void SettingsStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

bool SettingsStore::hasKey(const std::string& key) const {
    return values.count(key) != 0;
}

void SettingsStore::deleteKey(const std::string& key) {
    if (values.erase(key) == 0) return;
    if (saveBlocked) changes[key] = std::nullopt;
    dirty = true;
}

void SettingsStore::deleteAll() {
    // While saving is blocked, an empty map proves nothing about the file, which may hold keys
    // that were never read; the clearing must still be recorded.
    if (values.empty() && !saveBlocked) return;
    if (saveBlocked) changes.clear(), clearedAll = true;
    values.clear();
    dirty = true;
}

bool SettingsStore::flush() {
    if (!dirty) return true;
    // The merge has to come before the JSON is built, so that what is written includes the values
    // just read from the file.
    if (saveBlocked && !retryRead()) return false;
    Json root = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            root[key] = *i;
        else
            root[key] = std::get<std::string>(value);
    }
    // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
    // throw and abort the save.
    std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    std::string error;
    if (!DataFile::writeAtomic(path, text, 0600, &error)) {
        // A full disk or a read-only folder fails every save: the player hears of it once.
        std::string what = "cannot write " + path + " (" + error + ")";
        if (writeFailureTold) {
            logLine("settings: " + what);
        } else {
            tell(what + "; changes are kept and saved again later", "savefailed");
            writeFailureTold = true;
        }
        // `dirty` stays set, so the next flush tries the write again.
        return false;
    }
    dirty = false;
    // A later failure after this success is news again and gets its own notice.
    writeFailureTold = false;
    logLine("settings: saved " + path);
    return true;
}

std::vector<std::pair<std::string, SettingsStore::Value>> SettingsStore::entries() const {
    return {values.begin(), values.end()};
}

// Reads one number without a store and without side effects: a damaged file isn't moved, nothing
// is logged and no notice is posted. A missing file, a missing key and a value that isn't a 32-bit
// integer all give nullopt.
std::optional<int> SettingsStore::peekInt(const std::string& filePath, const std::string& key) {
    std::string text;
    if (DataFile::readAll(filePath, text, kMaxFileBytes) != DataFile::Read::Ok) return std::nullopt;
    Json root;
    std::string why;
    if (!parseJsonLimited(text, root, {kMaxDepth, false}, why) || !root.is_object()) return std::nullopt;
    auto it = root.find(key);
    int value = 0;
    if (it == root.end() || !asInt(*it, value)) return std::nullopt;
    return value;
}

std::string SettingsStore::defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is ignored, so the result doesn't depend on the working
    // directory through it. With "/data" the result is "/data/quindle".
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quindle";
    std::string home;
    // An unset or empty HOME falls back to the user database, then to the current directory.
    if (const char* h = std::getenv("HOME"); h && h[0])
        home = h;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    else
        home = ".";
    return home + "/.local/share/quindle";
}

} // namespace qe

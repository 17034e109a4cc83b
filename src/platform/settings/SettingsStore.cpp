#include "platform/settings/SettingsStore.h"

#include "platform/log/Log.h"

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

enum class ReadResult { Ok, Missing, Failed };

ReadResult readWholeFile(const std::string& path, std::string& out) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    char buf[16384];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            close(fd);
            errno = err;
            return ReadResult::Failed;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return ReadResult::Ok;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

bool syncDirectory(const std::string& dir) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

// Renames without replacing anything, trying `<path>.damaged-<seconds>`, then "-2", "-3"...
// Returns the name used, or empty on failure.
std::string moveAside(const std::string& path) {
    std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 1; n < 1000; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return {};
        // A file system without no-replace renames: look first, then rename.
        if (access(aside.c_str(), F_OK) == 0) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return {};
    }
    return {};
}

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

} // namespace

SettingsStore::SettingsStore(std::string filePath) : path(std::move(filePath)) {}

bool SettingsStore::load() {
    values.clear();
    dirty = false;
    std::string text;
    switch (readWholeFile(path, text)) {
    case ReadResult::Missing:
        return true;
    case ReadResult::Failed:
        logLine("settings: cannot read " + path + " (" + errorText() + "); using defaults");
        return false;
    case ReadResult::Ok:
        break;
    }
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        std::string aside = moveAside(path);
        if (aside.empty())
            logLine("settings: damaged file " + path + " could not be kept aside (" + errorText() +
                    "); using defaults");
        else
            logLine("settings: damaged file kept as " + aside + "; using defaults");
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        int number = 0;
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (asInt(value, number))
            values[key] = number;
        else
            logLine("settings: key \"" + key + "\" in " + path +
                    " is neither a 32-bit integer nor a string (" + value.dump() + "); skipped");
    }
    return true;
}

int SettingsStore::getInt(const std::string& key, int def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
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
    if (it != values.end() && it->second == value) return;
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
    if (values.erase(key) != 0) dirty = true;
}

void SettingsStore::deleteAll() {
    if (!values.empty()) dirty = true;
    values.clear();
}

bool SettingsStore::flush() {
    if (!dirty) return true;
    Json root = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            root[key] = *i;
        else
            root[key] = std::get<std::string>(value);
    }
    std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    std::string dir = directoryOf(path);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string tmp = path + ".tmp";
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        logLine("settings: cannot write " + tmp + " (" + errorText() + ")");
        return false;
    }
    bool ok = writeAll(fd, text) && fsync(fd) == 0;
    int err = errno;
    if (close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        logLine("settings: cannot write " + path + " (" + std::strerror(err) + ")");
        unlink(tmp.c_str());
        return false;
    }
    // The rename is in place; a failed directory sync only weakens durability, so it is just noted.
    if (!syncDirectory(dir)) logLine("settings: cannot sync directory " + dir + " (" + errorText() + ")");
    dirty = false;
    return true;
}

std::vector<std::pair<std::string, SettingsStore::Value>> SettingsStore::entries() const {
    return {values.begin(), values.end()};
}

std::string SettingsStore::defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quindle";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0])
        home = h;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    else
        home = ".";
    return home + "/.local/share/quindle";
}

} // namespace qe

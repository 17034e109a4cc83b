#include "platform/settings/SettingsStore.h"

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
    switch (DataFile::readAll(path, text)) {
    case DataFile::Read::Missing:
        return true;
    case DataFile::Read::Failed:
        logLine("settings: cannot read " + path + " (" + errorText() + "); using defaults");
        return false;
    case DataFile::Read::Ok:
        break;
    }
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        std::string aside = DataFile::moveAside(path);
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

    std::string error;
    if (!DataFile::writeAtomic(path, text, 0600, &error)) {
        logLine("settings: cannot write " + path + " (" + error + ")");
        return false;
    }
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

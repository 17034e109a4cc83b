// The settings file as a launch reads it: the input is the file's bytes. Whatever the file holds,
// loading never crashes, and what loaded saves and reads back as the same keys and values.
#include "FuzzSupport.h"

#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::TempDir dir("settings");
    dir.clear(); // damaged files kept aside by the last input
    qe::clearLog();
    std::string path = dir.path + "/settings.json";
    fuzz::writeFile(path, fuzz::text(data, size));

    qe::SettingsStore store(path);
    bool loaded = store.load();
    if (!loaded || store.savingBlocked()) return 0;
    std::map<std::string, qe::SettingsStore::Value> expected;
    for (auto& [key, value] : store.entries())
        expected[key] = value;
    // A change makes the store save even when the file said nothing new.
    store.setInt("fuzz marker", 7);
    expected["fuzz marker"] = 7;
    FUZZ_CHECK(store.flush());

    qe::SettingsStore again(path);
    FUZZ_CHECK(again.load());
    std::map<std::string, qe::SettingsStore::Value> reread;
    for (auto& [key, value] : again.entries())
        reread[key] = value;
    FUZZ_CHECK(reread == expected);
    return 0;
}

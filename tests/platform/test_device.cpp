/*
 * Checks how the device layer reads the locale, keeps a device id on disk, reports the application
 * version and opens web addresses. The tests steer it from outside, through environment variables
 * and files in temporary folders, and judge it by return values and log lines. The variables and
 * the log are shared by the whole process, so EnvGuard restores the variables, and the log is
 * cleared just before a call whose lines are examined. Folders come from freshDir and are removed
 * at the end of a test or round.
 */
#include "platform/device/Device.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Sets or unsets environment variables for one test and puts the old values back afterwards.
class EnvGuard {
public:
    // An empty optional means the variable did not exist before, so it is unset again. Setting it
    // to "" would leave a different environment behind.
    ~EnvGuard() {
        for (auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    // A null value unsets the variable. The old value is saved at the first call for a name only:
    // a test may set PATH twice, and the second call must not save the test's own value as the one
    // to restore.
    void set(const std::string& name, const char* value) {
        if (!saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            // The value is copied into a string because the pointer from getenv may no longer be
            // good after setenv or unsetenv.
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};

// The process id in the name keeps test programs running side by side apart. Leftovers are removed
// but the folder is not created, so a caller that writes into it directly must create it first.
std::filesystem::path freshDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("quindle-device-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// Upper-case digits fail too, which is why the damaged ids below can include one that is valid hex
// but in capitals.
bool isLowerHex32(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

// Encoding and modifier are cut off and the case is made regular: "EN_us" gives "en" and "US". C
// and POSIX count as English without a region. Where the language part cannot be read, as in
// "english" or "12_TR", both fields stay empty, even if a region follows.
TEST(Device, ParseLocale) {
    struct Case {
        const char* name;
        const char* language;
        const char* region;
    };
    const Case cases[] = {
        {"tr_TR.UTF-8@euro", "tr", "TR"},
        {"el_GR.UTF-8", "el", "GR"},
        {"ro_RO", "ro", "RO"},
        {"es", "es", ""},
        {"es_419.UTF-8", "es", "419"},
        {"sr_RS@latin", "sr", "RS"},
        {"de-AT", "de", "AT"},
        {"EN_us", "en", "US"},
        {"fil_PH", "fil", "PH"},
        {"C", "en", ""},
        {"C.UTF-8", "en", ""},
        {"POSIX", "en", ""},
        {"en_Latn_US", "en", ""}, // a region we cannot read is dropped, the language stays
        {"", "", ""},
        {"e", "", ""},
        {"english", "", ""},
        {"12_TR", "", ""},
        {"/usr/share/locale", "", ""},
    };
    for (const auto& c : cases) {
        qe::Locale locale = qe::parseLocale(c.name);
        EXPECT_EQ(locale.language, c.language) << c.name;
        EXPECT_EQ(locale.region, c.region) << c.name;
    }
}

// The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. LANGUAGE may hold a list separated by colons:
// "!!:de_DE" skips the unreadable entry and gives "de" and "DE".
TEST(Device, SystemLocaleReadsTheVariablesInOrder) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expectLanguage;
        const char* expectRegion;
    };
    const Case cases[] = {
        {"el_GR", "tr_TR.UTF-8", "ro_RO", "es_ES", "el", "GR"},
        {nullptr, "tr_TR.UTF-8", "ro_RO", "es_ES", "tr", "TR"},
        {"", "", "ro_RO.UTF-8", "es_ES", "ro", "RO"}, // empty values are skipped
        {nullptr, nullptr, nullptr, "es_ES.UTF-8", "es", "ES"},
        {"::el:en", nullptr, nullptr, "es_ES", "el", ""}, // first non-empty entry of the list
        {"fr_FR:de", nullptr, nullptr, "es_ES", "fr", "FR"},
        {"!!:de_DE", nullptr, nullptr, nullptr, "de", "DE"}, // an unreadable entry is passed over
        {nullptr, "C.UTF-8", nullptr, "tr_TR", "en", ""},
        {nullptr, nullptr, nullptr, nullptr, "en", ""}, // nothing set: as the C locale
        {"", "", "", "", "en", ""},
    };
    for (const auto& c : cases) {
        // Made inside the loop so that one case's variables are put back before the next. All four
        // are set or unset each time, which keeps the locale of the machine out of the result.
        EnvGuard env;
        env.set("LANGUAGE", c.language);
        env.set("LC_ALL", c.lcAll);
        env.set("LC_MESSAGES", c.lcMessages);
        env.set("LANG", c.lang);
        qe::Locale locale = qe::systemLocale();
        // A null is shown as "-" to tell an unset variable from an empty one, and because a null
        // pointer must not be added to a string.
        std::string label = std::string(c.language ? c.language : "-") + " | " + (c.lcAll ? c.lcAll : "-") +
                            " | " + (c.lcMessages ? c.lcMessages : "-") + " | " + (c.lang ? c.lang : "-");
        EXPECT_EQ(locale.language, c.expectLanguage) << label;
        EXPECT_EQ(locale.region, c.expectRegion) << label;
    }
}

TEST(Device, DeviceIdIsMadeOnceAndKept) {
    auto dir = freshDir("stable");
    std::string first = qe::deviceId((dir / "nested").string()); // the directory does not exist yet
    EXPECT_TRUE(isLowerHex32(first)) << first;
    EXPECT_EQ(qe::deviceId((dir / "nested").string()), first);
    EXPECT_EQ(qe::deviceId((dir / "nested").string()), first);

    // A different folder stands for a different device, so its id must not repeat the first.
    std::string other = qe::deviceId((dir / "other").string());
    EXPECT_TRUE(isLowerHex32(other));
    EXPECT_NE(other, first);
    std::filesystem::remove_all(dir);
}

// The four damaged contents are an empty file, plain words, hex in capitals and an id of only 16
// digits.
TEST(Device, DamagedDeviceIdIsReplaced) {
    auto dir = freshDir("damaged");
    std::filesystem::create_directories(dir);
    for (const char* damaged : {"", "not an id\n", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef"}) {
        // The temporary stream empties the old file, writes, and closes at the end of the
        // statement, so the content is in place before deviceId reads it.
        std::ofstream(dir / "device-id") << damaged;
        qe::clearLog();
        std::string id = qe::deviceId(dir.string());
        EXPECT_TRUE(isLowerHex32(id)) << damaged;
        EXPECT_EQ(qe::logLines().size(), 1u) << damaged;
        // Getting the same id again shows that the replacement was stored. An id made anew at each
        // call would differ here.
        EXPECT_EQ(qe::deviceId(dir.string()), id) << damaged;
    }
    // A well-formed id survives, and the newline after it is not part of the result.
    std::ofstream(dir / "device-id") << "00112233445566778899aabbccddeeff\n";
    EXPECT_EQ(qe::deviceId(dir.string()), "00112233445566778899aabbccddeeff");
    std::filesystem::remove_all(dir);
}

TEST(Device, UnreadableDeviceIdStillGivesAnIdAndSaysWhy) {
    // Only a small regular file is read: a FIFO would block the read and /dev/zero never end.
    struct Case {
        const char* name;
        // Puts the obstacle at the path where the id file is expected.
        std::function<void(const std::filesystem::path&)> make;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); },
         "not a regular file"},
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"a link to /dev/zero",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"too large", [](const std::filesystem::path& p) { std::ofstream(p) << std::string(5000, 'a'); },
         "larger than " + std::to_string(qe::kMaxDeviceIdBytes) + " bytes"},
    };
    for (const Case& c : cases) {
        // Each round needs an empty folder: a FIFO or folder left by the round before would get in
        // the way of the next obstacle.
        auto dir = freshDir("unreadable");
        std::filesystem::create_directories(dir);
        c.make(dir / "device-id");
        qe::clearLog();
        EXPECT_TRUE(isLowerHex32(qe::deviceId(dir.string()))) << c.name;
        std::vector<std::string> log = qe::logLines();
        // Stops here if nothing was logged, since log[0] below would then be out of range.
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log[0], "device: cannot read " + (dir / "device-id").string() + " (" + c.why +
                              "); making a new device id")
            << c.name;
        std::filesystem::remove_all(dir);
    }
}

TEST(Device, ApplicationVersionComesFromTheBuild) {
    // The version must have three parts, so two dots, and must not be 0.0.0.
    std::string version = qe::applicationVersion();
    EXPECT_NE(version, "0.0.0");
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
}

TEST(Device, OpenUrlRefusesAnythingButWebPages) {
    EnvGuard env;
    // With this switch an accepted URL is written to the log and no browser starts, so the test
    // can run anywhere.
    env.set("QUINDLE_NO_OPEN_URL", "1");
    // Several entries are near misses: a scheme in capitals, a space in front, and a dash in front
    // that a program could take for an option.
    const char* refused[] = {
        "file:///etc/passwd",   "javascript:alert(1)", "ftp://example.org",    "", "HTTP:/x",
        " https://example.org", "$(touch /tmp/x)",     "-https://example.org",
    };
    for (const char* url : refused) {
        qe::clearLog();
        EXPECT_FALSE(qe::openUrl(url)) << url;
        ASSERT_EQ(qe::logLines().size(), 1u) << url;
        EXPECT_NE(qe::logLines()[0].find("refused"), std::string::npos) << url;
    }
    // Shell characters such as $(id) do not make a web address unacceptable; they must come
    // through unchanged.
    for (const char* url : {"https://example.org/a?b=c&d=$(id)", "http://example.org"}) {
        qe::clearLog();
        EXPECT_TRUE(qe::openUrl(url)) << url;
        ASSERT_EQ(qe::logLines().size(), 1u);
        EXPECT_EQ(qe::logLines()[0], std::string("open url: ") + url);
    }
}

// Without the switch the URL really goes to xdg-open, found on PATH. A stand-in script proves it
// receives the URL as one argument, untouched by any shell.
TEST(Device, OpenUrlPassesTheUrlAsOneArgument) {
    auto dir = freshDir("xdg");
    std::filesystem::create_directories(dir);
    auto script = dir / "xdg-open";
    auto seen = dir / "seen";
    // The script records the argument count and the first argument as "count|argument". It writes
    // to a .part file and then renames it, so the waiting test cannot read half an answer. /bin/mv
    // needs its full path because PATH holds only the test folder.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen.string()
                          << ".part'\n/bin/mv '" << seen.string() << ".part' '" << seen.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    EnvGuard env;
    env.set("QUINDLE_NO_OPEN_URL", nullptr);
    env.set("PATH", dir.c_str());
    // The URL holds a space, a semicolon and $(id). A shell would split it and run the touch,
    // which would leave the file "pwned".
    std::string url = "https://example.org/?q=a b;touch " + (dir / "pwned").string() + "&x=$(id)";
    ASSERT_TRUE(qe::openUrl(url));
    // xdg-open runs detached; wait for its answer rather than for a fixed time.
    for (int i = 0; i < 500 && !std::filesystem::exists(seen); ++i)
        usleep(10000);
    // The wait ends after at most 500 times 10 ms, about 5 seconds. If the file never came, the
    // text read is empty and the comparison fails.
    std::ifstream in(seen);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    // This folder was never created, so no xdg-open can be found. The failure must show in the
    // return value and in one log line.
    env.set("PATH", (dir / "empty").c_str());
    qe::clearLog();
    EXPECT_FALSE(qe::openUrl("https://example.org"));
    EXPECT_EQ(qe::logLines().size(), 1u);
    std::filesystem::remove_all(dir);
}

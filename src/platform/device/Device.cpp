/*
 * Answers what the game asks of the host system: a lasting device id, the player's locale, the
 * version and opening a web page. The id comes from the data directory, and a fresh one is made
 * and stored when no well-formed one can be read. The locale search hands environment entries to
 * the parser, where an empty language means try the next.
 */
#include "platform/device/Device.h"

#include "platform/file/TextFile.h"
#include "platform/log/Log.h"
#include "platform/text/Text.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sstream>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qe {
namespace {

// Accepts exactly the form freshId produces, so an id with upper-case digits or a lost character
// counts as damaged.
bool isIdText(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string freshId() {
    unsigned char bytes[16];
    std::size_t got = 0;
    // getrandom may hand over fewer bytes than asked or be interrupted by a signal, so each round
    // asks only for what is left.
    while (got < sizeof bytes) {
        ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got < sizeof bytes) {
        // No kernel random source: the clock and the pid still tell devices apart well enough.
        auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        // The pid is shifted into the upper half so that two processes reading the same clock
        // value still get different seeds.
        std::mt19937_64 mix(seed ^ (static_cast<std::uint64_t>(getpid()) << 32));
        for (auto& b : bytes)
            b = static_cast<unsigned char>(mix());
    }
    static const char hex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 0x0f];
    }
    return id;
}

// Device problems cost the player the identity the game services know them by: said, not just logged.
void tell(const std::string& what) {
    logLine("device: " + what);
    std::fprintf(stderr, "quindle: device: %s\n", what.c_str());
}

bool isLetters(const std::string& s) {
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

} // namespace

std::string deviceId(const std::string& dataDir) {
    std::filesystem::path path = std::filesystem::path(dataDir) / "device-id";
    std::string text, why;
    std::error_code ec;
    if (readTextFile(path.string(), text, why, kMaxDeviceIdBytes)) {
        // The stored id ends in a newline, which would make it 33 characters and fail the check.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (isIdText(text)) return text;
        tell(path.string() + " is damaged; making a new device id");
    } else if (std::filesystem::exists(path, ec) || std::filesystem::is_symlink(path, ec)) {
        // A missing file is an ordinary first run and stays silent; a dangling link, which
        // exists() reports as absent, is still told.
        tell("cannot read " + path.string() + " (" + why + "); making a new device id");
    }
    std::string id = freshId();
    if (!DataFile::writeAtomic(path.string(), id + "\n", 0644, &why))
        tell("cannot write " + path.string() + " (" + why + "); the device id will change next time");
    return id;
}

// "pt_BR.UTF-8" loses its encoding and gives pt and BR, "es-419" gives es and 419, while
// "zh_Hant_TW" leaves "Hant_TW", no valid region, and gives zh alone. An unusable language yields
// an empty Locale.
Locale parseLocale(const std::string& name) {
    std::string base = name.substr(0, name.find_first_of(".@"));
    if (base == "C" || base == "POSIX") return {"en", ""};
    std::size_t sep = base.find_first_of("_-");
    std::string language = base.substr(0, sep);
    std::string region = sep == std::string::npos ? "" : base.substr(sep + 1);
    if (language.size() < 2 || language.size() > 3 || !isLetters(language)) return {};
    bool twoLetters = region.size() == 2 && isLetters(region);
    bool threeDigits = region.size() == 3 && region.find_first_not_of("0123456789") == std::string::npos;
    if (!twoLetters && !threeDigits) region.clear();
    return {asciiLower(language), asciiUpper(region)};
}

Locale systemLocale() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value) continue;
        std::istringstream entries(value);
        std::string entry;
        // Only LANGUAGE is a list, but no locale name holds a ':' so splitting the others is harmless.
        while (std::getline(entries, entry, ':')) {
            if (entry.empty()) continue;
            Locale locale = parseLocale(entry);
            if (!locale.language.empty()) return locale;
        }
    }
    return {"en", ""};
}

std::string applicationVersion() {
#ifdef QUINDLE_VERSION
    return QUINDLE_VERSION;
#else
    return "0.0.0";
#endif
}

bool openUrl(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        logLine("open url: refused (not http or https): " + url);
        return false;
    }
    if (std::getenv("QUINDLE_NO_OPEN_URL")) {
        logLine("open url: " + url);
        return true;
    }
    // The grandchild runs xdg-open, so we never wait on the browser and leave no zombie behind. Its
    // exec failure comes back through a close-on-exec pipe: bytes mean failure, bare EOF success.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        logLine(std::string("open url: pipe failed: ") + std::strerror(errno));
        return false;
    }
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    int err = errno;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) execvp(argv[0], argv);
        // Reached by the grandchild when execvp returns, and by the child when the second fork
        // fails; both report errno.
        if (grandchild <= 0) {
            int err = errno;
            (void)!write(report[1], &err, sizeof err);
        }
        // _exit skips the exit handlers and stdio buffers copied from the parent, which could
        // otherwise run or flush twice.
        _exit(0);
    }
    // While the parent held its own write end open, read would never see the end of the pipe.
    close(report[1]);
    ssize_t got = -1;
    if (child > 0) {
        waitpid(child, nullptr, 0);
        do
            got = read(report[0], &err, sizeof err);
        while (got < 0 && errno == EINTR);
    }
    close(report[0]);
    if (child < 0 || got != 0) {
        logLine(std::string("open url: cannot run xdg-open: ") + std::strerror(err));
        return false;
    }
    return true;
}

} // namespace qe

#pragma once
// What the game asks of the device: who it is, which language it speaks, which build runs, and a way
// to show a web page.
#include <cstddef>
#include <string>

namespace qe {

// 32 lower-case hex digits, made from the system's random source the first time and kept in
// `<dataDir>/device-id` (the directory is created if needed). A missing or damaged file gets a
// fresh id. If the file cannot be written the fresh id is still returned, but it will not be the
// same next time. Only a regular file of at most kMaxDeviceIdBytes is read (a FIFO or /dev/zero in
// its place would hang or never end); every failure is told on stderr and in the log.
inline constexpr std::size_t kMaxDeviceIdBytes = 4096;
std::string deviceId(const std::string& dataDir);

// ISO 639 language in lower case ("tr") and ISO 3166 region in upper case ("TR", or empty).
struct Locale {
    std::string language;
    std::string region;
};

// Reads a POSIX locale name, language[_REGION][.codeset][@modifier]; '-' is taken as '_' too.
// "C" and "POSIX" (with any codeset) are English with no region. Anything whose language is not 2
// or 3 ASCII letters gives an empty language; a region that is not 2 letters or 3 digits is dropped.
Locale parseLocale(const std::string& name);

// The first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG that is set, not empty and readable by
// parseLocale. LANGUAGE may be a colon list; its first readable entry counts. With none of them
// usable the answer is English with no region, as the C locale would be.
Locale systemLocale();

// The version of this build ("0.0.0" when the build did not say).
std::string applicationVersion();

// Hands an http:// or https:// URL to xdg-open without a shell, so no text in a URL can run a
// command; the call does not wait for the browser. Anything else is refused (false, logged). False
// too when xdg-open cannot be started. With QUINDLE_NO_OPEN_URL set, nothing runs: the URL is
// logged as "open url: <url>" and the answer is true.
bool openUrl(const std::string& url);

} // namespace qe

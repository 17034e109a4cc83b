/*
 * Turns the command line into LaunchOptions and supplies the defaults that need the system: a
 * fresh seed and the content folder. parseOptions registers callbacks that write straight into the
 * caller's struct, then lets CommandLine run them in argument order, so for a repeated option the
 * later one counts. Rules that span several options are checked once the whole line is read. After
 * a failure the struct may be partly filled and should not be used.
 */
#include "platform/headless/Options.h"

#include "platform/headless/CommandLine.h"
#include "platform/text/Text.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string_view>

#ifndef QUINDLE_SOURCE_CONTENT
// The build may define these two paths; the fallbacks let the file compile without them.
#define QUINDLE_SOURCE_CONTENT ""
#endif
#ifndef QUINDLE_INSTALL_CONTENT
#define QUINDLE_INSTALL_CONTENT ""
#endif

namespace qe {

namespace {
// Tells a build index from a file name for `--scene`: "12" is an index, while "-1" and "12a" are
// taken as files.
bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The whole text must be used up: for "12a" from_chars reads 12 and stops at the "a", so the
// result is false, though `out` already holds 12. Spaces, a leading plus and values too large for
// the type are refused too.
template <class T> bool number(std::string_view s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
} // namespace

bool parseOptions(int argc, const char* const* argv, LaunchOptions& o, std::string& error) {
    CommandLine cl;
    cl.flag("--help", "-h", [&o] { o.help = true; });
    cl.flag("--version", [&o] { o.version = true; });
    cl.flag("--headless", [&o] { o.headless = true; });
    cl.flag("--fullscreen", [&o] { o.fullscreen = true; });
    // Clears the same field that `--fullscreen` sets, so the later of the two wins.
    cl.flag("--windowed", [&o] { o.fullscreen = false; });
    cl.flag("--stats", [&o] { o.stats = true; });
    cl.flag("--no-ui", [&o] { o.noUi = true; });
    cl.text("--data-dir", o.dataDir);
    cl.text("--content", o.contentDir);
    cl.text("--script", o.script);
    cl.text("--dump", o.dump);
    cl.text("--screenshot", o.screenshot);
    cl.value("--scene", [&o](std::string_view v, std::string& e) {
        if (v.empty()) {
            e = "--scene needs a build index or a scene file";
            return false;
        }
        if (!allDigits(v)) {
            o.sceneFile = std::string(v);
            return true;
        }
        // Digits too long for an int fail in number() and get the same message as 99 does.
        if (!number(v, o.sceneIndex) || o.sceneIndex > 98) {
            e = "--scene: build index " + std::string(v) + " is not between 0 and 98";
            return false;
        }
        // An index after an earlier file must drop that file, or the old name would still be set
        // beside it.
        o.sceneFile.clear();
        return true;
    });
    cl.value("--server", [&o](std::string_view v, std::string& e) {
        // rfind with position 0 looks only at the start, which makes it a prefix test; it is
        // case-sensitive.
        if (v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0) {
            o.server = std::string(v);
            return true;
        }
        e = "--server needs an http:// or https:// address";
        return false;
    });
    cl.value("--seed", [&o](std::string_view v, std::string& e) {
        std::uint64_t seed = 0;
        if (number(v, seed)) {
            o.seed = seed;
            return true;
        }
        e = "--seed needs a whole number";
        return false;
    });
    cl.value("--seconds", [&o](std::string_view v, std::string& e) {
        // parseFloat refuses "inf" and "nan": a run must end, and "not given" is spelt by leaving it out.
        double s = 0;
        if (!parseFloat(v, s) || s < 0) {
            e = "--seconds needs a number of game seconds";
            return false;
        }
        // Zero is a valid limit; the initial -1 is what marks the option as not given.
        o.seconds = s;
        return true;
    });
    cl.value("--frames", [&o](std::string_view v, std::string& e) {
        if (number(v, o.frames) && o.frames >= 1) return true;
        e = "--frames needs a whole number above 0";
        return false;
    });
    cl.value("--size", [&o](std::string_view v, std::string& e) {
        // "540x960" splits at position 3 into 540 and 960. A missing side leaves an empty string,
        // which number() refuses, and sizes under 90x160 are turned down with the same message.
        size_t x = v.find('x');
        if (x == std::string_view::npos || !number(v.substr(0, x), o.width) ||
            !number(v.substr(x + 1), o.height) || o.width < 90 || o.height < 160) {
            e = "--size needs WIDTHxHEIGHT, such as 540x960";
            return false;
        }
        return true;
    });
    if (!cl.parse(argc, argv, error)) return false;
    // Tested after parsing, so `--headless` may stand before or after the options that need it.
    if (!o.headless && (o.seconds >= 0 || !o.dump.empty())) {
        error = "--seconds and --dump need --headless";
        return false;
    }
    return true;
}

std::string helpText() {
    // The defaults and ranges in this text are typed by hand: 0..98 and 540x960 must be changed
    // together with parseOptions and LaunchOptions.
    return R"(Usage: quindle [options]

  --headless          run without a window or sound, as fast as the CPU allows
  --scene N           start at build index N (0..98) instead of 0
  --scene FILE        start with a scene file
  --data-dir DIR      settings and other player files (default $XDG_DATA_HOME/quindle)
  --content DIR       the game's content folder
  --seed N            seed of the random numbers, for repeatable runs (default: a new one each launch)
  --server URL        the game web service to play online with (http:// or https://; https checks the
                      certificate); without it the stored MULTISERVER, else a service of the game's own
                      on 127.0.0.1 with its data in DATA-DIR/service
  --fullscreen        start in full screen (F11 switches)
  --windowed          start in a window (the default)
  --size WxH          window size (default 540x960)
  --screenshot FILE   write a PNG of the window after --frames frames, then exit
  --frames N          frames before the screenshot
  --stats             print median and 95th-percentile frame times at exit
  --no-ui             draw the scene without its screens and buttons (pictures of a game)
  --script FILE       lines of: wait S | press NAME | press @ACTION[:ARG] | swipe X0 Y0 X1 Y1 | type NAME TEXT
                      | back (the Escape key); # starts a comment; positions in reference pixels
                      (1080x1920, y up). In the window the lines play alongside the player's input.
  --help, --version

Headless only:
  --seconds S         stop after S game seconds (default: when the script ends)
  --dump FILE         write the end state as JSON: scene, time, objects, settings, sounds, analytics, log
)";
}

std::uint64_t freshSeed() {
    // random_device alone may be a fixed sequence on some systems; the clocks alone repeat across
    // machines started together. Mixed, neither weakness shows.
    std::random_device device;
    // seed_seq works on 32-bit words, so the wall clock goes in as a low and a high half; the
    // casts keep the low 32 bits.
    std::seed_seq mix{
        device(), device(),
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()),
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()),
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count() >> 32)};
    std::uint32_t out[2];
    mix.generate(out, out + 2);
    // The first word becomes the upper half and the second the lower, filling all 64 bits.
    return (static_cast<std::uint64_t>(out[0]) << 32) | out[1];
}

std::string findContentDir() {
    namespace fs = std::filesystem;
    // A non-empty variable wins outright and is not checked for a `scenes` folder, unlike the next
    // two candidates.
    if (const char* env = std::getenv("QUINDLE_CONTENT"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two levels up from the binary: /usr/bin/quindle leads to /usr/share/quindle/content.
        fs::path installed = exe.parent_path().parent_path() / "share" / "quindle" / "content";
        if (fs::is_directory(installed / "scenes", ec)) return installed.string();
    }
    if (fs::is_directory(fs::path(QUINDLE_SOURCE_CONTENT) / "scenes", ec)) return QUINDLE_SOURCE_CONTENT;
    // The last resort is returned without looking whether it exists.
    return QUINDLE_INSTALL_CONTENT;
}

} // namespace qe

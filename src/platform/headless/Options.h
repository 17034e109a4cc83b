#pragma once
// The command line shared by the window and the headless runner.
#include <cstdint>
#include <optional>
#include <string>

namespace qe {

struct LaunchOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;
    std::string contentDir;
    int sceneIndex = 0;
    std::string sceneFile;             // set instead of sceneIndex by --scene FILE
    std::optional<std::uint64_t> seed; // --seed; without it every launch draws a seed of its own
    double seconds = -1;               // headless: stop after this many game seconds
    std::string script;
    std::string dump;
    bool fullscreen = false;
    int width = 540, height = 960;
    std::string screenshot;
    int frames = 0;
    bool stats = false;
    bool noUi = false;  // draw the scene only, for pictures of it
    std::string server; // the game web service's address; empty: the stored one, else one of our own
};

// Returns false with a message naming the bad argument.
bool parseOptions(int argc, const char* const* argv, LaunchOptions& out, std::string& error);
std::string helpText();

// A seed for a launch without --seed: the system's entropy mixed with the clocks, so no two
// launches start the same.
std::uint64_t freshSeed();

// The content folder: $QUINDLE_CONTENT, next to the installed binary, or the source tree's.
std::string findContentDir();

} // namespace qe

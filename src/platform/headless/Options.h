#pragma once
// The command line shared by the window and the headless runner.
#include <cstdint>
#include <string>

namespace qe {

struct LaunchOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;
    std::string contentDir;
    int sceneIndex = 0;
    std::string sceneFile; // set instead of sceneIndex by --scene FILE
    std::uint64_t seed = 0;
    double seconds = -1; // headless: stop after this many game seconds
    std::string script;
    std::string dump;
    bool fullscreen = false;
    int width = 540, height = 960;
    std::string screenshot;
    int frames = 0;
    bool stats = false;
    bool noUi = false; // draw the scene only, for pictures of it
};

// Returns false with a message naming the bad argument.
bool parseOptions(int argc, const char* const* argv, LaunchOptions& out, std::string& error);
std::string helpText();

// The content folder: $QUINDLE_CONTENT, next to the installed binary, or the source tree's.
std::string findContentDir();

} // namespace qe

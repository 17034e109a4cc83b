#pragma once
// The desktop front end: a window with OpenGL rendering, mouse and touch input, text entry and
// sound, driving a runtime until the window closes (or for a fixed number of frames).
//
// Camera convention: a camera object with the identity rotation looks towards world -z with world
// +y up and screen right at world -x (see CameraView.h); a scene with no camera is seen from
// (0, 1.6, 6) that way.
#include "platform/core/Runtime.h"

#include <functional>
#include <string>

namespace qe {

struct DesktopOptions {
    int width = 540, height = 960; // window size; the 1080x1920 reference screen is letterboxed in it
    bool fullscreen = false;       // desktop full screen; F11 toggles it either way
    std::string screenshot;        // write a PNG of the window after `frames` frames, then return
    int frames = 0;                // 0 = run until closed; otherwise stop after this many frames, with
                                   // no vsync wait and each frame counted as 1/60 s of real time
    bool noUi = false;             // draw the scene only
    bool stats = false;            // print median and 95th-percentile frame times (ms) at exit
    std::string title = "Quindle";
    std::string iconPath;           // optional PNG for the window icon
    std::function<void()> onEscape; // called when Escape is pressed (the back button)
    // Called at the start of every frame (1, 2, ...) before the window's events are read; tests and
    // tools script input through it by pushing SDL events.
    std::function<void(int frame)> onFrame;
};

// Returns a process exit code: 0 when the window was closed or the frames ran (and the screenshot
// was written), 1 when the window, GL or the screenshot failed (said on stderr and in the log).
int runDesktop(Runtime& rt, const DesktopOptions& opts);

// A window with one message and an OK button, for a program that cannot start its game window; waits
// for the player to close it. False when no window could be shown (no display).
bool showMessageWindow(const std::string& title, const std::string& text);

} // namespace qe

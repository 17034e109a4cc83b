#pragma once
// The SDL window with its OpenGL 3.3 core context (multisampled when the driver allows).
#include "app/Letterbox.h"

#include <SDL.h>

#include <string>

namespace qe {

struct WindowSettings {
    int width = 540, height = 960;
    bool fullscreen = false;
    bool vsync = true;
    std::string title;
    std::string iconPath;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false; // the driver accepted a swap interval

    bool open(const WindowSettings& settings, std::string& error);
    void toggleFullscreen();
    void size(int& width, int& height) const;         // window coordinates (events)
    void drawableSize(int& width, int& height) const; // pixels (GL)
    // The letterboxed screen in drawable pixels, on whole pixels.
    Viewport drawableViewport() const;
    void swap() { SDL_GL_SwapWindow(window); }
};

} // namespace qe

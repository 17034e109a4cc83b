#include "app/Window.h"

#include "platform/log/Log.h"

#include <GL/glew.h>
#include <SDL_image.h>

#include <cmath>
#include <string>

namespace qe {

namespace {

SDL_Window* create(const WindowSettings& s, bool multisample) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    // Shown once its context is settled: a window put up and taken down again would flash, and
    // tools that look for the game's window could catch the one that went.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                            s.height, flags);
}

// True for the CPU rasterisers of the Mesa drivers (on machines with no GPU, and under Xvfb).
bool softwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    std::string r(name);
    return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
           r.find("swrast") != std::string::npos;
}

} // namespace

Window::~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
}

bool Window::open(const WindowSettings& s, std::string& error) {
    for (bool multisample : {true, false}) {
        window = create(s, multisample);
        if (!window) continue;
        context = SDL_GL_CreateContext(window);
        // A software rasteriser shades every sample: four of them per pixel cost it four times
        // the frame, so it draws without multisampling.
        if (context && multisample && softwareRenderer()) {
            SDL_GL_DeleteContext(context);
            context = nullptr;
        }
        if (context) break;
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!window || !context) {
        error = std::string("cannot create an OpenGL 3.3 window: ") + SDL_GetError();
        return false;
    }
    SDL_ShowWindow(window);
    SDL_GL_MakeCurrent(window, context);
    glewExperimental = GL_TRUE;
    GLenum glew = glewInit();
    // GLEW may stumble on a core profile's missing extension string and report it as an error
    // afterwards; only a failure to load the core functions counts.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
        error = std::string("cannot load OpenGL functions: ") +
                reinterpret_cast<const char*>(glewGetErrorString(glew));
        return false;
    }
    if (!glCreateShader || !glGenVertexArrays) {
        error = "the OpenGL driver lacks version 3.3";
        return false;
    }
    vsync = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    SDL_SetWindowMinimumSize(window, 180, 320);
    if (!s.iconPath.empty()) {
        if (SDL_Surface* icon = IMG_Load(s.iconPath.c_str())) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        } else {
            logLine("window: cannot read the icon " + s.iconPath + " (" + IMG_GetError() + ")");
        }
    }
    logLine(std::string("window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void Window::toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::size(int& width, int& height) const {
    SDL_GetWindowSize(window, &width, &height);
}

void Window::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window, &width, &height);
}

Viewport Window::drawableViewport() const {
    int w = 0, h = 0;
    drawableSize(w, h);
    Viewport vp = letterbox(static_cast<float>(w), static_cast<float>(h));
    vp.x = std::round(vp.x);
    vp.y = std::round(vp.y);
    vp.w = std::round(vp.w);
    vp.h = std::round(vp.h);
    return vp;
}

} // namespace qe

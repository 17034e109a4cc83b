#include "app/Desktop.h"

#include "app/FrameStats.h"
#include "app/GlRenderer.h"
#include "app/InputMapper.h"
#include "app/Screenshot.h"
#include "app/SdlAudioDevice.h"
#include "app/TextCache.h"
#include "app/TextureCache.h"
#include "app/UiRenderer.h"
#include "app/Window.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace qe {

namespace {

// SDL and its helpers for the length of one run, so runDesktop can be called again.
struct SdlSession {
    bool ok = false;
    std::string error;
    SdlSession() {
        // Touches are handled as touches and mouse as mouse; neither is mirrored into the other.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return;
        }
        if (TTF_Init() != 0) {
            error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
            return;
        }
        IMG_Init(IMG_INIT_PNG);
        ok = true;
    }
    ~SdlSession() {
        IMG_Quit();
        if (TTF_WasInit()) TTF_Quit();
        SDL_Quit();
    }
};

// Puts the window's sound device into the runtime for the run and gives back whatever was there.
struct AudioInstall {
    AudioPlayer& player;
    std::unique_ptr<AudioDevice> previous;
    explicit AudioInstall(AudioPlayer& p) : player(p) {
        previous = std::move(player.device);
        if (auto dev = SdlAudioDevice::open()) {
            dev->setMasterVolume(player.masterVolume);
            player.device = std::move(dev);
        }
    }
    ~AudioInstall() { player.device = std::move(previous); }
};

int fail(const std::string& message) {
    logLine("desktop: " + message);
    std::fprintf(stderr, "quindle: %s\n", message.c_str());
    return 1;
}

// Without a working vsync (some drivers, Xvfb) the loop would spin: hold it to the display's rate,
// or to twice that when vsync is on, which leaves a real vsync wait alone.
void pace(Uint64 frameStart, const Window& window) {
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetWindowDisplayMode(window.window, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
    const double target = 1.0 / (window.vsync ? 2 * hz : hz);
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
}

} // namespace

int runDesktop(Runtime& rt, const DesktopOptions& opts) {
    SdlSession sdl;
    if (!sdl.ok) return fail(sdl.error);

    const bool counted = opts.frames > 0;
    WindowSettings ws;
    ws.width = std::max(opts.width, 90);
    ws.height = std::max(opts.height, 160);
    ws.fullscreen = opts.fullscreen;
    ws.vsync = !counted;
    ws.title = opts.title;
    ws.iconPath = opts.iconPath;
    Window window;
    std::string error;
    if (!window.open(ws, error)) return fail(error);

    TextureCache textures((std::filesystem::path(rt.config.contentDir) / "pictures").string());
    TextCache texts;
    GlRenderer scene(textures);
    UiRenderer ui(textures, texts);
    if (!scene.init(error) || !ui.init(error)) return fail(error);

    AudioInstall audio(rt.audio);
    InputMapper input(rt);
    input.ignoreFocus = counted;
    FrameStats stats;

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    const Uint64 start = last;
    int code = 0;
    for (int frame = 1;; ++frame) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        int ww = 0, wh = 0;
        window.size(ww, wh);
        input.setWindowSize(ww, wh);
        if (opts.onFrame) opts.onFrame(frame);
        bool quit = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (input.handle(e)) continue;
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (e.key.keysym.sym == SDLK_F11) window.toggleFullscreen();
                if (e.key.keysym.sym == SDLK_ESCAPE && opts.onEscape) opts.onEscape();
            }
        }
        if (quit) break;

        Uint64 now = SDL_GetPerformanceCounter();
        double real = static_cast<double>(now - last) / frequency;
        if (frame > 1) stats.add(real * 1000);
        last = now;
        rt.frame(counted ? 1.0 / 60 : std::min(real, 0.1));
        input.syncTextInput();

        int dw = 0, dh = 0;
        window.drawableSize(dw, dh);
        Viewport vp = window.drawableViewport();
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, dw, dh);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const auto glY = static_cast<GLint>(static_cast<float>(dh) - vp.y - vp.h);
        glViewport(static_cast<GLint>(vp.x), glY, static_cast<GLsizei>(vp.w), static_cast<GLsizei>(vp.h));
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(vp.x), glY, static_cast<GLsizei>(vp.w), static_cast<GLsizei>(vp.h));
        scene.draw(rt, kReferenceWidth / kReferenceHeight);
        ui.draw(rt, vp, dh, static_cast<double>(now - start) / frequency);

        if (counted && frame >= opts.frames) {
            if (!opts.screenshot.empty() && !saveScreenshot(opts.screenshot, dw, dh, error))
                code = fail(error);
            break;
        }
        window.swap();
        if (!counted) pace(frameStart, window);
    }
    if (opts.stats) std::printf("%s\n", stats.summary().c_str());
    return code;
}

} // namespace qe

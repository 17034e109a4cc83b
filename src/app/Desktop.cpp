#include "app/Desktop.h"

#include "app/FrameStats.h"
#include "app/FrameTime.h"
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

// One run of the window: everything that lives from opening it to closing it.
class DesktopRun {
public:
    DesktopRun(Runtime& rt, const DesktopOptions& opts)
        : rt(rt), opts(opts), counted(opts.frames > 0),
          textures((std::filesystem::path(rt.config.contentDir) / "pictures").string()), scene(textures),
          ui(textures, texts), input(rt) {
        input.ignoreFocus = counted;
    }

    Runtime& rt;
    const DesktopOptions& opts;
    const bool counted; // a fixed number of frames: no vsync wait, 1/60 s each
    Window window;
    TextureCache textures;
    TextCache texts;
    GlRenderer scene;
    UiRenderer ui;
    InputMapper input;
    FrameStats stats;
    std::unique_ptr<AudioInstall> audio;

    bool open(std::string& error) {
        WindowSettings ws;
        ws.width = std::max(opts.width, 90);
        ws.height = std::max(opts.height, 160);
        ws.fullscreen = opts.fullscreen;
        ws.vsync = !counted;
        ws.title = opts.title;
        ws.iconPath = opts.iconPath;
        if (!window.open(ws, error) || !scene.init(error) || !ui.init(error)) return false;
        audio = std::make_unique<AudioInstall>(rt.audio);
        return true;
    }

    int run() {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const Uint64 start = SDL_GetPerformanceCounter();
        Uint64 last = start;
        for (int frame = 1;; ++frame) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            if (opts.onFrame) opts.onFrame(frame);
            if (!pollEvents()) return 0;
            double real = static_cast<double>(frameStart - last) / frequency;
            if (frame > 1) stats.add(real * 1000);
            last = frameStart;
            rt.frame(DesktopFrameTime{counted}.seconds(real));
            if (rt.quitRequested) return 0;
            input.syncTextInput();
            render(static_cast<double>(frameStart - start) / frequency);
            if (counted && frame >= opts.frames) return finish();
            window.swap();
            if (!counted) pace(frameStart, window);
        }
    }

private:
    // False when the window was closed.
    bool pollEvents() {
        int w = 0, h = 0;
        window.size(w, h);
        input.setWindowSize(w, h);
        bool open = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) open = false;
            if (input.handle(e) || e.type != SDL_KEYDOWN || e.key.repeat) continue;
            if (e.key.keysym.sym == SDLK_F11) window.toggleFullscreen();
            if (e.key.keysym.sym == SDLK_ESCAPE && opts.onEscape) opts.onEscape();
        }
        return open;
    }

    void render(double realSeconds) {
        int dw = 0, dh = 0;
        window.drawableSize(dw, dh);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, dw, dh);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Viewport vp = window.drawableViewport();
        if (vp.w < 1 || vp.h < 1) return; // minimised
        // The bars stay black: the scene and the UI draw only inside the letterboxed screen.
        const auto x = static_cast<GLint>(vp.x), y = static_cast<GLint>(static_cast<float>(dh) - vp.y - vp.h);
        const auto w = static_cast<GLsizei>(vp.w), h = static_cast<GLsizei>(vp.h);
        glViewport(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        scene.draw(rt, kReferenceWidth / kReferenceHeight);
        if (!opts.noUi) ui.draw(rt, vp, dh, realSeconds);
    }

    int finish() {
        if (opts.screenshot.empty()) return 0;
        int dw = 0, dh = 0;
        window.drawableSize(dw, dh);
        std::string error;
        return saveScreenshot(opts.screenshot, dw, dh, error) ? 0 : fail(error);
    }
};

} // namespace

int runDesktop(Runtime& rt, const DesktopOptions& opts) {
    SdlSession sdl;
    if (!sdl.ok) return fail(sdl.error);
    int code = 0;
    {
        DesktopRun run(rt, opts);
        std::string error;
        code = run.open(error) ? run.run() : fail(error);
        if (opts.stats) std::printf("%s\n", run.stats.summary().c_str());
    }
    return code;
}

bool showMessageWindow(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

} // namespace qe

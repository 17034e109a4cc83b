// The shipped menu in the real window (CI runs the suite under xvfb-run): the splash hands over to
// the menu, a click through SDL's own event queue opens the shop, the Escape key closes it again,
// the screenshot shows the menu drawn in its colours, and Escape then yes ends the window.
#include "menus/MenuWorld.h"

#include "app/Desktop.h"
#include "app/Screenshot.h"

#include <SDL2/SDL.h>

#include <cstdlib>

using menutest::MenuWorld;

namespace {

void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    return e;
}

// Pixels of the picture within a colour distance of rgb, in a region given as fractions.
int countNear(const qe::Picture& p, float x0, float y0, float x1, float y1, int r, int g, int b,
              int tolerance) {
    int n = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
        for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x) {
            const std::uint8_t* px = p.pixel(x, y);
            n += std::abs(px[0] - r) + std::abs(px[1] - g) + std::abs(px[2] - b) <= tolerance;
        }
    return n;
}

} // namespace

TEST(MenuWindow, ClickOpensTheShopAndEscapeClosesIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    MenuWorld w;
    w.start();
    ASSERT_TRUE(w.rt->loadSceneNow(navigationEngine::sceneSplash).ok);

    // The window is 540 x 960: half the reference screen, y down. The shop button's centre is at
    // (210, 400) on the reference screen.
    bool shopOpened = false, menuSeen = false;
    std::string shot = w.dir + "/menu.png";
    qe::DesktopOptions opts;
    opts.frames = 130; // 1/60 s each: the splash leaves after 60
    opts.screenshot = shot;
    opts.onEscape = [&] { w.rt->back(); };
    opts.onFrame = [&](int frame) {
        if (frame == 80) {
            menuSeen = w.rt->sceneIndex == navigationEngine::sceneHome;
            push(mouse(SDL_MOUSEBUTTONDOWN, 105, 760));
        }
        if (frame == 81) push(mouse(SDL_MOUSEBUTTONUP, 105, 760));
        if (frame == 100) {
            shopOpened = w.shown("PanelShop");
            push(key(SDL_KEYDOWN, SDLK_ESCAPE));
            push(key(SDL_KEYUP, SDLK_ESCAPE));
        }
    };
    ASSERT_EQ(qe::runDesktop(*w.rt, opts), 0);

    EXPECT_TRUE(menuSeen);
    EXPECT_TRUE(shopOpened);
    EXPECT_FALSE(w.shown("PanelShop"));
    EXPECT_EQ(w.played("00_menu"), 2) << "opened and closed, a click each";

    qe::Picture p;
    std::string err;
    ASSERT_TRUE(qe::loadPicture(shot, p, err)) << err;
    // Rows count from the top: the red start button across the middle, the teal ones under it.
    EXPECT_GT(countNear(p, 0.2f, 0.40f, 0.8f, 0.48f, 0xe6, 0x39, 0x46, 60), 3000) << "start button";
    EXPECT_GT(countNear(p, 0.2f, 0.52f, 0.8f, 0.70f, 0x2a, 0x9d, 0x8f, 60), 6000) << "arcade, multiplayer";
    EXPECT_GT(countNear(p, 0.0f, 0.82f, 1.0f, 0.88f, 0x6c, 0xbf, 0x4b, 60), 3000) << "grass";
}

// Escape on the bare menu asks whether to quit; a click on yes ends the window's loop at once.
TEST(MenuWindow, EscapeThenYesEndsTheWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    MenuWorld w;
    w.start();
    ASSERT_TRUE(w.rt->loadSceneNow(navigationEngine::sceneSplash).ok);
    bool asked = false;
    int last = 0;
    qe::DesktopOptions opts;
    opts.frames = 400;
    opts.onEscape = [&] { w.rt->back(); };
    opts.onFrame = [&](int frame) {
        last = frame;
        if (frame == 80) {
            push(key(SDL_KEYDOWN, SDLK_ESCAPE));
            push(key(SDL_KEYUP, SDLK_ESCAPE));
        }
        // The yes button's centre is at (725, 850) on the reference screen.
        if (frame == 90) {
            asked = w.shown("PanelQuit");
            push(mouse(SDL_MOUSEBUTTONDOWN, 362, 535));
        }
        if (frame == 91) push(mouse(SDL_MOUSEBUTTONUP, 362, 535));
    };
    ASSERT_EQ(qe::runDesktop(*w.rt, opts), 0);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(w.rt->quitRequested);
    EXPECT_LT(last, 100) << "the loop ended with the frame that asked";
}

// The real window under a display (CI runs the suite under xvfb-run): a small scene built in code
// is drawn for a few frames, takes a click and a swipe through SDL's own event queue, and leaves a
// screenshot whose regions are checked.
#include "app/Desktop.h"
#include "app/Screenshot.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using qe::Color;
using qe::GameObject;
using qe::Vec2;
using qe::Vec3;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "quindle-desktop-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A 64 x 64 picture, red above and blue below, to see that pictures are not upside down.
void writeSplitPicture(const fs::path& file) {
    qe::Picture p;
    p.width = p.height = 64;
    p.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* px = &p.rgba[(y * 64 + x) * 4];
            bool top = y < 32;
            px[0] = top ? 220 : 20;
            px[1] = 20;
            px[2] = top ? 20 : 220;
            px[3] = 255;
        }
    std::string error;
    ASSERT_TRUE(qe::savePicture(file.string(), p, error)) << error;
}

GameObject* uiObject(qe::Runtime& rt, const std::string& name, GameObject* parent, Vec2 anchorMin,
                     Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject* o = rt.createObject(name, parent);
    o->rect = std::make_unique<qe::RectTransform>();
    o->rect->anchorMin = anchorMin;
    o->rect->anchorMax = anchorMax;
    o->rect->pivot = pivot;
    o->rect->anchoredPosition = position;
    o->rect->sizeDelta = size;
    return o;
}

void addText(GameObject* o, const std::string& value, float size, Color color, bool bold) {
    o->text = std::make_unique<qe::Text>();
    o->text->value = value;
    o->text->fontSize = size;
    o->text->color = color;
    o->text->bold = bold;
}

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

bool near(const std::uint8_t* px, Color c, int tolerance) {
    auto channel = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    return std::abs(px[0] - channel(c.r)) <= tolerance && std::abs(px[1] - channel(c.g)) <= tolerance &&
           std::abs(px[2] - channel(c.b)) <= tolerance;
}

// Pixels in a window-space box (origin top-left) matching a colour, or not matching it.
int count(const qe::Picture& p, int x0, int y0, int x1, int y1, Color c, int tolerance, bool matching) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (near(p.pixel(x, y), c, tolerance) == matching) ++n;
    return n;
}

class DesktopSmoke : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    }
};

TEST_F(DesktopSmoke, DrawsSceneAndUiTakesInputAndWritesScreenshot) {
    TempDir dir;
    fs::create_directories(dir.path / "content" / "pictures");
    writeSplitPicture(dir.path / "content" / "pictures" / "split.png");

    qe::RuntimeConfig cfg;
    cfg.contentDir = (dir.path / "content").string();
    cfg.dataDir = (dir.path / "data").string();
    qe::Runtime rt(cfg);

    const Color sky{0.55f, 0.75f, 0.95f, 1};
    const Color red{0.9f, 0.1f, 0.1f, 1};
    const Color navy{0.05f, 0.1f, 0.35f, 1};
    const Color orange{1.0f, 0.55f, 0.1f, 1};

    GameObject* cam = rt.createObject("Camera");
    cam->camera = std::make_unique<qe::Camera>();
    cam->camera->background = sky;
    cam->setPosition({0, 1.6f, 6});
    GameObject* sun = rt.createObject("Light");
    sun->light = std::make_unique<qe::Light>();
    // World -x must land on the right of the screen.
    GameObject* box = rt.createObject("RedBox");
    box->mesh = std::make_unique<qe::MeshRenderer>();
    box->mesh->color = red;
    box->mesh->shininess = 0;
    box->setPosition({-1.5f, 1.2f, 0});
    GameObject* ground = rt.createObject("Ground");
    ground->mesh = std::make_unique<qe::MeshRenderer>();
    ground->mesh->shape = qe::MeshShape::Plane;
    ground->mesh->size = {30, 1, 30};
    ground->mesh->color = {0.35f, 0.6f, 0.3f, 1};
    GameObject* ball = rt.createObject("Ball");
    ball->mesh = std::make_unique<qe::MeshRenderer>();
    ball->mesh->shape = qe::MeshShape::Sphere;
    ball->mesh->size = {0.8f, 0.8f, 0.8f};
    ball->mesh->color = {0.95f, 0.85f, 0.2f, 1};
    ball->setPosition({1.2f, 0.9f, 1});

    GameObject* canvas = rt.createObject("Canvas");
    canvas->canvas = std::make_unique<qe::Canvas>();
    // Reference y 1600..1840 and 1420..1580: window rows 40..160 and 170..250 at half size.
    GameObject* title = uiObject(rt, "Title", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {0, 240});
    addText(title, "Καλή τύχη", 110, navy, true);
    GameObject* sub = uiObject(rt, "Subtitle", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -340}, {0, 160});
    addText(sub, "Başla, ığüşöç", 80, navy, false);
    // Reference x 240..840, y 200..400.
    GameObject* play = uiObject(rt, "Play", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 200}, {600, 200});
    play->image = std::make_unique<qe::Image>();
    play->image->color = orange;
    play->image->cornerRadius = 60;
    play->button = std::make_unique<qe::Button>();
    int clicks = 0;
    play->button->addAction("count", [&] { ++clicks; });
    GameObject* label = uiObject(rt, "Label", play, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    addText(label, "Go", 90, {1, 1, 1, 1}, true);
    // Reference x 40..240, y 860..1060.
    GameObject* pic = uiObject(rt, "Picture", canvas, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {200, 200});
    pic->image = std::make_unique<qe::Image>();
    pic->image->picture = "split";
    GameObject* field =
        uiObject(rt, "Name", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -340}, {600, 120});
    field->image = std::make_unique<qe::Image>();
    field->image->cornerRadius = 16;
    field->input = std::make_unique<qe::TextInput>();
    field->input->placeholder = "Όνομα";

    // Window pixels are half reference pixels at 540 x 960.
    Vec2 pressedAt{-1, -1}, releasedAt{-1, -1};
    qe::DesktopOptions opts;
    opts.frames = 8;
    opts.screenshot = (dir.path / "shot.png").string();
    opts.onFrame = [&](int frame) {
        if (rt.pointer.pressed) pressedAt = rt.pointer.position;
        if (rt.pointer.released) releasedAt = rt.pointer.position;
        if (frame == 2) pushMouse(SDL_MOUSEBUTTONDOWN, 270, 810); // on the button
        if (frame == 3) pushMouse(SDL_MOUSEBUTTONUP, 270, 810);
        if (frame == 4) pushMouse(SDL_MOUSEBUTTONDOWN, 100, 700); // a swipe up and right
        if (frame == 5) pushMouse(SDL_MOUSEMOTION, 150, 500);
        if (frame == 6) pushMouse(SDL_MOUSEBUTTONUP, 200, 300);
    };
    ASSERT_EQ(qe::runDesktop(rt, opts), 0);

    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(pressedAt.x, 200, 1); // the swipe's start, in reference pixels
    EXPECT_NEAR(pressedAt.y, 520, 1);
    EXPECT_NEAR(releasedAt.x, 400, 1);
    EXPECT_NEAR(releasedAt.y, 1320, 1);

    qe::Picture shot;
    std::string error;
    ASSERT_TRUE(qe::loadPicture(opts.screenshot, shot, error)) << error;
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    // Both lines of text are drawn, in their colour, on the sky.
    EXPECT_GT(count(shot, 0, 40, 540, 160, navy, 40, true), 800) << "Greek title";
    EXPECT_GT(count(shot, 0, 170, 540, 250, navy, 40, true), 400) << "Turkish subtitle";
    EXPECT_GT(count(shot, 0, 0, 540, 30, sky, 8, true), 540 * 30 * 9 / 10) << "sky above the title";
    // The red box at world -x is on the right half only (the picture's red half is further left).
    int redRight = count(shot, 270, 250, 540, 800, red, 90, true);
    int redLeft = count(shot, 130, 250, 270, 800, red, 90, true);
    EXPECT_GT(redRight, 500);
    EXPECT_EQ(redLeft, 0);
    // The picture's top half is red and its bottom half blue.
    const std::uint8_t* upper = shot.pixel(70, 450);
    const std::uint8_t* lower = shot.pixel(70, 510);
    EXPECT_GT(upper[0], 150);
    EXPECT_LT(upper[2], 80);
    EXPECT_LT(lower[0], 80);
    EXPECT_GT(lower[2], 150);
    // The button is orange (tinted a little by its state) with rounded corners.
    EXPECT_TRUE(near(shot.pixel(160, 820), orange, 30));
    EXPECT_FALSE(near(shot.pixel(121, 859), orange, 60)) << "corner should be cut";
    EXPECT_GT(count(shot, 200, 770, 340, 850, {1, 1, 1, 1}, 30, true), 150) << "label on the button";
}

TEST_F(DesktopSmoke, ScreenshotFollowsWindowSizeWithBlackBars) {
    TempDir dir;
    qe::RuntimeConfig cfg;
    cfg.contentDir = (dir.path / "content").string();
    cfg.dataDir = (dir.path / "data").string();
    qe::Runtime rt(cfg);
    qe::DesktopOptions opts;
    opts.width = 800;
    opts.height = 600; // pillarboxed: the screen is 337.5 wide in the middle
    opts.frames = 2;
    opts.screenshot = (dir.path / "wide.png").string();
    ASSERT_EQ(qe::runDesktop(rt, opts), 0);
    qe::Picture shot;
    std::string error;
    ASSERT_TRUE(qe::loadPicture(opts.screenshot, shot, error)) << error;
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    const Color black{0, 0, 0, 1};
    const Color sky = qe::Camera{}.background; // no camera: the default view
    EXPECT_TRUE(near(shot.pixel(50, 300), black, 2));
    EXPECT_TRUE(near(shot.pixel(750, 300), black, 2));
    EXPECT_TRUE(near(shot.pixel(400, 20), sky, 8));
}

TEST_F(DesktopSmoke, UnwritableScreenshotIsAnError) {
    TempDir dir;
    qe::RuntimeConfig cfg;
    cfg.contentDir = (dir.path / "content").string();
    cfg.dataDir = (dir.path / "data").string();
    qe::Runtime rt(cfg);
    qe::DesktopOptions opts;
    opts.frames = 1;
    opts.screenshot = (dir.path / "missing" / "dir" / "shot.png").string();
    EXPECT_EQ(qe::runDesktop(rt, opts), 1);
}

} // namespace

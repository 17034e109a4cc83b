// SDL events into the runtime's pointer, text and focus, without a window.
#include "app/InputMapper.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using qe::Vec2;
using qetest::TestWorld;

namespace {

const char* kField = R"({"name": "Canvas", "components": {"canvas": {}}, "children": [
   {"name": "Name", "components": {"rect": {"pos": [0, 0], "size": [600, 120]}, "input": {}}}]})";

// SDL_Event is a union whose motion and button members are laid out differently, so the type
// decides which one is filled; for motion the button argument is ignored.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y down, not as pixels: (0.5,
// 0.25) lands on (540, 1440) of the 1080x1920 screen.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Holds the world before the mapper because the mapper is built on the world's runtime, and
// members are constructed in declaration order. Tests send events, step one frame and only then
// read the pointer, since pressed and released describe a single frame. The default window is half
// the reference size, so window distances double on the way in.
struct Fixture {
    TestWorld w{qetest::probeRegistry()};
    qe::InputMapper input{*w.rt};
    Fixture(int width = 540, int height = 960) {
        EXPECT_TRUE(w.load(kField).ok);
        w.frames(1);
        input.setWindowSize(width, height);
    }
    void send(const SDL_Event& e) { input.handle(e); }
    qe::PointerInput& pointer() { return w.rt->pointer; }
};

TEST(InputMapper, MousePressAndReleaseThroughTheBars) {
    Fixture f(1080, 960); // pillarboxed: the screen spans window x 270..810
    f.send(mouse(SDL_MOUSEBUTTONDOWN, 540, 480));
    f.w.frames(1);
    EXPECT_TRUE(f.pointer().pressed);
    EXPECT_EQ(f.pointer().position, (Vec2{540, 960}));
    // The move and the release fall in the same frame, so the release has to report the newest
    // position: (810 - 270) / 0.5 = 1080, and window y 0 is the top, 1920.
    f.send(mouse(SDL_MOUSEMOTION, 810, 0));
    f.send(mouse(SDL_MOUSEBUTTONUP, 810, 0));
    f.w.frames(1);
    EXPECT_TRUE(f.pointer().released);
    EXPECT_EQ(f.pointer().position, (Vec2{1080, 1920}));
}

TEST(InputMapper, OnlyTheLeftButtonAndRealMouseEventsCount) {
    Fixture f;
    f.send(mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT));
    // SDL can also report a touch as a mouse event under this id; counting it would make one touch
    // act twice.
    f.send(mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)); // made from a touch
    f.w.frames(1);
    EXPECT_FALSE(f.pointer().pressed);
    EXPECT_FALSE(f.pointer().held);
}

TEST(InputMapper, FirstFingerOwnsThePointerUntilItLifts) {
    Fixture f;
    f.send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    f.send(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)); // a second finger
    f.send(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));    // the mouse meanwhile
    f.send(mouse(SDL_MOUSEMOTION, 10, 10));
    f.w.frames(1);
    EXPECT_TRUE(f.pointer().pressed);
    EXPECT_EQ(f.pointer().position, (Vec2{540, 960}));
    // Finger 8 and the mouse went down while finger 7 held the pointer, so their moves and
    // releases must neither shift it nor end the press.
    f.send(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    f.send(finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
    f.send(mouse(SDL_MOUSEBUTTONUP, 10, 10));
    f.w.frames(1);
    EXPECT_FALSE(f.pointer().released);
    EXPECT_TRUE(f.pointer().held);
    f.send(finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    f.send(finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    f.w.frames(1);
    EXPECT_TRUE(f.pointer().released);
    EXPECT_EQ(f.pointer().position, (Vec2{540, 1440}));
}

TEST(InputMapper, LosingFocusEndsThePressAndTellsTheGame) {
    // With ignoreFocus set the runtime stays focused when the window loses focus, yet the press is
    // ended in both cases, at the place where it was last seen.
    struct {
        bool ignoreFocus;
        bool focusedAfter;
    } cases[] = {{false, false}, {true, true}};
    for (auto c : cases) {
        Fixture f;
        f.input.ignoreFocus = c.ignoreFocus;
        f.send(mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
        f.w.frames(1);
        f.send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        f.w.frames(1);
        EXPECT_TRUE(f.pointer().released) << c.ignoreFocus;
        EXPECT_EQ(f.pointer().position, (Vec2{540, 960}));
        EXPECT_EQ(f.w.rt->focused, c.focusedAfter);
        f.send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        EXPECT_TRUE(f.w.rt->focused);
        // The release that finally arrives is not a second one.
        f.send(mouse(SDL_MOUSEBUTTONUP, 270, 480));
        f.w.frames(1);
        EXPECT_FALSE(f.pointer().released);
    }
}

TEST(InputMapper, TypedTextAndBackspaceGoToTheFocusedField) {
    Fixture f;
    // The field sits in the middle of the screen: window (270, 480) at half size.
    f.send(mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    // The press takes effect during the frame, so the field can be asked for as the focused one
    // only after it.
    f.w.frames(1);
    qe::GameObject* field = f.w.rt->focusedInput();
    ASSERT_NE(field, nullptr);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Şıkğ");
    f.send(text);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    f.send(back);
    f.w.frames(1);
    // In UTF-8 the last letter takes two bytes, and backspace has to remove both; dropping a
    // single byte would leave a broken character behind.
    EXPECT_EQ(field->input->text, "Şık");
}

} // namespace

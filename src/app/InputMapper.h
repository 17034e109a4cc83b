#pragma once
// Turns SDL events into the runtime's input: one primary pointer (the first finger down, or the
// left mouse button) in reference pixels, typed text and backspace for the focused text input, and
// window focus. Whichever of touch and mouse starts a press owns the pointer until it ends, so a
// swipe never counts twice.
#include "app/Letterbox.h"
#include "platform/core/Runtime.h"

#include <SDL2/SDL.h> // spelled out so that tests need no SDL include path

namespace qe {

class InputMapper {
public:
    explicit InputMapper(Runtime& rt) : rt(rt) {}

    Runtime& rt;
    Viewport window; // the letterboxed screen in window coordinates
    float windowWidth = 0, windowHeight = 0;
    bool ignoreFocus = false; // screenshot runs keep playing when the window loses focus

    void setWindowSize(int width, int height);
    // Returns true when the event was input (and so consumed).
    bool handle(const SDL_Event& e);
    // Shows or hides the on-screen keyboard / text entry to match the focused input.
    void syncTextInput();

private:
    enum class Source { None, Mouse, Touch } source_ = Source::None;
    SDL_FingerID finger_ = 0;
    bool textInput_ = true; // SDL starts with text input on; the first sync turns it off
    bool synced_ = false;
    SDL_Rect area_{0, 0, 0, 0};

    Vec2 last_; // where the pointer was last reported, for ending a press when focus goes

    Vec2 fromWindow(float x, float y) const { return windowToReference(window, {x, y}); }
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p);
    Vec2 fromTouch(float nx, float ny) const { return fromWindow(nx * windowWidth, ny * windowHeight); }
};

} // namespace qe

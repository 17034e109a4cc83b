/*
 * Routes SDL events into the runtime's queues, turning pointer positions into reference pixels on
 * the way. source_ records which device holds the current press: a press is accepted only while it
 * is None, and only the matching release, or loss of focus, sets it back. syncTextInput() works
 * apart from the events, comparing the focused field with the state last sent to SDL.
 */
#include "app/InputMapper.h"

namespace qe {

// Finger positions arrive as fractions of the window and are multiplied by this size, so it must
// be current before touches are mapped.
void InputMapper::setWindowSize(int width, int height) {
    windowWidth = static_cast<float>(width);
    windowHeight = static_cast<float>(height);
    window = letterbox(windowWidth, windowHeight);
}

bool InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id; taking them would count one
        // touch twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        if (source_ != Source::None) return true;
        source_ = Source::Mouse;
        down(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        // A release whose press was refused, such as a click made while a finger was down, is
        // consumed without queuing an up.
        if (source_ != Source::Mouse) return true;
        source_ = Source::None;
        up(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        // Motion with no button held still passes, so the runtime gets hover moves too.
        if (e.motion.which == SDL_TOUCH_MOUSEID || source_ == Source::Touch) return false;
        move(fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    case SDL_FINGERDOWN:
        if (source_ != Source::None) return true; // a second finger is not the primary pointer
        source_ = Source::Touch;
        finger_ = e.tfinger.fingerId;
        down(fromTouch(e.tfinger.x, e.tfinger.y));
        return true;
    case SDL_FINGERMOTION:
        if (source_ == Source::Touch && e.tfinger.fingerId == finger_)
            move(fromTouch(e.tfinger.x, e.tfinger.y));
        return true;
    case SDL_FINGERUP:
        if (source_ == Source::Touch && e.tfinger.fingerId == finger_) {
            source_ = Source::None;
            up(fromTouch(e.tfinger.x, e.tfinger.y));
        }
        return true;
    case SDL_TEXTINPUT:
        rt.queueText(e.text.text);
        return true;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym != SDLK_BACKSPACE) return false;
        rt.queueBackspace();
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // A press whose release went to another window would otherwise never end.
            if (source_ != Source::None) {
                source_ = Source::None;
                // The event carries no position, so the press ends where the pointer was last
                // seen, and before the runtime hears that focus is gone.
                up(last_);
            }
            if (!ignoreFocus) rt.setFocus(false);
            return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !ignoreFocus) {
            rt.setFocus(true);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void InputMapper::down(Vec2 p) {
    last_ = p;
    rt.queuePointerDown(p);
}

void InputMapper::move(Vec2 p) {
    last_ = p;
    rt.queuePointerMove(p);
}

void InputMapper::up(Vec2 p) {
    last_ = p;
    rt.queuePointerUp(p);
}

void InputMapper::syncTextInput() {
    GameObject* field = rt.focusedInput();
    bool want = field && field->activeInHierarchy();
    if (want) {
        // Tell an input method where the field is, so its candidate box sits next to it.
        Rect r = rt.rectOf(*field);
        // Reference y points up, so the field's top edge is r.y + r.h.
        Vec2 topLeft = referenceToWindow(window, {r.x, r.y + r.h});
        Vec2 bottomRight = referenceToWindow(window, {r.x + r.w, r.y});
        SDL_Rect area{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                      static_cast<int>(bottomRight.x - topLeft.x),
                      static_cast<int>(bottomRight.y - topLeft.y)};
        if (!synced_ || area.x != area_.x || area.y != area_.y || area.w != area_.w || area.h != area_.h) {
            SDL_SetTextInputRect(&area);
            area_ = area;
        }
    }
    // The first call always goes through, since textInput_ is only an assumption until SDL has
    // been told once.
    if (synced_ && want == textInput_) return;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    textInput_ = want;
    synced_ = true;
}

} // namespace qe

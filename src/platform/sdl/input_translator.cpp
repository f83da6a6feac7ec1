/*
 * Sorts SDL events into three outlets: pause, focus and quit calls on the engine, pointer, scroll
 * and back-key calls on Input, and an Action returned for the caller to carry out. Window
 * positions pass through the viewport's WindowToScreen before they reach Input. The state kept
 * between events is mouseDown_ and the finger map, which tie moves and releases to a press
 * accepted earlier.
 */
#include "platform/sdl/input_translator.h"

#include "engine/engine.h"
#include "engine/ui/input.h"

namespace cw::platform {

// Returns a held finger's existing id, else the lowest id from 1 up that no held finger uses: with
// 1 and 3 held, a new finger gets 2. Starting at 1 leaves 0 to the mouse.
int InputTranslator::FingerId(int64_t f) {
    auto it = fingers_.find(f);
    if (it != fingers_.end()) return it->second;
    int id = 1;
    for (;; ++id) {
        bool taken = false;
        for (auto& [k, v] : fingers_)
            if (v == id) taken = true;
        if (!taken) break;
    }
    fingers_[f] = id;
    return id;
}

InputTranslator::Action InputTranslator::Handle(const SDL_Event& e, const Viewport& vp, Engine& engine,
                                                int winW, int winH) {
    switch (e.type) {
        case SDL_QUIT:
            engine.Quit();
            return Action::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            engine.SetPaused(true);
            return Action::None;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.SetPaused(false);
            return Action::None;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    engine.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    engine.SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine.SetFocus(false);
                    break;
                // SDL may send both events for one resize, so the caller can get Resized twice in
                // a row.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    return Action::Resized;
                case SDL_WINDOWEVENT_CLOSE:
                    engine.Quit();
                    return Action::Quit;
                default:
                    break;
            }
            return Action::None;
        case SDL_KEYDOWN:
            // Without this, holding Escape or F11 would go back or toggle fullscreen over and
            // over.
            if (e.key.repeat) return Action::None;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::PressBackKey();
            if (e.key.keysym.sym == SDLK_F11) return Action::ToggleFullscreen;
            return Action::None;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can repeat a touch as a mouse event under this id; the finger cases below
            // already handle it, so taking both would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return Action::None;
            mouseDown_ = true;
            Input::PointerDown(
                0, vp.WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return Action::None;
        case SDL_MOUSEMOTION:
            // Hovering is not passed on: a move counts only between an accepted press and its
            // release.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return Action::None;
            Input::PointerMove(
                0, vp.WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return Action::None;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not taken here is dropped, so Input gets no unmatched up
            // for pointer 0.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return Action::None;
            mouseDown_ = false;
            Input::PointerUp(
                0, vp.WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return Action::None;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            // One wheel step becomes 40 units of scroll, so y = -2 gives -80.
            Input::Scroll(vp.WindowToScreen(static_cast<float>(mx), static_cast<float>(my)),
                          {static_cast<float>(e.wheel.x) * 40, static_cast<float>(e.wheel.y) * 40});
            return Action::None;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Vec2 p = vp.WindowToScreen(e.tfinger.x * winW, e.tfinger.y * winH);
            if (e.type == SDL_FINGERDOWN) {
                Input::PointerDown(FingerId(e.tfinger.fingerId), p);
            } else if (e.type == SDL_FINGERMOTION) {
                // The count comes first because operator[] on an unknown finger would insert it
                // with id 0, the mouse's.
                if (fingers_.count(e.tfinger.fingerId)) Input::PointerMove(fingers_[e.tfinger.fingerId], p);
            } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                // The id is read before the erase, which frees it for the next finger.
                Input::PointerUp(it->second, p);
                fingers_.erase(it);
            }
            return Action::None;
        }
        default:
            return Action::None;
    }
}

}  // namespace cw::platform

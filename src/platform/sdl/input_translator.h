#pragma once
// SDL events to the game: mouse and fingers become pointers, Escape and the device back
// key become the back key, minimising or hiding the window pauses the app and restoring it
// resumes, focus changes reach the game, closing the window quits.
#include <SDL.h>

#include <cstdint>
#include <map>

#include "platform/sdl/viewport.h"

namespace cw {
class Engine;
}

namespace cw::platform {

class InputTranslator {
public:
    enum class Action { None, ToggleFullscreen, Resized, Quit };

    // Feeds one event to the engine and the input queue; returns what the window must do.
    Action Handle(const SDL_Event& e, const Viewport& viewport, Engine& engine, int windowW, int windowH);
    // Finger id given to an SDL finger (1, 2, ... while held; the mouse is 0).
    int FingerId(int64_t sdlFinger);

private:
    std::map<int64_t, int> fingers_;
    bool mouseDown_ = false;
};

}  // namespace cw::platform

// The real window loop on SDL's offscreen driver (no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/engine.h"
#include "engine/ui/screen.h"
#include "platform/sdl/viewport.h"
#include "platform/sdl/window.h"

namespace cw::test {
namespace {

// Runs a script of actions by frame number and ends the loop after the last one.
class FrameScript : public Component {
public:
    std::map<int, std::function<void()>> steps;
    int frame = 0;
    void Update() override {
        ++frame;
        if (auto it = steps.find(frame); it != steps.end()) it->second();
        if (steps.empty() || frame >= steps.rbegin()->first) Engine::Current().Quit();
    }
};

void PressKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST(WindowLoop, FullscreenAndBackLetterboxTheGameAtOnce) {
    Engine engine;
    auto* script = engine.CreateObject("Script")->AddComponent<FrameScript>();
    SDL_Rect display{};
    struct Size {
        int w = 0, h = 0;
    } windowedBefore, full, windowedAfter;
    auto screen = [] { return Size{Screen::width(), Screen::height()}; };
    script->steps[2] = [&] {
        windowedBefore = screen();
        SDL_GetDisplayBounds(0, &display);
        PressKey(SDLK_F11);
    };
    script->steps[3] = [&] { full = screen(); };  // the very next frame
    script->steps[4] = [&] { PressKey(SDLK_F11); };
    script->steps[5] = [&] { windowedAfter = screen(); };
    script->steps[8] = [&] {};

    platform::WindowOptions o;
    o.audio = false;
    o.maxSeconds = 20;  // a safety net; the script ends the loop
    ASSERT_EQ(platform::RunWindow(engine, o), 0);
    ASSERT_GE(script->frame, 8);

    EXPECT_EQ(windowedBefore.w, 540);
    EXPECT_EQ(windowedBefore.h, 960);
    // Fullscreen: the game's portrait shape fitted into the display.
    ASSERT_GT(display.w, 0);
    const platform::Viewport fit = platform::FitViewport(display.w, display.h, 540, 960);
    EXPECT_EQ(full.w, fit.w);
    EXPECT_EQ(full.h, fit.h);
    // And back: the window's own size again, not the display's.
    EXPECT_EQ(windowedAfter.w, 540);
    EXPECT_EQ(windowedAfter.h, 960);
}

}  // namespace
}  // namespace cw::test

// SDL events become pointer events on the right widget, the back key and app events.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "platform/sdl/input_translator.h"
#include "platform/sdl/viewport.h"
#include "support/headless.h"

namespace cw::test {
namespace {

// Counts the application callbacks it receives. Pause and resume arrive through one method told
// apart by its flag, and only the loss of focus is counted, not its return.
class AppEvents : public Component {
public:
    int pauses = 0, resumes = 0, focusLost = 0, quits = 0;
    void OnApplicationPause(bool p) override { (p ? pauses : resumes)++; }
    void OnApplicationFocus(bool f) override { focusLost += !f; }
    void OnApplicationQuit() override { ++quits; }
};

// Stands up a canvas behind a letterboxed window. Tests send SDL events through the translator and
// then run a frame so that the widgets can react. Input is static state, so it is reset before and
// after each test.
class InputTest : public HeadlessTest {
protected:
    InputTest() {
        Input::Reset();
        FontMetrics::Set(nullptr);
        WorldView::Set(nullptr);
        // A window twice as wide as the game: the game sits in the middle 540 x 960.
        vp = platform::FitViewport(1080, 960, 540, 960);
        // The screen is the game area, not the window, and matches the canvas reference size, so
        // button rectangles can be read as game pixels.
        Screen::SetSize(vp.w, vp.h);
        root = CreateObject("Canvas");
        root->AddComponent<Canvas>()->referenceResolution = {540, 960};
        EventSystem::Ensure();
    }
    ~InputTest() override { Input::Reset(); }
    // Builds a clickable image at a rectangle measured from the bottom-left corner. The listener
    // keeps the raw counter pointer, so the counter must outlive any click.
    Button* MakeButton(const std::string& name, Rect r, int* clicks) {
        GameObject* o = CreateObject(name, root);
        auto* rt = EnsureRect(*o);
        // Anchors and pivot all sit at the bottom left; with another pivot, the position would no
        // longer name the button's lower-left corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // The window size goes along because SDL gives finger positions as fractions of the window,
    // while mouse positions are in window pixels.
    void Send(const SDL_Event& e) { translator.Handle(e, vp, engine, 1080, 960); }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that belongs to the
        // event type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Send(e);
    }
    // Positions run from 0 to 1 across the whole window, bars included: 0.30 of 1080 is x 324,
    // which is 54 after the 270-pixel bar.
    void Finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        Send(e);
    }
    void Window(Uint8 ev) {
        SDL_Event e{};
        // All window events share one type; the actual change is in the window member.
        e.type = SDL_WINDOWEVENT;
        e.window.event = ev;
        Send(e);
    }
    platform::Viewport vp;
    platform::InputTranslator translator;
    GameObject* root = nullptr;
};

// The largest area of the game's shape is centred in the window. In 540 x 1200 the 240 spare rows
// are split, giving y 120. An empty window still yields a 1 x 1 area.
TEST(Viewport, LetterboxesToTheGamesShape) {
    struct Case {
        int w, h, x, y, vw, vh;
    } cases[] = {{540, 960, 0, 0, 540, 960},
                 {1080, 960, 270, 0, 540, 960},
                 {540, 1200, 0, 120, 540, 960},
                 {1080, 1920, 0, 0, 1080, 1920},
                 {0, 0, 0, 0, 1, 1}};
    for (auto& c : cases) {
        auto v = platform::FitViewport(c.w, c.h, 540, 960);
        EXPECT_EQ(v.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.w, c.vw) << c.w << "x" << c.h;
        EXPECT_EQ(v.h, c.vh) << c.w << "x" << c.h;
    }
    auto v = platform::FitViewport(1080, 960, 540, 960);
    // SDL counts y downwards from the top and the game upwards from the bottom, so window y 960
    // becomes 0.
    Vec2 s = v.WindowToScreen(270, 960);  // bottom-left corner of the game
    EXPECT_FLOAT_EQ(s.x, 0);
    EXPECT_FLOAT_EQ(s.y, 0);
}

TEST_F(InputTest, MouseClickLandsOnTheButtonUnderIt) {
    int left = 0, right = 0;
    MakeButton("Left", {0, 0, 270, 200}, &left);
    MakeButton("Right", {270, 0, 270, 200}, &right);
    // Window x 270 + 400 = game x 400 (the right button), window y 860 = 100 up from the bottom.
    Mouse(SDL_MOUSEBUTTONDOWN, 670, 860);
    // The press gets a frame of its own before the release, so the button sees them as two steps.
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, 670, 860);
    Frame();
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    // Pressing on one and releasing on the other clicks neither.
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 860);
    Frame();
    // The press was at game x 30, on the left button; the pointer now moves to 430, on the right
    // one, and is released within the same frame.
    Mouse(SDL_MOUSEMOTION, 700, 860);
    Mouse(SDL_MOUSEBUTTONUP, 700, 860);
    Frame();
    // The counters are never reset, so the sum stays at the one click made earlier.
    EXPECT_EQ(left + right, 1);
    // Clicks in the letterbox bars reach nothing.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 860);
    // Window x 100 lies left of the game area, which starts at 270.
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, 100, 860);
    Frame();
    EXPECT_EQ(left + right, 1);
}

TEST_F(InputTest, EachFingerIsItsOwnPointer) {
    int left = 0, right = 0;
    MakeButton("Left", {0, 0, 270, 200}, &left);
    MakeButton("Right", {270, 0, 270, 200}, &right);
    Finger(SDL_FINGERDOWN, 77, 0.30f, 0.9f);  // x 324 -> game 54 (left)
    Finger(SDL_FINGERDOWN, 91, 0.70f, 0.9f);  // x 756 -> game 486 (right)
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    // The second finger lifts first, so the release has to be matched by finger id and not by
    // order. The left button stays held until its own finger goes up.
    Finger(SDL_FINGERUP, 91, 0.70f, 0.9f);
    Frame();
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    Finger(SDL_FINGERUP, 77, 0.30f, 0.9f);
    Frame();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(Input::touchCount(), 0);
    // A touch's copy as a mouse event is ignored (no double taps).
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks the mouse events it makes from touches with this id; taken at face value, one tap
    // would count twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    Send(e);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, BackKeysAndWindowEventsReachTheGame) {
    auto* app = CreateObject("App")->AddComponent<AppEvents>();
    int backs = 0;
    EventSystem::Instance->onBackKey.AddListener([&] { ++backs; });
    // Escape and the Android back button arrive as different key codes but must raise the same
    // event, once for each press.
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        Send(e);
        Frame();
    }
    EXPECT_EQ(backs, 2);
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    // Calls the translator directly because Send drops the returned action, and fullscreen is
    // requested through that value.
    EXPECT_EQ(translator.Handle(f11, vp, engine, 1080, 960),
              platform::InputTranslator::Action::ToggleFullscreen);

    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(engine.paused());
    // An exact comparison of doubles is fine here, since a paused clock is not advanced at all.
    double t = engine.gameClock();
    Frame();
    EXPECT_EQ(engine.gameClock(), t);  // game time stands still
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(engine.paused());
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    // Checked after the focus loss as well, so a single pause shows that losing focus alone does
    // not count as one.
    EXPECT_EQ(app->pauses, 1);
    EXPECT_EQ(app->resumes, 1);
    EXPECT_EQ(app->focusLost, 1);
    SDL_Event q{};
    q.type = SDL_QUIT;
    Send(q);
    EXPECT_EQ(app->quits, 1);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(InputTest, PushedSdlEventsTravelThroughTheQueue) {
    // The SDL queue needs the events subsystem, which the other tests avoid by handing events
    // straight to the translator.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    int clicks = 0;
    MakeButton("Whole", {0, 0, 540, 960}, &clicks);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // The middle of the window, and so the middle of the game: 540 - 270 = 270.
    e.button.x = 540;
    e.button.y = 480;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so the same struct can be changed and pushed again as the
    // release.
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    SDL_Event got;
    // One frame follows each event, which keeps press and release apart. Other events that SDL may
    // have queued pass through the translator too.
    while (SDL_PollEvent(&got)) {
        Send(got);
        Frame();
    }
    EXPECT_EQ(clicks, 1);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace cw::test

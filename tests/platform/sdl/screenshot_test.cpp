// Renders the demo scene off-screen and checks the picture coarsely.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "platform/sdl/window.h"
#include "support/headless.h"

// The demo scene is part of the program, not of a library: build it in here.
#include "app/demo_scene.cpp"

namespace cw::test {
namespace {

struct Pixel {
    int r, g, b, a;
};

class ScreenshotTest : public HeadlessTest {
protected:
    ScreenshotTest() {
        Input::Reset();
        Screen::SetSize(540, 960);
        FontMetrics::Set(nullptr);
        WorldView::Set(nullptr);
    }
    ~ScreenshotTest() override {
        if (image) SDL_FreeSurface(image);
    }
    bool Shoot(const std::string& name) {
        path = std::string(CW_BINARY_DIR) + "/test_output/" + name;
        std::filesystem::remove(path);
        if (!platform::RenderScreenshot(engine, path)) return false;
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return false;
        image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(raw);
        return image != nullptr;
    }
    // Pixel at a screen position with y measured from the bottom, as the game measures it.
    Pixel At(int x, int yUp) const {
        int y = image->h - 1 - yUp;
        auto* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Share of pixels in a box (bottom-left origin) that match a test.
    template <class F>
    double Share(int x0, int y0, int w, int h, F&& test) const {
        int hit = 0, n = 0;
        for (int y = y0; y < y0 + h; y += 2)
            for (int x = x0; x < x0 + w; x += 2, ++n)
                if (test(At(x, y))) ++hit;
        return n ? static_cast<double>(hit) / n : 0;
    }
    std::string path;
    SDL_Surface* image = nullptr;
};

bool NearColour(Pixel p, int r, int g, int b, int tol) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

TEST_F(ScreenshotTest, DemoSceneShowsBarnNestsChickensAndHud) {
    BuildDemoScene();
    ASSERT_TRUE(Shoot("demo.png"));
    ASSERT_EQ(image->w, 540);
    ASSERT_EQ(image->h, 960);
    // Barn wall: red planks between the top bar and the first nest row (left edge).
    EXPECT_GT(Share(4, 640, 40, 60, [](Pixel p) { return p.r > 150 && p.g < 110 && p.b < 90; }), 0.6);
    // Floor: warm wooden brown along the bottom edge, away from the button.
    EXPECT_GT(
        Share(4, 4, 60, 60, [](Pixel p) { return p.r > 150 && p.g > 110 && p.b < 120 && p.r > p.b + 40; }),
        0.6);
    // Each nest holds straw and a chicken: strong colour different from the wall around it.
    const int cx[3] = {90, 270, 450};
    const int cy[3] = {480 + 162, 480 - 30, 480 - 222};
    for (int i = 0; i < 9; ++i) {
        int x = cx[i % 3], y = cy[i / 3];
        double notWall =
            Share(x - 40, y - 20, 80, 80, [](Pixel p) { return !(p.r > 150 && p.g < 110 && p.b < 90); });
        EXPECT_GT(notWall, 0.5) << "nest " << i;
    }
    // The dark outline of the art is there (cartoon style), inside the middle nest.
    EXPECT_GT(Share(200, 420, 140, 120, [](Pixel p) { return p.r < 90 && p.g < 60 && p.b < 40; }), 0.03);
    // Top bar: the dark translucent panel darkens the wall behind it.
    Pixel bar = At(460, 925);
    EXPECT_LT(bar.r, 150);
    // The coin icon inline in the label: golden pixels near the left of the bar.
    EXPECT_GT(Share(24, 900, 60, 50, [](Pixel p) { return p.r > 220 && p.g > 150 && p.b < 90; }), 0.1);
    // The green shop button at the bottom centre.
    EXPECT_GT(Share(200, 40, 140, 60, [](Pixel p) { return p.g > 150 && p.r < 160 && p.b < 120; }), 0.4);
}

TEST_F(ScreenshotTest, OpenDialogCoversTheSceneWithAPanel) {
    BuildDemoScene();
    engine.Find("Canvas")->FindChild("ShopDialog")->SetActive(true);
    ASSERT_TRUE(Shoot("demo_dialog.png"));
    // Cream panel in the middle, the shade dims the barn beside it.
    EXPECT_GT(Share(180, 560, 40, 40, [](Pixel p) { return NearColour(p, 255, 244, 220, 30); }), 0.7);
    Pixel shaded = At(10, 650);
    EXPECT_LT(shaded.r, 140);
}

TEST_F(ScreenshotTest, MissingSpriteDoesNotStopTheFrame) {
    auto* cam = CreateObject("Cam")->AddComponent<Camera>();
    cam->backgroundColor = {0, 0, 1, 1};
    CreateObject("Ghost")->AddComponent<SpriteRenderer>()->sprite = "no_such_sprite";
    ASSERT_TRUE(Shoot("missing.png"));
    EXPECT_TRUE(NearColour(At(270, 480), 0, 0, 255, 2));
    EXPECT_TRUE(log.Contains("no_such_sprite"));
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

TEST_F(ScreenshotTest, WindowLoopRunsTheSceneUntilItsTimeIsUpWithoutRacing) {
    BuildDemoScene();
    platform::WindowOptions o;
    o.maxSeconds = 0.5;
    o.audio = false;
    long long before = engine.frameCount();
    EXPECT_EQ(platform::RunWindow(engine, o), 0);
    long long frames = engine.frameCount() - before;
    EXPECT_GE(frames, 1);
    // Held to the target rate (about 30 frames in half a second), not run as fast as it
    // can go; the bound is loose so a busy machine cannot fail it.
    EXPECT_LT(frames, 300);
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace cw::test

// The full farm drawn through SDL's software renderer (no display needed): the frame the
// desktop window draws, measured alone and with the frame's logic. The renderer's queue is
// flushed (drawn) but not presented: presenting is the window system's cost.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ui/font_metrics.h"
#include "engine/ui/screen.h"
#include "full_farm.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/text_render.h"
#include "platform/sdl/viewport.h"
#include "platform/sdl/window.h"

namespace {

// A 540 x 960 window of SDL's offscreen driver with its software renderer, as the game
// opens one, and the game's sprites and fonts.
struct SoftwareScreen {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::shared_ptr<cw::platform::FontLibrary> fonts;
    std::shared_ptr<cw::platform::TtfFontMetrics> metrics;
    std::unique_ptr<cw::platform::FrameRenderer> renderer;

    SoftwareScreen() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        fonts = std::make_shared<cw::platform::FontLibrary>(cw::platform::FontPath());
        if (fonts->ok()) {
            metrics = std::make_shared<cw::platform::TtfFontMetrics>(fonts);
            cw::FontMetrics::Set(metrics);
        }
        renderer =
            std::make_unique<cw::platform::FrameRenderer>(sdl, cw::platform::AssetsDir() + "/sprites", fonts);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        cw::platform::Viewport vp = cw::platform::FitViewport(w, h, 540, 960);
        renderer->SetViewport(vp);
        cw::Screen::SetSize(vp.w, vp.h);
    }
    ~SoftwareScreen() {
        if (metrics) cw::FontMetrics::Set(nullptr);
        renderer.reset();
        fonts.reset();
        SDL_DestroyRenderer(sdl);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void Counters(benchmark::State& state) const {
#if __has_include("engine/render/render_list.h")
        state.counters["plain_copies"] = renderer->plainCopies();
        state.counters["batches"] = renderer->geometryCalls();
        state.counters["bg_filled"] = renderer->backgroundFilled();
        state.counters["sdl_turned"] = renderer->turnedCopies();
#endif
        state.counters["textures"] = static_cast<double>(renderer->sprites().textureCount());
    }
};

}  // namespace

// Drawing only: the farm as it stands, drawn again and again.
static void BM_DrawFullFarmSoftware(benchmark::State& state) {
    SoftwareScreen screen;
    cw::bench::FullFarm farm;
    for (int i = 0; i < 3; ++i) screen.renderer->Draw();  // rasterise the sprites once
    for (auto _ : state) {
        screen.renderer->Draw();
        SDL_RenderFlush(screen.sdl);  // the software renderer draws its queue here
    }
    screen.Counters(state);
}
BENCHMARK(BM_DrawFullFarmSoftware)->Unit(benchmark::kMillisecond);

// A whole drawn frame: logic, physics and drawing.
static void BM_DrawnFarmFrameSoftware(benchmark::State& state) {
    SoftwareScreen screen;
    cw::bench::FullFarm farm;
    farm.engine->SetRenderHook([&] {
        screen.renderer->Draw();
        SDL_RenderFlush(screen.sdl);  // the software renderer draws its queue here
    });
    farm.Frames(3);
    for (auto _ : state) {
        farm.engine->Frame(1.0 / 60);
        state.PauseTiming();
        cw::bench::FullFarm::Trim();
        state.ResumeTiming();
    }
    farm.engine->SetRenderHook(nullptr);
    screen.Counters(state);
}
BENCHMARK(BM_DrawnFarmFrameSoftware)->Unit(benchmark::kMillisecond);

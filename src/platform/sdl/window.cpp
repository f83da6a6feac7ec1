#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/screen.h"
#include "platform/asset_root.h"
#include "platform/audio/openal_output.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/input_translator.h"
#include "platform/sdl/text_render.h"

#ifndef CW_FONT_PATH
#define CW_FONT_PATH ""
#endif

namespace cw::platform {

std::string AssetsDir(const WindowOptions& o) {
    return o.assetsDir.empty() ? ProgramAssets().dir : o.assetsDir;
}
std::string FontPath(const WindowOptions& o) {
    return o.fontPath.empty() ? std::string(CW_FONT_PATH) : o.fontPath;
}

void ShowErrorMessage(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

int LoadSoundLibrary(const std::string& dir) {
    std::string root = dir.empty() ? AssetsDir() : dir;
    if (root.empty()) {
        Log::Once(LogLevel::Warning, AssetsNotFoundMessage(ProgramAssets()));
        return 0;
    }
    std::string path = root + "/sounds/sounds.json";
    std::ifstream f(path);
    if (!f) {
        Log::Once(LogLevel::Warning,
                  Str("Sound definitions not found at ", path, "; the game plays silently"));
        return 0;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return AudioClipLibrary::Global().LoadDefinitions(ss.str(), path);
}

namespace {

// Everything the front end sets up around one renderer, removed again on the way out.
struct FrontEnd {
    std::shared_ptr<FontLibrary> fonts;
    std::unique_ptr<FrameRenderer> renderer;
    std::shared_ptr<FontMetrics> metrics;

    FrontEnd(SDL_Renderer* r, const WindowOptions& o) {
        fonts = std::make_shared<FontLibrary>(FontPath(o));
        if (fonts->ok()) {
            metrics = std::make_shared<TtfFontMetrics>(fonts);
            FontMetrics::Set(metrics);
        }
        renderer = std::make_unique<FrameRenderer>(r, AssetsDir(o) + "/sprites", fonts);
    }
    ~FrontEnd() {
        if (metrics) FontMetrics::Set(nullptr);
        renderer.reset();
        metrics.reset();
        fonts.reset();
    }
};

// Events that say the window was hidden or shown, minimised or restored, or that the app
// went to the background or came back.
bool IsVisibilityEvent(const SDL_Event& e) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return true;
        default:
            return false;
    }
}

// The window's size and place before it went fullscreen.
struct WindowedRect {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 0, h = 0;
};

// Fullscreen on the window's display and back. Going fullscreen, the window first covers
// the display itself: where no window manager carries out the request, SDL would take the
// window to be the display's size while it keeps its own, and the game would be drawn
// cropped. Coming back, the windowed size and place are put back for the same reason.
void SetFullscreen(SDL_Window* win, bool on, WindowedRect& windowed) {
    if (on) {
        SDL_GetWindowPosition(win, &windowed.x, &windowed.y);
        SDL_GetWindowSize(win, &windowed.w, &windowed.h);
        SDL_Rect b;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(win)), &b) == 0) {
            SDL_SetWindowPosition(win, b.x, b.y);
            SDL_SetWindowSize(win, b.w, b.h);
        }
        SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(win, 0);
        if (windowed.w > 0 && windowed.h > 0) {
            SDL_SetWindowSize(win, windowed.w, windowed.h);
            SDL_SetWindowPosition(win, windowed.x, windowed.y);
        }
    }
}

Viewport ComputeViewport(SDL_Window* win, SDL_Renderer* r, const WindowOptions& o) {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(r, &dw, &dh);
    Viewport v = FitViewport(dw, dh, o.referenceWidth, o.referenceHeight);
    if (win) {
        SDL_GetWindowSize(win, &ww, &wh);
        v.pixelsPerPoint = ww > 0 ? static_cast<float>(dw) / ww : 1;
    }
    Screen::SetSize(v.w, v.h);
    return v;
}

// Without a GPU render node (a virtual display, a container) OpenGL would be a CPU
// rasteriser: SDL's software renderer is the better choice, and loads no GL driver. An
// explicit SDL_RENDER_DRIVER is left to SDL.
bool PreferSoftwareRenderer() {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
    std::error_code ec;
    if (!std::filesystem::exists("/dev/dri", ec)) return true;
    for (auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
}

// Whether an OpenGL renderer is Mesa's (or another) CPU rasteriser.
bool RasterisesOnTheCpu(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get) return false;
    const unsigned char* name = get(0x1F01);  // GL_RENDERER
    if (!name) return false;
    std::string n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("Software Rasterizer") != std::string::npos || n.find("SWR") != std::string::npos;
}

}  // namespace

int RunWindow(Engine& engine, const WindowOptions& o) {
    if (AssetsDir(o).empty()) {
        // Without its art the window would stay nearly empty; say where we looked instead.
        std::string message = AssetsNotFoundMessage(ProgramAssets());
        Log::Error(message);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, o.title.c_str(), message.c_str(), nullptr);
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(Str("The window cannot be opened: ", SDL_GetError()));
        return 1;
    }
    // Without a display SDL falls back to drawing into memory, and the game would run where
    // nobody can see it. Unless that was asked for (SDL_VIDEODRIVER), say so and stop.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        Log::Error(
            "No display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set). Play on a virtual "
            "display with 'xvfb-run -a', or without a window: --headless --seconds 600 --autoplay");
        SDL_Quit();
        return 1;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       o.width, o.height, flags);
    if (!win) {
        Log::Error(Str("The window cannot be opened: ", SDL_GetError()));
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(win, 180, 320);
    SDL_Renderer* sdlr = nullptr;
    if (PreferSoftwareRenderer()) {
        // Straight into the window's own pixels, not through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlr = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    } else {
        sdlr = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (sdlr && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && RasterisesOnTheCpu(sdlr)) {
            // OpenGL drawn by the CPU: SDL's own software renderer draws 2D faster, with
            // a fraction of the memory. The window is made again without OpenGL.
            Log::Info("The OpenGL driver draws on the CPU; using the software renderer");
            SDL_DestroyRenderer(sdlr);
            SDL_DestroyWindow(win);
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                   o.height, flags);
            if (!win) {
                Log::Error(Str("The window cannot be opened: ", SDL_GetError()));
                SDL_Quit();
                return 1;
            }
            SDL_SetWindowMinimumSize(win, 180, 320);
            sdlr = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!sdlr) sdlr = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlr) {
        Log::Error(Str("No renderer for the window: ", SDL_GetError()));
        SDL_DestroyWindow(win);
        SDL_Quit();
        return 1;
    }
    if (AudioClipLibrary::Global().Names().empty()) LoadSoundLibrary(AssetsDir(o));
    if (o.audio) InstallDefaultAudio();

    int code = 0;
    {
        FrontEnd fe(sdlr, o);
        Viewport vp = ComputeViewport(win, sdlr, o);
        fe.renderer->SetViewport(vp);
        InputTranslator input;
        bool drew = false;
        engine.SetRenderHook([&] {
            fe.renderer->Draw();
            drew = true;
        });
        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        Uint64 startedAt = last;
        bool wasPaused = engine.paused();
        bool fullscreen = o.fullscreen;
        WindowedRect windowed;
        windowed.w = o.width;
        windowed.h = o.height;
        // Making the window and its renderer shows it, hides it and shows it again. Until
        // the game has run its first frame (where it pays for the time away) that is not
        // the player leaving and coming back; afterwards the window's state decides.
        bool firstFrameRun = false;
        while (!engine.quitRequested()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (!firstFrameRun && IsVisibilityEvent(e)) continue;
                int ww = 0, wh = 0;
                SDL_GetWindowSize(win, &ww, &wh);
                auto action = input.Handle(e, vp, engine, ww, wh);
                if (action == InputTranslator::Action::ToggleFullscreen) {
                    fullscreen = !fullscreen;
                    SetFullscreen(win, fullscreen, windowed);
                    action = InputTranslator::Action::Resized;
                }
                if (action == InputTranslator::Action::Resized) {
                    vp = ComputeViewport(win, sdlr, o);
                    fe.renderer->SetViewport(vp);
                }
            }
            if (engine.paused() != wasPaused) {
                wasPaused = engine.paused();
                AudioOutput::Get().SetPaused(wasPaused);
            }
            Uint64 now = SDL_GetPerformanceCounter();
            double dt = static_cast<double>(now - last) / freq;
            last = now;
            // The sound's start-up fade moves on in real time.
            if (auto* al = dynamic_cast<OpenALOutput*>(&AudioOutput::Get())) al->Pump(dt);
            if (o.maxSeconds > 0 && static_cast<double>(now - startedAt) / freq >= o.maxSeconds)
                engine.Quit();
            if (engine.quitRequested()) break;
            if (engine.paused()) {
                engine.Frame(dt);  // real time moves on; game time stands still
                SDL_WaitEventTimeout(nullptr, 100);
                continue;
            }
            drew = false;
            engine.Frame(dt);
            if (!firstFrameRun) {
                firstFrameRun = true;
                const Uint32 away = SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED;
                if (SDL_GetWindowFlags(win) & away) engine.SetPaused(true);
            }
            if (drew) SDL_RenderPresent(sdlr);
            // Hold the target frame rate (vsync may already have).
            int fps = std::max(1, engine.targetFrameRate());
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
        engine.SetRenderHook(nullptr);
    }
    AudioOutput::Set(nullptr);
    SDL_DestroyRenderer(sdlr);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return code;
}

bool RenderScreenshot(Engine& engine, const std::string& pngPath, const WindowOptions& o) {
    if (pngPath.empty()) {
        Log::Error("Screenshot: no file name given");
        return false;
    }
    if (AssetsDir(o).empty()) {
        Log::Error(AssetsNotFoundMessage(ProgramAssets()));
        return false;
    }
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Drawing goes to a surface in memory, so no display is needed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::Error(Str("Screenshot: ", SDL_GetError()));
        return false;
    }
    SDL_Renderer* sdlr = SDL_CreateSoftwareRenderer(surface);
    if (!sdlr) {
        Log::Error(Str("Screenshot: ", SDL_GetError()));
        SDL_FreeSurface(surface);
        return false;
    }
    bool ok = false;
    {
        FrontEnd fe(sdlr, o);
        Viewport vp = ComputeViewport(nullptr, sdlr, o);
        fe.renderer->SetViewport(vp);
        bool drew = false;
        engine.SetRenderHook([&] {
            fe.renderer->Draw();
            drew = true;
        });
        for (int i = 0; i < std::max(1, o.screenshotFrames) && !engine.quitRequested(); ++i)
            engine.Frame(1.0 / 60);
        engine.SetRenderHook(nullptr);
        if (!drew) {
            Log::Error("Screenshot: the game did not draw a frame");
        } else {
            SDL_RenderPresent(sdlr);
            std::error_code ec;
            auto parent = std::filesystem::path(pngPath).parent_path();
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
            if (!ok) Log::Error(Str("Screenshot: cannot write ", pngPath, ": ", IMG_GetError()));
        }
    }
    SDL_DestroyRenderer(sdlr);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace cw::platform

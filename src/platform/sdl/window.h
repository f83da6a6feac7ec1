#pragma once
// The desktop front end: a portrait window that runs the engine at its target frame rate,
// draws the scene, turns mouse, touch and keys into game input and plays the sound.
#include <string>

namespace cw {
class Engine;
}

namespace cw::platform {

struct WindowOptions {
    int width = 540, height = 960;                    // window size in points
    int referenceWidth = 540, referenceHeight = 960;  // the game's screen shape (letterboxed)
    std::string title = "Cluckwerk";
    bool fullscreen = false;
    bool resizable = true;
    bool audio = true;         // open the sound device (silence when there is none)
    std::string assetsDir;     // empty: found next to the program (asset_root.h)
    std::string fontPath;      // empty: the build's font
    double maxSeconds = 0;     // stop after this much real time (0: until closed)
    int screenshotFrames = 3;  // frames run before a screenshot is taken
};

// Runs until the window closes or the game quits; returns the process exit code.
int RunWindow(Engine& engine, const WindowOptions& options = {});
// Renders the current scene off-screen (no display needed) after a few frames and writes
// a PNG; false with a logged reason on failure.
bool RenderScreenshot(Engine& engine, const std::string& pngPath, const WindowOptions& options = {});

// A message box with an OK button (nothing happens when there is no display to show it on).
void ShowErrorMessage(const std::string& title, const std::string& text);

// Where the assets are (found next to the program unless overridden; "" when not found).
std::string AssetsDir(const WindowOptions& options = {});
std::string FontPath(const WindowOptions& options = {});
// Loads the game's sound definitions (assets/sounds/sounds.json) into the clip library.
// Safe to call headless; returns the number of clips made.
int LoadSoundLibrary(const std::string& assetsDir = "");

}  // namespace cw::platform

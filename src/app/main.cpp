// The cluckwerk program: reads the command line, sets up the platform and runs the game
// in a window, headless on the simulated clock, or as a one-off tool.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/command_line.h"
#include "platform/data_dir.h"

#ifndef CW_VERSION
#define CW_VERSION "0.0.0"
#endif

namespace {

void RegisterScenes(cw::Engine& engine) {
    // The play scene. Its contents are built by the game session.
    engine.RegisterScene("Play", [] { cw::CreateObject("GameRoot"); });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = cw::platform::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "cluckwerk: %s\nTry 'cluckwerk --help'.\n", parsed.error.c_str());
        return 2;
    }
    const auto& opt = parsed.options;
    if (opt.help) {
        std::cout << cw::platform::CommandLineHelp("cluckwerk");
        return 0;
    }
    if (opt.version) {
        std::cout << "cluckwerk " << CW_VERSION << "\n";
        return 0;
    }
    if (!opt.dataDir.empty()) cw::platform::SetDataDir(opt.dataDir);
    if (opt.seed) cw::Random::Global().Seed(*opt.seed);
    if (opt.awaySeconds)
        cw::Clock::Set(std::make_shared<cw::ShiftedClock>(
            cw::Clock::Shared(), static_cast<int64_t>(*opt.awaySeconds * cw::kTicksPerSecond)));

    cw::Engine engine;
    RegisterScenes(engine);
    engine.LoadScene("Play");
    if (opt.headless) {
        engine.RunFor(*opt.seconds);
        engine.Quit();
        return 0;
    }
    std::fprintf(stderr, "cluckwerk: the window is not built yet; use --headless --seconds N\n");
    return 1;
}

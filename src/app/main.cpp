// The cluckwerk program: reads the command line, sets up the platform and runs the game
// in a window, headless on the simulated clock, or as a one-off tool.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_install.h"
#include "core/content/item_database.h"
#include "economy/economy_csv.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "farm/autoplay/autoplayer.h"
#include "platform/command_line.h"
#include "platform/data_dir.h"
#include "platform/data_lock.h"
#include "platform/sdl/window.h"
#include "session/game_controller.h"
#include "session/game_scenes.h"

#ifndef CW_VERSION
#error "CW_VERSION comes from project(... VERSION ...) in CMakeLists.txt"
#endif

namespace {

void RegisterScenes(cw::Engine& engine, const cw::platform::CommandLine& opt) {
    cw::InstallGame();
    cw::RegisterGameScenes(engine, cw::SessionOptions{CW_VERSION, opt.offline, opt.contentFile});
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
    if (opt.printEconomy) {
        std::vector<std::string> errors;
        auto db = opt.contentFile.empty() ? cw::ItemDatabase::LoadDefault(errors)
                                          : cw::ItemDatabase::LoadFromFile(opt.contentFile, errors);
        if (!db) {
            for (auto& e : errors) std::fprintf(stderr, "cluckwerk: %s\n", e.c_str());
            return 1;
        }
        return cw::PrintEconomyCsv(std::cout, *db);
    }
    if (!opt.dataDir.empty()) cw::platform::SetDataDir(opt.dataDir);
    // One copy per data folder: a second one would overwrite the first one's progress.
    const auto dataLock = cw::platform::DataDirLock::Acquire(cw::platform::DataDir());
    if (dataLock.heldByAnother()) {
        std::fprintf(stderr, "cluckwerk: %s\n", dataLock.message().c_str());
        if (!opt.headless && opt.screenshotFile.empty())
            cw::platform::ShowErrorMessage("Cluckwerk", dataLock.message());
        return 1;
    }
    if (!dataLock.held())
        std::fprintf(stderr, "cluckwerk: %s; going on without it.\n", dataLock.message().c_str());
    // The development log (decrypted saves and the like) is kept out of the console and the
    // log file unless asked for.
    if (!std::getenv("CLUCKWERK_DEV_LOG")) cw::Log::SetMinimumLevel(cw::LogLevel::Info);
    cw::Log::SetFile(cw::platform::DataPath("cluckwerk.log"));
    if (opt.seed) cw::Random::Global().Seed(*opt.seed);
    // The clock stays true: the save is read as if it had been written that long ago.
    if (opt.awaySeconds) cw::GameController::ageNextLoadedSaveSeconds = *opt.awaySeconds;

    cw::Engine engine;
    RegisterScenes(engine, opt);
    if (opt.autoplay) cw::Autoplayer::Install();
    engine.LoadScene("Play");
    if (cw::GameController::startupFailed) {
        for (auto& e : cw::GameController::startupErrors) std::fprintf(stderr, "cluckwerk: %s\n", e.c_str());
        return 1;
    }
    if (opt.headless && opt.screenshotFile.empty()) {
        engine.RunFor(*opt.seconds);
        engine.Quit();
        if (opt.autoplay) std::cout << cw::Autoplayer::FiguresJson() << std::endl;
        return 0;
    }
    cw::platform::WindowOptions window;
    if (opt.seconds) window.maxSeconds = *opt.seconds;
    if (!opt.screenshotFile.empty()) {
        if (!cw::platform::RenderScreenshot(engine, opt.screenshotFile, window)) return 1;
        return 0;
    }
    return cw::platform::RunWindow(engine, window);
}

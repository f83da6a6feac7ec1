#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cw::platform {

// Numbers on the command line are plain decimals ("600", "2.5"); these are the largest.
inline constexpr double kMaxRunSeconds = 1'000'000;         // --seconds: about 11.5 days
inline constexpr double kMaxAwaySeconds = 3'153'600'000.0;  // --away: a hundred years

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool offline = false;
    bool autoplay = false;
    bool printEconomy = false;
    std::optional<double> seconds;  // game seconds to run, then save and quit
    std::optional<uint64_t> seed;
    std::optional<double> awaySeconds;  // pretend this long passed since the last save
    std::string dataDir;
    std::string contentFile;
    std::string screenshotFile;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp(const std::string& program);

}  // namespace cw::platform

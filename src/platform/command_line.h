#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cw::platform {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool offline = false;
    bool autoplay = false;
    bool printEconomy = false;
    std::optional<double> seconds;      // game seconds to run, then save and quit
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

#pragma once
// Runs a shell command line and collects what it prints and its exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace cw::test {

struct ProgramResult {
    int status = -1;     // exit status; -1 when it did not exit normally
    std::string output;  // standard output and error
};

inline ProgramResult RunProgram(const std::string& commandLine) {
    ProgramResult r;
    FILE* p = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The game program of this build with its arguments.
inline ProgramResult RunGame(const std::string& args) {
    return RunProgram(std::string(CW_BINARY_DIR) + "/cluckwerk " + args);
}

}  // namespace cw::test

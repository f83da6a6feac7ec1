/*
 * Sends each message to the live captures, then to stderr and the log file if its level is high
 * enough. Log and LogCapture work on one shared LogState; Write holds its mutex from start to end,
 * so messages from several threads do not mix.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace cw {
namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool toStderr = true;
    LogLevel minimum = LogLevel::Dev;
    std::set<std::string> once;
    std::vector<LogCapture*> captures;
};
LogState& S() {
    // Built on first use, so logging already works from static initialisers in other files.
    static LogState s;
    return s;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Dev:
            return "dev";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, const std::string& text) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Captures come before the level check, so they also see messages that the minimum keeps from
    // the other sinks.
    for (auto* c : s.captures) c->entries_.push_back({level, text});
    if (level < s.minimum) return;
    if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    if (s.file) {
        std::fprintf(s.file, "[%s] %s\n", LevelName(level), text.c_str());
        std::fflush(s.file);
    }
}

void Log::Once(LogLevel level, const std::string& text, const std::string& key) {
    {
        // The lock ends with this block: Write takes the same mutex, which a thread may not lock
        // twice.
        auto& s = S();
        std::lock_guard lock(s.mutex);
        if (!s.once.insert(key.empty() ? text : key).second) return;
    }
    // Dev() is the call that release builds empty, so a Dev message has to go through it.
    if (level == LogLevel::Dev)
        Dev(text);
    else
        Write(level, text);
}

void Log::SetFile(const std::string& path) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // If the file cannot be opened, the pointer is null and Write skips this sink.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetStderr(bool on) {
    S().toStderr = on;
}
void Log::SetMinimumLevel(LogLevel level) {
    S().minimum = level;
}
void Log::ResetOnce() {
    std::lock_guard lock(S().mutex);
    S().once.clear();
}

LogCapture::LogCapture() {
    std::lock_guard lock(S().mutex);
    S().captures.push_back(this);
}
LogCapture::~LogCapture() {
    std::lock_guard lock(S().mutex);
    auto& c = S().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(const std::string& fragment) const {
    return Count(fragment) > 0;
}
bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    for (auto& e : entries_)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(const std::string& fragment) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace cw

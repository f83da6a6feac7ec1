#pragma once
// Logging: information, warning and error to stderr and the log file; a development log
// that release builds drop; messages logged once per run; capture for tests.
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace cw {

enum class LogLevel { Dev, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

namespace detail {
inline void AppendAll(std::ostringstream&) {}
template <class T, class... R>
void AppendAll(std::ostringstream& s, const T& v, const R&... r) {
    s << v;
    AppendAll(s, r...);
}
}  // namespace detail

// Joins its arguments as text (numbers in the invariant "C" form).
template <class... A>
std::string Str(const A&... a) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    detail::AppendAll(s, a...);
    return s.str();
}

class Log {
public:
#ifndef CW_RELEASE_LOG
    static constexpr bool kDevLogKept = true;
#else
    static constexpr bool kDevLogKept = false;  // release builds drop the development log
#endif
    static void Info(const std::string& text) {
        Write(LogLevel::Info, text);
    }
    static void Warning(const std::string& text) {
        Write(LogLevel::Warning, text);
    }
    static void Error(const std::string& text) {
        Write(LogLevel::Error, text);
    }
    // The development log: nothing reaches any sink in release builds.
    static void Dev(const std::string& text) {
#ifndef CW_RELEASE_LOG
        Write(LogLevel::Dev, text);
#else
        (void)text;
#endif
    }
    // Logs the text at most once per run for this key (the text itself when key is empty).
    static void Once(LogLevel level, const std::string& text, const std::string& key = {});

    static void Write(LogLevel level, const std::string& text);
    // Opens (appending) the log file; an empty path closes it.
    static void SetFile(const std::string& path);
    static void SetStderr(bool on);
    static void SetMinimumLevel(LogLevel level);
    static void ResetOnce();
    static const char* LevelName(LogLevel level);
};

// Collects every message written while it lives (nests; innermost and outer both see them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(const std::string& fragment) const;
    bool Contains(LogLevel level, const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace cw

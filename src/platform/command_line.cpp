/*
 * Turns the argument list into a CommandLine by looking up each argument in one of two tables:
 * flags that take no value, and options whose setter checks and stores one. Both tables point
 * straight into the result being built, so there is no later copying step. The first problem ends
 * parsing with a sentence in error, while options read before it stay set. Rules about
 * combinations run after the loop, so the order of the arguments does not matter to them. The
 * number parsers check the characters themselves first, because the C library functions behind
 * them accept much more.
 */
#include "platform/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace cw::platform {
namespace {

// Looks at the half-open range [from, to). An empty range is false, and that is what makes "",
// ".5" and "5." fail in the parsers below.
bool AllDigits(const std::string& text, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// A plain decimal number: digits, optionally a point and more digits ("600", "0.25").
// No sign, exponent, hexadecimal, blanks, "inf" or "nan".
bool ParseDecimal(const std::string& text, double& out) {
    // Longer text is refused even when its value would fit, such as a long run of leading zeros.
    if (text.size() > 32) return false;
    auto point = text.find('.');
    if (point == std::string::npos) {
        // For "2.5" the ranges checked are [0, 1) and [2, 3). A second point, as in "1.2.3", lands
        // in the later range and fails there.
        if (!AllDigits(text, 0, text.size())) return false;
    } else if (!AllDigits(text, 0, point) || !AllDigits(text, point + 1, text.size())) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // strtod follows the locale: where the decimal sign is a comma it stops at the point, and the
    // end test then refuses the text instead of keeping only the whole part. `out` is left
    // untouched on failure.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// strtoull by itself would take "-1" and wrap it to a huge number, so the digit check must come
// first. One past the largest value, 18446744073709551616, sets errno and is refused.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (!AllDigits(text, 0, text.size())) return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    using Setter = std::function<std::string(const std::string&)>;
    // Builds a setter that returns an empty text on success and the error sentence otherwise. It
    // holds a reference into `r`, so it must not outlive this call.
    auto seconds = [](std::optional<double>& slot, const char* flag, double most) -> Setter {
        return [&slot, flag, most](const std::string& v) -> std::string {
            double d;
            // The limit itself is accepted: for --seconds, 1000000 passes and 1000000.5 does not.
            // The test relies on ParseDecimal having filled `d`, hence the order.
            if (!ParseDecimal(v, d) || d > most)
                return std::string(flag) + " needs a number of seconds from 0 to " +
                       std::to_string(static_cast<long long>(most)) +
                       " written with digits (and a decimal point), not \"" + v + "\"";
            slot = d;
            return {};
        };
    };
    auto text = [](std::string& slot, const char* flag) -> Setter {
        return [&slot, flag](const std::string& v) -> std::string {
            if (v.empty()) return std::string(flag) + " needs a value";
            slot = v;
            return {};
        };
    };
    std::map<std::string, Setter> valued = {
        {"--seconds", seconds(o.seconds, "--seconds", kMaxRunSeconds)},
        {"--away", seconds(o.awaySeconds, "--away", kMaxAwaySeconds)},
        {"--data-dir", text(o.dataDir, "--data-dir")},
        {"--content", text(o.contentFile, "--content")},
        {"--screenshot", text(o.screenshotFile, "--screenshot")},
        {"--seed",
         [&o](const std::string& v) -> std::string {
             uint64_t s;
             if (!ParseUnsigned(v, s)) return "--seed needs a whole number of 0 or more, not \"" + v + "\"";
             o.seed = s;
             return {};
         }},
    };
    std::map<std::string, bool*> flags = {
        {"--help", &o.help},
        {"-h", &o.help},
        {"--version", &o.version},
        {"--headless", &o.headless},
        {"--offline", &o.offline},
        {"--autoplay", &o.autoplay},
        {"--print-economy", &o.printEconomy},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i], value;
        bool hasInline = false;
        // Only the first '=' splits, so "--data-dir=/a=b" keeps "/a=b" as its value. Without the
        // leading "--" nothing is split, and "-h=1" ends as an unknown option.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        if (auto f = flags.find(arg); f != flags.end()) {
            if (hasInline) {
                r.error = arg + " takes no value";
                return r;
            }
            *f->second = true;
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            r.error = "unknown option \"" + arg + "\"";
            return r;
        }
        // The next argument is taken whatever it looks like: "--data-dir --offline" names a folder
        // "--offline". An inline empty value, as in "--seed=", does not reach for the next
        // argument and is left to the setter to refuse.
        if (!hasInline) {
            if (i + 1 >= args.size()) {
                r.error = arg + " needs a value";
                return r;
            }
            value = args[++i];
        }
        // A repeated option overwrites the earlier value, so the last one wins.
        if (auto err = v->second(value); !err.empty()) {
            r.error = err;
            return r;
        }
    }
    if (o.autoplay && !o.headless)
        r.error = "--autoplay runs only with --headless";
    else if (o.headless && !o.seconds && o.screenshotFile.empty() && !o.printEconomy)
        r.error = "--headless needs --seconds N";
    return r;
}

// The limits in this text are typed by hand; change them together with kMaxRunSeconds and
// kMaxAwaySeconds.
std::string CommandLineHelp(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Cluckwerk, an idle chicken farm. With no options the game opens in a window.\n\n"
           "  --help, -h           show this text and exit\n"
           "  --version            print the version and exit\n"
           "  --data-dir DIR       keep saves, settings and logs in DIR\n"
           "  --content FILE       use this content database instead of the built-in one\n"
           "  --headless           run without a window or sound device (needs --seconds)\n"
           "  --seconds N          run N seconds of game time (0 to 1000000), then save and quit\n"
           "  --seed N             seed the random numbers (a whole number, 0 to 18446744073709551615)\n"
           "  --screenshot FILE    render one frame off-screen to a PNG and quit\n"
           "  --offline            behave as if there is no internet connection\n"
           "  --autoplay           with --headless: a built-in player plays the game\n"
           "  --away SECONDS       start as if that much time passed since the last save\n"
           "                       (0 to 3153600000, a hundred years)\n"
           "  --print-economy      print the economy tables as CSV and exit\n";
}

}  // namespace cw::platform

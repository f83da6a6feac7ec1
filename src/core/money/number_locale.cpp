/*
 * Supplies the decimal point and group separator for number text. Current asks the installed
 * lookup on every call and falls back to FromDevice when none is set. The user's locale is read
 * once and kept, and its wide characters are turned into UTF-8 on the way.
 */
#include "core/money/number_locale.h"

#include <locale>

namespace cw {
namespace {

NumberLocale::Lookup& Installed() {
    static NumberLocale::Lookup lookup;
    return lookup;
}

// A lead byte, then six bits in each following byte: U+00A0, a no-break space, becomes C2 A0.
// Callers rule out zero first, as it would give a NUL byte; from 0x110000 up the result is empty.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

NumberSeparators NumberLocale::FromDevice() {
    // Runs on the first call only, so a locale changed later in the run is not noticed.
    static const NumberSeparators device = [] {
        NumberSeparators s;
        try {
            std::locale user("");
            std::string name = user.name();
            // The C/POSIX locale carries no real separators: keep the invariant ones.
            if (name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return s;
            const auto& np = std::use_facet<std::numpunct<wchar_t>>(user);
            wchar_t dp = np.decimal_point();
            if (dp != 0) s.decimalPoint = Utf8(static_cast<char32_t>(dp));
            // Without grouping the separator must be emptied, since its default is a comma.
            if (np.grouping().empty() || np.thousands_sep() == 0)
                s.groupSeparator.clear();
            else
                s.groupSeparator = Utf8(static_cast<char32_t>(np.thousands_sep()));
        } catch (...) {
            // An unknown locale name in the environment: invariant separators.
        }
        return s;
    }();
    return device;
}

NumberSeparators NumberLocale::Current() {
    auto& l = Installed();
    return l ? l() : FromDevice();
}

void NumberLocale::SetLookup(Lookup lookup) {
    Installed() = std::move(lookup);
}

}  // namespace cw

#pragma once
// Where number text takes the device's separators. Most number text in the game is
// invariant ("1.5", never "1,5"); the compact money form uses the device's decimal point
// and group separator. The lookup is a replaceable function so tests can pin a locale.
#include <functional>
#include <string>

namespace cw {

struct NumberSeparators {
    std::string decimalPoint = ".";
    std::string groupSeparator = ",";  // empty: no grouping
};

class NumberLocale {
public:
    using Lookup = std::function<NumberSeparators()>;
    // The separators in effect now.
    static NumberSeparators Current();
    // Replaces the lookup; an empty function restores the device lookup.
    static void SetLookup(Lookup lookup);
    // The device's own separators (the user's locale; the invariant ones when it has none).
    static NumberSeparators FromDevice();
    static NumberSeparators Invariant() { return {}; }
};

}  // namespace cw

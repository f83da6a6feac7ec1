#pragma once
// Text forms of money and durations.
#include <string>

#include "core/money/currency.h"
#include "platform/date_time.h"

namespace cw {

class StringFormatUtility {
public:
    // <sprite="<icon sheet>" index="0"> followed by one blank and the compact number.
    static std::string MoneyValue(Currency cur, float val);
    // The compact number: plain below 10,000; then "k", "M" and "B" with three decimals
    // and the device's separators.
    static std::string MoneyFormat(float val);
    // Word form: "1d 2h 3m ", "5m 7s ", "0s " (always ends with a blank).
    static std::string AnalogTime(platform::TimeSpan t);
    // Clock form "HH:MM:SS" of the hours (0-23), minutes and seconds; days are not shown.
    static std::string DigitalTime(platform::TimeSpan t);
    // The plain text of val x 0.001.
    static std::string MultiplierToPercent(float val);
    // Shortest invariant text that reads back as the same float, never in exponent form.
    static std::string GeneralNumber(float val);
};

}  // namespace cw

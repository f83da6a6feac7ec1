/*
 * Turns amounts and time spans into display text. MoneyFormat picks a scale by size and hands
 * large amounts to ThreeDecimals with the separators in effect at that moment, while smaller ones
 * go through GeneralNumber, which ignores the locale. MoneyValue puts the currency's icon tag in
 * front.
 */
#include "core/money/string_format_utility.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/money/number_locale.h"

namespace cw {
namespace {

// value with three decimals, digits grouped by three, with the given separators.
std::string ThreeDecimals(double value, const NumberSeparators& sep) {
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
    std::string s(buf, res.ptr);
    bool negative = !s.empty() && s[0] == '-';
    if (negative) s.erase(0, 1);
    size_t dot = s.find('.');
    std::string whole = s.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in where the number of digits left is a multiple of three: for 1234567
        // that is before the 2 and before the 5. The minus was taken off earlier so that it does
        // not count as a digit.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += sep.groupSeparator;
        grouped += whole[i];
    }
    std::string out = negative ? "-" : "";
    out += grouped;
    if (!frac.empty()) out += sep.decimalPoint + frac;
    return out;
}

std::string TwoDigits(int v) {
    char buf[16];
    if (v < 0)
        std::snprintf(buf, sizeof buf, "-%02d", -v);
    else
        std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

std::string StringFormatUtility::GeneralNumber(float val) {
    if (std::isnan(val)) return "NaN";
    if (std::isinf(val)) return val > 0 ? "Infinity" : "-Infinity";
    char buf[128];
    auto res = std::to_chars(buf, buf + sizeof buf, val, std::chars_format::fixed);
    std::string s(buf, res.ptr);
    // Negative zero would otherwise show its sign.
    if (s == "-0") s = "0";
    return s;
}

std::string StringFormatUtility::MoneyFormat(float val) {
    // The limits are tested from the largest down. With invariant separators 12345 becomes 12.345k
    // and 2500000 becomes 2.500M. Negative amounts, however large, fail all three tests and come
    // out plain, such as -50000.
    if (val >= 1000000000.0f)
        return ThreeDecimals(static_cast<double>(val) / 1000000000.0, NumberLocale::Current()) + "B";
    if (val >= 1000000.0f)
        return ThreeDecimals(static_cast<double>(val) / 1000000.0, NumberLocale::Current()) + "M";
    if (val >= 10000.0f)
        return ThreeDecimals(static_cast<double>(val) / 1000.0, NumberLocale::Current()) + "k";
    return GeneralNumber(val);
}

std::string StringFormatUtility::MoneyValue(Currency cur, float val) {
    return "<sprite=\"" + Currencies::Get(cur).textSpriteAsset + "\" index=\"0\"> " + MoneyFormat(val);
}

std::string StringFormatUtility::AnalogTime(platform::TimeSpan t) {
    std::string s;
    if (t.Days() >= 1) s += std::to_string(t.Days()) + "d ";
    if (t.Hours() >= 1) s += std::to_string(t.Hours()) + "h ";
    if (t.Minutes() >= 1) s += std::to_string(t.Minutes()) + "m ";
    // Seconds drop out once there is a full day. Below that they are added even at zero, so an
    // empty span still gives text; one hour and five seconds reads "1h 5s ".
    if (t.Days() <= 0) s += std::to_string(t.Seconds()) + "s ";
    return s;
}

std::string StringFormatUtility::DigitalTime(platform::TimeSpan t) {
    return TwoDigits(t.Hours()) + ":" + TwoDigits(t.Minutes()) + ":" + TwoDigits(t.Seconds());
}

// The correctly rounded thousandth, so 1100 shows as 1.1 and not as 1.1000000000000001.
std::string StringFormatUtility::MultiplierToPercent(float val) {
    return GeneralNumber(val / 1000.0f);
}

}  // namespace cw

/*
 * Rounds money to whole numbers within the 32-bit integer range and reads and writes it as JSON.
 * Display text goes through the same rounding, while JSON stores the unrounded amount.
 */
#include "core/money/money_value.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/money/string_format_utility.h"

namespace cw {

double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    double f = std::floor(x);
    double diff = x - f;  // exact for doubles
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    // Exactly halfway: 2.5 has the even floor 2 and stays there, 3.5 goes up to 4.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

int RoundToInt32Saturated(double x) {
    if (std::isnan(x)) return 0;
    double r = RoundHalfEven(x);
    // Limits are checked before the cast, since converting an out-of-range double to int is
    // undefined.
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(r);
}

float MoneyValue::RoundedAmount(float amt) {
    return static_cast<float>(RoundToInt32Saturated(static_cast<double>(amt)));
}

std::string MoneyValue::ToString() const {
    return StringFormatUtility::MoneyValue(currency_, RoundedAmount());
}

void to_json(Json& j, const MoneyValue& v) {
    j = Json::object();
    j["amount"] = v.amount;
    j["currency"] = static_cast<int>(v.currency());
}

void from_json(const Json& j, MoneyValue& v) {
    if (!j.is_object()) return;
    json_detail::Take(j, "amount", v.amount);
    auto it = j.find("currency");
    if (it != j.end() && it->is_number_integer()) {
        auto c = it->get<int64_t>();
        // Any other number leaves the currency as it was, so no undeclared value gets in.
        if (c >= 0 && c <= 2) v.currency_ = static_cast<Currency>(c);
    }
}

}  // namespace cw

#pragma once
// An amount of one currency. Callers keep references to a MoneyValue and change its
// amount in place; there are no arithmetic or comparison operators on purpose.
#include <string>

#include "core/money/currency.h"
#include "platform/json_record.h"

namespace cw {

class MoneyValue {
public:
    float amount = 0;  // may hold fractions between roundings

    MoneyValue() = default;  // 0 coins
    MoneyValue(Currency cur, float amt) : amount(amt), currency_(cur) {}
    MoneyValue(const MoneyValue& source) = default;
    MoneyValue& operator=(const MoneyValue& source) = default;

    Currency currency() const { return currency_; }
    const CurrencyData& currencyData() const { return Currencies::Get(currency_); }

    // The money rounding rule: to the nearest whole number, halves to the even neighbour,
    // through a signed 32-bit integer (saturating at its limits).
    float RoundedAmount() const { return RoundedAmount(amount); }
    static float RoundedAmount(float amt);
    void RoundCurrentAmount() { amount = RoundedAmount(); }

    // Currency icon tag, one blank, then the compact number of the rounded amount.
    std::string ToString() const;

private:
    friend void from_json(const Json& j, MoneyValue& v);
    Currency currency_ = Currency::SOFT;
};

// {"amount": number, "currency": 0|1|2}
void to_json(Json& j, const MoneyValue& v);
void from_json(const Json& j, MoneyValue& v);

// Round half to even of a double to a whole number (exact, independent of the FPU mode).
double RoundHalfEven(double x);
// The money rounding rule as an integer.
int RoundToInt32Saturated(double x);

}  // namespace cw

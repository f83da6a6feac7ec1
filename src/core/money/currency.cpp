/*
 * Holds one table of display assets for the whole program, filled with defaults on first use and
 * then overwritten entry by entry or reset.
 */
#include "core/money/currency.h"

namespace cw {
namespace {
std::array<CurrencyData, 3> Defaults() {
    return {{
        {"Coins", "coin", "CoinBurst"},
        {"Gems", "gem", "GemBurst"},
        {"Prestige", "prestige", "PrestigeBurst"},
    }};
}
// These positions must match both the order in Defaults and the enumeration's integer values,
// because Set indexes the table by value directly.
size_t Slot(Currency c) {
    switch (c) {
        case Currency::PRESTIGE:
            return 2;
        case Currency::HARD:
            return 1;
        default:
            return 0;
    }
}
}  // namespace

std::array<CurrencyData, 3>& Currencies::Table() {
    static std::array<CurrencyData, 3> table = Defaults();
    return table;
}
const CurrencyData& Currencies::Get(Currency c) {
    return Table()[Slot(c)];
}
void Currencies::Set(Currency c, CurrencyData data) {
    int v = static_cast<int>(c);
    if (v < 0 || v > 2) return;  // only the three real currencies have assets
    Table()[static_cast<size_t>(v)] = std::move(data);
}
void Currencies::Reset() {
    Table() = Defaults();
}

}  // namespace cw

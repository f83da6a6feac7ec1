#pragma once
// What the controller needs to know about an egg or roast that the player sells. The
// farm floor's egg objects implement it.
namespace cw {

class SellableItem {
public:
    virtual ~SellableItem() = default;
    // The item's value before the money rounding (type value, multipliers, golden, boosts).
    virtual float SaleValue() const = 0;
    // A roast does not count as a sold egg.
    virtual bool IsRoast() const = 0;
    // Temporarily worth nothing (it sells for 0 and counts nowhere).
    virtual bool IsWithoutValue() const = 0;
};

}  // namespace cw

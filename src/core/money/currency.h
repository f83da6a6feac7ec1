#pragma once
// The three currencies and their display assets.
#include <array>
#include <string>

namespace cw {

// Stored as its integer value.
enum class Currency : int {
    SOFT = 0,      // coins
    HARD = 1,      // gems
    PRESTIGE = 2,  // earned only by a prestige reset
};

// Display asset of one currency.
struct CurrencyData {
    std::string title;                // display name
    std::string textSpriteAsset;      // sprite sheet used for the inline icon in text labels
    std::string screenSpaceParticle;  // template name of the on-screen collect effect
};

// The currency assets the game uses. The controller installs the designer's assets at
// start-up; until then built-in defaults answer. PRESTIGE gives the prestige asset, HARD
// the hard asset, every other value the soft one.
class Currencies {
public:
    static const CurrencyData& Get(Currency c);
    static void Set(Currency c, CurrencyData data);
    // Back to the built-in defaults.
    static void Reset();

private:
    static std::array<CurrencyData, 3>& Table();
};

}  // namespace cw

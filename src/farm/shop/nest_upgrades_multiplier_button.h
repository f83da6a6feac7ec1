#pragma once
// NestUpgradesMultiplierButton: chooses how many levels one press of a nest's upgrade
// button buys (1, 5 or 25); the choice is saved with the game.
#include <array>

#include "engine/handle.h"
#include "engine/object.h"

namespace cw {

class Text;

class NestUpgradesMultiplierButton : public Component {
public:
    static constexpr std::array<int, 3> LEVELS{1, 5, 25};

    Handle<Text> multiplierText;

    void UpgradeMultiplierButtonOnClick();
    void OnEnable() override;

    // The increment for a saved index (1 outside the list).
    static int IncrementForIndex(int index);

private:
    void RefreshLabel();
};

}  // namespace cw

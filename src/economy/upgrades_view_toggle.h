#pragma once
// The play screen's switch between the farm and the nest-upgrades view.
#include <string>

#include "engine/object.h"

namespace cw {

class Image;
class Toggle;

class UpgradesViewToggle : public Component {
public:
    Toggle* toggle = nullptr;
    Image* iconImage = nullptr;
    std::string normalSprite;
    std::string upgradesSprite;

    void Start() override;
    // Switches the play view's upgrades view; nothing happens without a play view.
    void OnToggle(bool toggleState);
    // Makes the toggle pressable or not.
    void SetEnabled(bool state);

private:
    int listener_ = 0;
};

}  // namespace cw

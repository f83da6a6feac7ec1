#include "economy/upgrades_view_toggle.h"

#include "economy/economy_links.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace cw {

void UpgradesViewToggle::Start() {
    if (!toggle) toggle = GetComponent<Toggle>();
    if (toggle && !listener_) {
        Handle<UpgradesViewToggle> self(this);
        listener_ = toggle->onValueChanged.AddListener([self](bool on) {
            if (self) self->OnToggle(on);
        });
    }
}

void UpgradesViewToggle::OnToggle(bool toggleState) {
    if (!EconomyLinks::Ask(EconomyLinks::hasPlayView)) return;
    if (EconomyLinks::setUpgradesViewVisible) EconomyLinks::setUpgradesViewVisible(toggleState);
    if (iconImage) iconImage->sprite = toggleState ? upgradesSprite : normalSprite;
}

void UpgradesViewToggle::SetEnabled(bool state) {
    if (toggle) toggle->SetInteractable(state);
}

}  // namespace cw

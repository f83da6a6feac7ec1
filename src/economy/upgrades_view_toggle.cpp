/*
 * Connects a toggle to the farm floor's upgrades view and swaps the icon to match.
 */
#include "economy/upgrades_view_toggle.h"

#include "core/game/game_services.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace cw {

void UpgradesViewToggle::Start() {
    if (!toggle) toggle = GetComponent<Toggle>();
    // The stored listener id keeps a repeated Start from adding a second listener.
    if (toggle && !listener_) {
        Handle<UpgradesViewToggle> self(this);
        listener_ = toggle->onValueChanged.AddListener([self](bool on) {
            if (self) self->OnToggle(on);
        });
    }
}

void UpgradesViewToggle::OnToggle(bool toggleState) {
    FarmFloor* floor = FindGameService<FarmFloor>();
    // Leaves before the icon changes, so the icon does not show a switch that did not happen.
    if (!floor) return;
    floor->SetUpgradesViewVisible(toggleState);
    if (iconImage) iconImage->sprite = toggleState ? upgradesSprite : normalSprite;
}

void UpgradesViewToggle::SetEnabled(bool state) {
    if (toggle) toggle->SetInteractable(state);
}

}  // namespace cw

#pragma once
// SellAllButtonBehaviour: the button that sells the egg pile, with the pile's value
// counted on it (the mission reward while a mission overlay is open). It glows and can be
// pressed only while the pile is worth something.
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace cw {

class Button;
class CountingMoneyValueLabel;
class Image;

class SellAllButtonBehaviour : public Component {
public:
    static constexpr const char* TAG = "SellAllButton";
    Handle<CountingMoneyValueLabel> totalValueLabel;
    Handle<Image> buttonGraphic;
    Handle<Button> button;
    Handle<GameObject> glow;

    float shownValue() const { return lastValue_; }

    void OnSellAllPressed();
    void OnEnable() override;
    void OnDisable() override { updating_ = false; }

private:
    Routine UpdateTotalValue();
    float lastValue_ = -123.45679f;
    bool updating_ = false;
};

}  // namespace cw

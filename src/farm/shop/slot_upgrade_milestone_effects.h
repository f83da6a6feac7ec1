#pragma once
// SlotUpgradeMilestoneEffects: the "NEW EGG\n UNLOCKED" text that grows over a nest when
// it passes a star, then fades.
#include <string>

#include "engine/handle.h"
#include "engine/object.h"

namespace cw {

class Text;

class SlotUpgradeMilestoneEffects : public Component {
public:
    static inline const std::string EGG_UNLOCKED_STRING = "NEW EGG\n UNLOCKED";
    static constexpr float EGG_UNLOCK_FONT_SIZE_INCREMENT = 1.5f;
    static constexpr float EGG_UNLOCK_FONT_ALPHA_INCREMENT = 0.01f;
    static constexpr float EGG_UNLOCK_MAX_FONT_SIZE = 90;

    Handle<Text> newEggUnlockedText;
    std::string milestoneReachedClip = "milestone_reached";
    float fpsFactor = 2;

    void StartMilestoneEffect();
    bool animating() const { return animating_; }

    void Awake() override;
    void Update() override;

private:
    bool animating_ = false;
};

}  // namespace cw

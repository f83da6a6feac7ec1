/*
 * Plays a text effect frame by frame: the text grows to full size, then fades and is hidden.
 * StartMilestoneEffect resets the text and sets the animating flag, and Update does the rest until
 * it clears that flag.
 */
#include "farm/shop/slot_upgrade_milestone_effects.h"

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/random.h"
#include "engine/ui/text.h"
#include "farm/slots/farm_services.h"

namespace cw {

void SlotUpgradeMilestoneEffects::Awake() {
    if (!newEggUnlockedText) newEggUnlockedText = GetComponentInChildren<Text>(true);
    if (Text* t = newEggUnlockedText.get()) {
        t->gameObject().SetActive(false);
        t->fontSize = 1;
        t->SetText(EGG_UNLOCKED_STRING);
    }
}

void SlotUpgradeMilestoneEffects::StartMilestoneEffect() {
    GameSession* gc = GameSession::Current();
    // Steps are per frame, so the higher frame rate mode halves them from the default factor of 2.
    if (gc && gc->appSettings.IsHigherFPSModeEnabled()) fpsFactor = 1;
    Text* t = newEggUnlockedText.get();
    if (!t) return;
    t->gameObject().SetActive(false);
    t->fontSize = 1;
    t->color.a = 1;
    animating_ = true;
}

void SlotUpgradeMilestoneEffects::Update() {
    if (!animating_) return;
    Text* t = newEggUnlockedText.get();
    if (!t) {
        animating_ = false;
        return;
    }
    // The hidden text marks the first frame, so the clip plays once per start.
    if (!t->gameObject().activeSelf()) {
        t->gameObject().SetActive(true);
        Publish(ClipRequested{milestoneReachedClip, 1.f, Random::Global().Range(3.f, 3.1f)});
    }
    if (t->fontSize < EGG_UNLOCK_MAX_FONT_SIZE) {
        // At factor 2 the size grows by 3 a frame, from 1 to 91 in 30 frames; the fade then takes
        // about 50.
        t->fontSize += EGG_UNLOCK_FONT_SIZE_INCREMENT * fpsFactor;
    } else {
        t->color.a -= EGG_UNLOCK_FONT_ALPHA_INCREMENT * fpsFactor;
        if (t->color.a <= 0.01f) {
            animating_ = false;
            t->gameObject().SetActive(false);
        }
    }
}

}  // namespace cw

/*
 * Turns the state of an ItemSpriteBehaviour into sprites and small movements. That behaviour only
 * counts taps and stores its sleep, smoke and flight state; LateUpdate compares these with the
 * values seen last frame and starts a timer for each change. The timers then drive the figure's
 * scale and rotation and the egg's rotation. A wake-up also creates a floating reward text, which
 * animates and destroys itself on its own.
 */
#include "farm/chick/chicken_look.h"

#include <cmath>

#include "core/game/reward_item.h"
#include "core/money/string_format_utility.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "farm/chick/item_sprite_behaviour.h"
#include "farm/nest/item_slot_behaviour.h"
#include "farm/nest/wake_up_reward.h"
#include "ui/dialog_kit.h"

namespace cw {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kSquash = 0.16f;
constexpr float kWobbleDegrees = 9.f;
}  // namespace

// The order of the tests is the priority: flight beats sleep, and sleep beats stress. Any sleep
// value above 0 counts, so a half-woken chicken at 0.4 still shows the sleeping figure.
ChickenPose ChickenLook::PoseOf(float sleepLook, bool smoking, bool flying) {
    if (flying) return ChickenPose::Fly;
    if (sleepLook > 0) return ChickenPose::Sleep;
    if (smoking) return ChickenPose::Stressed;
    return ChickenPose::Idle;
}

std::string ChickenLook::BodySprite(ChickenPose pose) {
    switch (pose) {
        case ChickenPose::Sleep:
            return "chicken_sleep";
        case ChickenPose::Stressed:
            return "chicken_stressed";
        case ChickenPose::Fly:
            return "chicken_fly";
        case ChickenPose::Idle:
            break;
    }
    return "chicken_idle";
}

// Face sprites are named after their body, as in chicken_idle_face, so a new pose needs both
// sprites.
std::string ChickenLook::FaceSprite(ChickenPose pose) {
    return BodySprite(pose) + "_face";
}

// A reward without a value object is shown as soft currency.
std::string ChickenLook::RewardText(const RewardItem& reward) {
    const Currency cur = reward.rewardValue ? reward.rewardValue->currency() : Currency::SOFT;
    return "+" + StringFormatUtility::MoneyValue(cur, std::round(reward.Amount()));
}

// Takes over the current counters and reward, so that taps and rewards from before this component
// started cause no reaction.
void ChickenLook::Start() {
    if (ItemSpriteBehaviour* c = chicken.get()) {
        seenTaps_ = c->tapReactions();
        seenEggTaps_ = c->eggTapReactions();
        seenSleep_ = c->sleepLook();
    }
    seenReward_ = LastChickenWakeUpReward();
}

void ChickenLook::LateUpdate() {
    ItemSpriteBehaviour* c = chicken.get();
    if (!c) return;
    const float dt = Time::deltaTime();
    const float sleep = c->sleepLook();
    pose_ = PoseOf(sleep, c->smoking(), c->flying());
    if (SpriteRenderer* b = body.get()) {
        const std::string s = BodySprite(pose_);
        if (b->sprite != s) b->sprite = s;
    }
    if (SpriteRenderer* f = face.get()) {
        const std::string s = FaceSprite(pose_);
        if (f->sprite != s) f->sprite = s;
    }

    // Reactions: a tap squashes; a wake-up tap and an egg tap wobble.
    if (c->tapReactions() != seenTaps_) {
        seenTaps_ = c->tapReactions();
        squashLeft_ = SQUASH_SECONDS;
    }
    if (c->eggTapReactions() != seenEggTaps_) {
        seenEggTaps_ = c->eggTapReactions();
        eggWobbleLeft_ = WOBBLE_SECONDS;
    }
    // Sleep that drops but stays above 0 is a waking step; the drop to 0 is handled below.
    if (sleep < seenSleep_ && sleep > 0) wobbleLeft_ = WOBBLE_SECONDS;
    const std::shared_ptr<RewardItem> reward = LastChickenWakeUpReward();
    // The last reward is shared by all chickens, so a new one counts only if this chicken's own
    // sleep reached 0 in the same frame.
    if (sleep <= 0 && seenSleep_ > 0 && reward && reward != seenReward_) {
        // This frame's third tap woke it: the controller has just made the reward.
        squashLeft_ = SQUASH_SECONDS;
        ShowWakeUpReward(*reward);
    }
    seenReward_ = reward;
    seenSleep_ = sleep;

    if (GameObject* fig = figure.get()) {
        Vec3 scale = Vec3::One();
        float angle = 0;
        if (squashLeft_ > 0) {
            squashLeft_ = std::max(0.f, squashLeft_ - dt);
            // Half a sine wave: no change at the start, 1.16 wide and 0.84 high halfway through,
            // and back to 1 at the end.
            const float k = std::sin(kPi * (1 - squashLeft_ / SQUASH_SECONDS)) * kSquash;
            scale = {1 + k, 1 - k, 1};
        }
        if (wobbleLeft_ > 0) {
            wobbleLeft_ = std::max(0.f, wobbleLeft_ - dt);
            const float p = 1 - wobbleLeft_ / WOBBLE_SECONDS;
            // Three full swings that fade out. At p = 1/12 the sine is 1 and the angle is 9 *
            // 11/12 = 8.25 degrees.
            angle = kWobbleDegrees * std::sin(p * 3 * 2 * kPi) * (1 - p);
        }
        // Written every frame, so the figure returns to rest when the timers end; a scale or
        // rotation set elsewhere is overwritten.
        fig->transform.localScale = scale;
        fig->transform.localRotation = angle;
    }
    if (GameObject* egg = c->eggObject()) {
        float angle = 0;
        if (eggWobbleLeft_ > 0) {
            eggWobbleLeft_ = std::max(0.f, eggWobbleLeft_ - dt);
            const float p = 1 - eggWobbleLeft_ / WOBBLE_SECONDS;
            angle = kWobbleDegrees * 1.5f * std::sin(p * 3 * 2 * kPi) * (1 - p);
        }
        egg->transform.localRotation = angle;
    }
}

void ChickenLook::ShowWakeUpReward(const RewardItem& reward) {
    ItemSlotBehaviour* nest = GetComponentInParent<ItemSlotBehaviour>();
    if (!nest) return;
    GameObject* parent = nest->slotParent.get() ? nest->slotParent.get() : nest->gameObjectPtr();
    GameObject* o = CreateObject("WakeUpReward", parent);
    ui::Place(*o, {0.5f, 0.5f}, {0, 60}, {150, 40});
    Text* t = ui::Label(*o, "Text", RewardText(reward), 30, {1, 0.93f, 0.35f, 1});
    t->raycastTarget = false;
    // The group lets taps through to the nest, and FloatingRewardText fades the text through its
    // alpha.
    o->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    o->AddComponent<FloatingRewardText>();
}

void FloatingRewardText::Update() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // The start height is read on the first update, after the creator has placed the object.
    if (!started_) {
        started_ = true;
        startY_ = rt->anchoredPosition.y;
    }
    t_ += Time::deltaTime();
    const float p = std::min(1.f, t_ / seconds);
    // Rises fast and then slows: halfway through the time it has covered 0.75 of the way, 52.5 of
    // 70 units.
    rt->anchoredPosition.y = startY_ + rise * (1 - (1 - p) * (1 - p));
    // Fully opaque for the first 60 percent of the time, then fades evenly; at p = 0.8 alpha is
    // 0.5.
    if (auto* g = GetComponent<CanvasGroup>()) g->alpha = p < 0.6f ? 1.f : 1 - (p - 0.6f) / 0.4f;
    if (p >= 1) Destroy(&gameObject());
}

}  // namespace cw

#pragma once
// ChickenLook: the figure of a hatched chicken follows what its ItemSpriteBehaviour was
// told. A sleeping chicken (also while it is being woken) shows the sleeping figure with
// closed eyes, a stressed one (while it smokes, past half its stress) the stressed figure, a
// chicken flying up before a roast the flying figure, any other the idle one. A tap
// squashes the figure for a moment, a tap on a sleeper or on an egg wobbles it, and the
// tap that wakes a chicken shows its wake-up reward as a "+N" rising over the nest.
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/handle.h"

namespace cw {

class ItemSpriteBehaviour;
class SpriteRenderer;
class RewardItem;

enum class ChickenPose { Idle, Sleep, Stressed, Fly };

class ChickenLook : public Component {
public:
    Handle<ItemSpriteBehaviour> chicken;
    Handle<SpriteRenderer> body;
    Handle<SpriteRenderer> face;
    Handle<GameObject> figure;  // holds body and face; squashed and wobbled

    static constexpr float SQUASH_SECONDS = 0.22f;
    static constexpr float WOBBLE_SECONDS = 0.4f;

    static ChickenPose PoseOf(float sleepLook, bool smoking, bool flying);
    static std::string BodySprite(ChickenPose pose);
    static std::string FaceSprite(ChickenPose pose);
    // The "+N" text of a wake-up reward.
    static std::string RewardText(const RewardItem& reward);

    ChickenPose pose() const { return pose_; }
    bool reacting() const { return squashLeft_ > 0 || wobbleLeft_ > 0 || eggWobbleLeft_ > 0; }

    void Start() override;
    void LateUpdate() override;

private:
    void ShowWakeUpReward(const RewardItem& reward);
    ChickenPose pose_ = ChickenPose::Idle;
    int seenTaps_ = 0, seenEggTaps_ = 0;
    float seenSleep_ = 0;
    std::shared_ptr<RewardItem> seenReward_;
    float squashLeft_ = 0, wobbleLeft_ = 0, eggWobbleLeft_ = 0;
};

// The rising, fading text over a nest; destroys itself when done.
class FloatingRewardText : public Component {
public:
    float seconds = 1.3f;
    float rise = 70;  // interface units
    void Update() override;

private:
    float t_ = 0;
    float startY_ = 0;
    bool started_ = false;
};

}  // namespace cw

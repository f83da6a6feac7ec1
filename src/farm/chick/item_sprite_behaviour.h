#pragma once
// ItemSpriteBehaviour: the visible chicken in a nest. It turns what the nest decides into
// animation, sound and particles: the egg or chicken look, the tap reaction with its two
// short cooldowns, stress smoke and the stress sound, sleeping and waking, flying before a
// hold-to-explode roast, the lay and hatch effects, and the explosion.
//
// Animator parameters of the chicken: "Tap" (trigger), "TapIndex" (0..2), "Touched"
// (bool), "StressLevel" (0..1), "hatchState" (0..5), "Sleep" and "WakeUp" (triggers),
// "Fly" (bool); layer 1 is the sleep layer. The idle state is "chick-idle".
#include <string>
#include <vector>

#include "core/content/hsv_color.h"
#include "engine/anim/animation_curve.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace cw {

class Animator;
class AudioSource;
class SpriteRenderer;
class ParticleSystem;

class ItemSpriteBehaviour : public Component {
public:
    // ---- designer settings
    Handle<Animator> chickAnim;  // the hatched chicken object
    Handle<Animator> eggAnim;    // the egg object
    Template hatchParticlePrefab;
    Template sleepParticlePrefab;
    Template smokeParticlePrefab;
    Template explosionParticlePrefab;
    Template musicalNoteParticlePrefab;
    // Ready feather particle objects, fired in turn when an egg is laid.
    std::vector<Handle<GameObject>> layEggParticlePool;
    Handle<GameObject> profitBoostParticleObject;
    Handle<GameObject> readyToGoBoomParticleObject;
    // Stress loop volume by (stress - 0.5).
    AnimationCurve volumeCurve = AnimationCurve::Linear(0, 0, 0.5f, 1);
    // Sound events.
    std::string tapSound = "chicken_tap";
    std::string spawnSound = "chicken_spawn";
    std::string layEggSound = "lay_egg";
    std::string readyToGoBoomSoundEffect = "ready_to_go_boom";
    // Looping sources.
    Handle<AudioSource> stressSoundLoop;
    Handle<AudioSource> flySoundLoop;
    Handle<AudioSource> goldenRoastStressSoundLoop;
    Handle<SpriteRenderer> chickSpriteRenderer;

    static constexpr float TAP_COOLDOWN = 0.05f;
    static constexpr float TAP_SOUND_COOLDOWN = 0.1f;

    // ---- looks
    void SetEggState(bool state);
    void SetChickState(bool state);
    void SetHSVColor(const HSVColor& col);
    void SetHSVColorValueOnly(float value);
    void SetHSVColorValueWithMultiplier(float multiplier);
    void SetSortingLayer(const std::string& layerName);

    // ---- taps
    void OnTapStart(bool disableTapSound, bool skipAnimation);
    void OnTapEnd(bool managerTap);
    void OnTappedEgg();

    // ---- progress
    void SetHatchProg(float prog);
    void SetStressProg(float prog, bool turningIntoGoldenRoast);
    void SetSmoking(bool state);
    void StopStressSound();
    void ResumeStressSound();
    void SetSleepProg(float prog);
    void SetFlying(bool state);

    // ---- events
    void OnHatch(bool disableEffects);
    void OnLayEgg(bool disableEffects);
    void OnExplode(bool quietExplosionSound);
    void OnExplodeChickenCustomParticles(const Template& customParticlePrefab, bool quietExplosionSound);
    void ActivateChickenReadyToGoBoomParticles(bool activate);
    void ActivateProfitBoostParticles(bool activate);
    void PlayRelaxedParticles(bool play);

    // ---- state (read by the nest and by tests)
    bool smoking() const { return smoking_; }
    bool tapOnCooldown() const { return tapOnCooldown_; }
    bool tapSoundOnCooldown() const { return tapSoundOnCooldown_; }
    bool turningIntoGoldenRoast() const { return turningIntoGoldenRoast_; }
    bool stressSoundStopped() const { return stressSoundStopped_; }
    const HSVColor& hsvColor() const { return hsvColor_; }
    Color featherColor() const { return featherColor_; }
    int featherPoolIndex() const { return featherIndex_; }
    GameObject* sleepParticles() const { return sleepParticles_.get(); }
    GameObject* smokeParticles() const { return smokeParticles_.get(); }
    GameObject* musicalNoteParticles() const { return noteParticles_.get(); }
    // What the figure shows (ChickenLook reads these with smoking()): the last sleep
    // progress (1 asleep, 2/3 and 1/3 while being woken, 0 awake), the flight, and how
    // many tap reactions the chicken and its egg have had.
    float sleepLook() const { return sleepLook_; }
    bool flying() const { return flying_; }
    int tapReactions() const { return tapReactions_; }
    int eggTapReactions() const { return eggTapReactions_; }
    GameObject* chickObject() const;
    GameObject* eggObject() const;
    // The colour the feathers get from an HSV colour.
    static Color FeatherColorOf(const HSVColor& col);

    void Awake() override;

private:
    bool ChickAnimActive() const;
    bool ChickAnimReady() const;  // active with a controller
    void SetFeatherParticleColors();
    void ColorParticles(GameObject* root, Color c) const;
    GameObject* MakeChildParticles(const Template& t);
    static void PlayParticles(GameObject* obj);
    static void StopParticles(GameObject* obj);
    void PlayLoop(AudioSource* s, float volume);
    static void StopLoop(AudioSource* s);
    Vec3 ChickPosition() const;
    Routine TapCooldown();
    Routine TapSoundCooldown();
    void Explode(const Template& particles, bool quiet);

    Handle<GameObject> sleepParticles_, smokeParticles_, noteParticles_;
    bool smoking_ = false;
    bool stressSoundStopped_ = false;
    HSVColor hsvColor_;
    bool tapOnCooldown_ = false;
    bool tapSoundOnCooldown_ = false;
    bool turningIntoGoldenRoast_ = false;
    int featherIndex_ = -1;
    Color featherColor_ = Color::White();
    std::string sortingLayerName_ = "Foreground";
    bool spawnSoundPlayed_ = false;
    float sleepLook_ = 0;
    bool flying_ = false;
    int tapReactions_ = 0;
    int eggTapReactions_ = 0;
};

// Desynchronises the idle animation of a room full of chickens.
class AnimationOffset : public Component {
public:
    void OnEnable() override;

private:
    bool done_ = false;
};

}  // namespace cw

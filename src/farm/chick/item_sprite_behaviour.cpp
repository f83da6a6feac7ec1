/*
 * Shows one chicken or egg: it passes hatch, stress, sleep and flight values to the animator, runs
 * the matching sounds and particles, and tints the sprites. Callers push state in through the
 * setters, and the tap counters and the sleep, smoke and flight state are kept for others to read.
 * One-off sounds, bounces and pooled feathers are published as events, while loops and child
 * particles are handled here directly. Animator calls are guarded, so the setters also work while
 * the chick is inactive. AnimationOffset, at the end, varies the idle animation between chickens.
 */
#include "farm/chick/item_sprite_behaviour.h"

#include <exception>

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/hsv_tint.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "farm/chick/colored_sprite_behaviour.h"
#include "farm/slots/farm_services.h"

namespace cw {

void ItemSpriteBehaviour::Awake() {
    // A renderer that was already assigned is kept; otherwise the search includes inactive
    // children, since the chick may still be hidden.
    if (!chickSpriteRenderer) chickSpriteRenderer = GetComponentInChildren<SpriteRenderer>(true);
}

GameObject* ItemSpriteBehaviour::chickObject() const {
    Animator* a = chickAnim.get();
    return a ? a->gameObjectPtr() : nullptr;
}

GameObject* ItemSpriteBehaviour::eggObject() const {
    Animator* a = eggAnim.get();
    return a ? a->gameObjectPtr() : nullptr;
}

bool ItemSpriteBehaviour::ChickAnimActive() const {
    Animator* a = chickAnim.get();
    return a && a->isActiveAndEnabled();
}

// Stricter than ChickAnimActive: progress values are written only when the animator also has a
// controller.
bool ItemSpriteBehaviour::ChickAnimReady() const {
    return ChickAnimActive() && chickAnim->hasController();
}

// ---------------------------------------------------------------- looks

void ItemSpriteBehaviour::SetEggState(bool state) {
    SetChickState(!state);
}

// Egg and chick are switched as opposites. The spawn sound plays once per component, and only when
// the chick is really visible in the hierarchy; under a hidden parent the flag stays clear, so a
// later call can still play it.
void ItemSpriteBehaviour::SetChickState(bool state) {
    if (GameObject* egg = eggObject()) egg->SetActive(!state);
    if (GameObject* chick = chickObject()) {
        chick->SetActive(state);
        if (state && !spawnSoundPlayed_ && chick->activeInHierarchy()) {
            spawnSoundPlayed_ = true;
            if (!spawnSound.empty()) Publish(SoundRequested{spawnSound});
        }
    }
}

// A backup colour with any alpha wins. Otherwise the HSV colour is converted, with saturation
// stored in 1024ths: 512 becomes 0.5.
Color ItemSpriteBehaviour::FeatherColorOf(const HSVColor& col) {
    if (col.backupColor.a > 0) return col.backupColor;
    // High dynamic range allowed: the value is not clamped.
    return HsvToRgb(Hsv{col.HUE, col.saturation / 1024.f, col.value}, 1.f);
}

// Recolours every feather system in the pool, inactive ones included. An exception is logged once
// and goes no further, so SetHSVColor still tints the sprites.
void ItemSpriteBehaviour::SetFeatherParticleColors() {
    try {
        featherColor_ = FeatherColorOf(hsvColor_);
        for (auto& h : layEggParticlePool) {
            GameObject* o = h.get();
            if (!o) continue;
            for (ParticleSystem* ps : o->GetComponentsInChildren<ParticleSystem>(true))
                ps->main.startColor = featherColor_;
        }
    } catch (const std::exception& e) {
        Log::Once(
            LogLevel::Error,
            Str("ItemSpriteBehaviour.SetFeatherParticleColors unexpected ERROR. Stacktrace: ", e.what()));
    }
}

void ItemSpriteBehaviour::SetHSVColor(const HSVColor& col) {
    // Stored first, because the feather colour is worked out from this field.
    hsvColor_ = col;
    SetFeatherParticleColors();
    for (ColoredSpriteBehaviour* c : gameObject().GetComponentsInChildren<ColoredSpriteBehaviour>(true))
        c->SetHSVColor(col, 1.f);
}

void ItemSpriteBehaviour::SetHSVColorValueOnly(float value) {
    for (ColoredSpriteBehaviour* c : gameObject().GetComponentsInChildren<ColoredSpriteBehaviour>(true))
        c->ChangeColorValue(value);
}

// Scales each sprite group's stored value, which ChangeColorValue does not alter, so calls do not
// build up: with 0.8 stored, a multiplier of 0.5 gives 0.4 however often it is applied.
void ItemSpriteBehaviour::SetHSVColorValueWithMultiplier(float multiplier) {
    for (ColoredSpriteBehaviour* c : gameObject().GetComponentsInChildren<ColoredSpriteBehaviour>(true))
        c->ChangeColorValue(c->GetHSVColor().value * multiplier);
}

void ItemSpriteBehaviour::SetSortingLayer(const std::string& layerName) {
    // Remembered for explosion particles, in case no sprite renderer is found by then.
    sortingLayerName_ = layerName;
    for (SpriteRenderer* r : gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        r->sortingLayerName = layerName;
}

// ---------------------------------------------------------------- taps

Routine ItemSpriteBehaviour::TapCooldown() {
    tapOnCooldown_ = true;
    co_await Wait::Seconds(TAP_COOLDOWN);
    tapOnCooldown_ = false;
}

Routine ItemSpriteBehaviour::TapSoundCooldown() {
    tapSoundOnCooldown_ = true;
    co_await Wait::Seconds(TAP_SOUND_COOLDOWN);
    tapSoundOnCooldown_ = false;
}

// The cooldown covers the whole reaction and starts even if the chick turns out to be inactive.
// With skipAnimation the sound may still play, but there is no bounce and tapReactions_ does not
// change, so ChickenLook does not squash the figure.
void ItemSpriteBehaviour::OnTapStart(bool disableTapSound, bool skipAnimation) {
    if (tapOnCooldown_) return;
    if (isActiveAndEnabled()) StartRoutine(TapCooldown());
    if (!ChickAnimActive()) return;
    Animator* a = chickAnim.get();
    if (!skipAnimation) {
        ++tapReactions_;
        a->SetInteger("TapIndex", Random::Global().Range(0, 3));
        a->SetTrigger("Tap");
        a->SetBool("Touched", true);
    }
    // The sound has a cooldown of its own, so a tap can animate without being heard.
    if (!tapSound.empty() && !disableTapSound && !tapSoundOnCooldown_) {
        Publish(SoundRequested{tapSound});
        if (isActiveAndEnabled()) StartRoutine(TapSoundCooldown());
    }
    if (!skipAnimation) Publish(BounceRequested{chickObject()});
}

// The end of a manager tap leaves the Touched flag as it is.
void ItemSpriteBehaviour::OnTapEnd(bool managerTap) {
    if (ChickAnimActive() && !managerTap) chickAnim->SetBool("Touched", false);
}

void ItemSpriteBehaviour::OnTappedEgg() {
    // ChickenLook watches this count to wobble the egg. Unlike chick taps, egg taps have no
    // cooldown.
    ++eggTapReactions_;
    GameObject* egg = eggObject();
    Publish(BounceRequested{egg ? egg : gameObjectPtr()});
    if (!tapSound.empty()) Publish(SoundRequested{tapSound});
}

// ---------------------------------------------------------------- progress

void ItemSpriteBehaviour::SetHatchProg(float prog) {
    // Stretches progress from 0..1 to the animator's 0..5, so 0.4 becomes 2.
    if (ChickAnimReady()) chickAnim->SetFloat("hatchState", 5.f * prog);
}

// The volume is updated even when the loop is already playing, but Play is called only on a
// stopped source, so repeated calls do not restart the sound.
void ItemSpriteBehaviour::PlayLoop(AudioSource* s, float volume) {
    if (!s) return;
    s->volume = volume;
    s->loop = true;
    if (!s->isPlaying()) s->Play();
}

void ItemSpriteBehaviour::StopLoop(AudioSource* s) {
    if (s && s->isPlaying()) s->Stop();
}

void ItemSpriteBehaviour::SetStressProg(float prog, bool turningIntoGoldenRoast) {
    if (ChickAnimReady()) chickAnim->SetFloat("StressLevel", prog);
    // Set before the smoke is switched below, since SetSmoking picks its sound loop by this flag.
    turningIntoGoldenRoast_ = turningIntoGoldenRoast;
    if (turningIntoGoldenRoast) {
        if (AudioSource* f = flySoundLoop.get()) f->volume = 0.1f;
        if (AudioSource* s = stressSoundLoop.get()) s->volume = 0.2f;
    } else if (AudioSource* s = stressSoundLoop.get()) {
        // The curve starts at half stress: a stress of 0.8 reads it at 0.3. The result is clamped
        // to a valid volume.
        s->volume = Mathf::Clamp01(volumeCurve.Evaluate(prog - 0.5f));
    }
    // Smoke changes only when stress crosses 0.5, and exactly 0.5 counts as no smoke. The check on
    // smoking_ keeps the particles from being started again on every call.
    if (prog <= 0.5f) {
        if (smoking_) SetSmoking(false);
    } else if (!smoking_) {
        SetSmoking(true);
    }
}

void ItemSpriteBehaviour::SetSmoking(bool state) {
    smoking_ = state;
    if (state) {
        // Built the first time it is needed and reused after that.
        if (!smokeParticles_) smokeParticles_ = MakeChildParticles(smokeParticlePrefab);
        PlayParticles(smokeParticles_.get());
        if (turningIntoGoldenRoast_) {
            PlayLoop(goldenRoastStressSoundLoop.get(),
                     goldenRoastStressSoundLoop ? goldenRoastStressSoundLoop->volume : 1);
        } else {
            PlayLoop(stressSoundLoop.get(), stressSoundLoop ? stressSoundLoop->volume : 0);
            StopLoop(goldenRoastStressSoundLoop.get());
        }
        stressSoundStopped_ = false;
    } else {
        StopLoop(goldenRoastStressSoundLoop.get());
        StopParticles(smokeParticles_.get());
    }
}

// Pauses the stress loops and remembers that it did, so ResumeStressSound only brings back a sound
// that was stopped here. A call while the stress loop is silent changes nothing.
void ItemSpriteBehaviour::StopStressSound() {
    AudioSource* s = stressSoundLoop.get();
    if (!stressSoundStopped_ && s && s->isPlaying()) {
        StopLoop(s);
        StopLoop(goldenRoastStressSoundLoop.get());
        stressSoundStopped_ = true;
    }
}

void ItemSpriteBehaviour::ResumeStressSound() {
    AudioSource* s = stressSoundLoop.get();
    if (stressSoundStopped_ && s && !s->isPlaying()) {
        if (turningIntoGoldenRoast_) {
            PlayLoop(goldenRoastStressSoundLoop.get(),
                     goldenRoastStressSoundLoop ? goldenRoastStressSoundLoop->volume : 1);
        } else {
            PlayLoop(s, s->volume);
            StopLoop(goldenRoastStressSoundLoop.get());
        }
        stressSoundStopped_ = false;
    }
}

// At 1 the chicken falls asleep and at 0 it wakes; values in between only change the weight of the
// sleep layer, so 0.4 blends without setting a trigger.
void ItemSpriteBehaviour::SetSleepProg(float prog) {
    // Stored before the animator is checked, so ChickenLook gets the sleep value even when the
    // animator is not ready.
    sleepLook_ = Mathf::Clamp01(prog);
    try {
        if (!ChickAnimReady()) return;
        Animator* a = chickAnim.get();
        if (a->layerCount() > 1) a->SetLayerWeight(1, Mathf::Clamp01(prog));
        if (prog >= 1) {
            a->SetTrigger("Sleep");
            if (!sleepParticles_) sleepParticles_ = MakeChildParticles(sleepParticlePrefab);
            PlayParticles(sleepParticles_.get());
        } else if (prog <= 0) {
            a->SetTrigger("WakeUp");
            StopParticles(sleepParticles_.get());
        }
    } catch (const std::exception& e) {
        Log::Error(Str("SetSleepProg ERROR. Stacktrace: ", e.what()));
    }
}

void ItemSpriteBehaviour::SetFlying(bool state) {
    // The chick has to be active first, or the animator check below would fail and Fly would not
    // be set.
    if (GameObject* chick = chickObject()) chick->SetActive(true);
    flying_ = state;
    if (ChickAnimActive()) chickAnim->SetBool("Fly", state);
    if (state)
        PlayLoop(flySoundLoop.get(), 1.f);
    else
        StopLoop(flySoundLoop.get());
}

// ---------------------------------------------------------------- effects

Vec3 ItemSpriteBehaviour::ChickPosition() const {
    GameObject* chick = chickObject();
    return chick ? chick->position() : gameObject().position();
}

// Attached to the chick when there is one, so the particles are hidden along with it. A template
// without a builder gives null, which PlayParticles and StopParticles accept.
GameObject* ItemSpriteBehaviour::MakeChildParticles(const Template& t) {
    if (!t.build) return nullptr;
    GameObject* parent = chickObject();
    return Instantiate(t, parent ? parent : gameObjectPtr());
}

void ItemSpriteBehaviour::PlayParticles(GameObject* obj) {
    if (!obj) return;
    obj->SetActive(true);
    for (ParticleSystem* ps : obj->GetComponentsInChildren<ParticleSystem>(true)) ps->Play();
}

// The object stays active and is only told to stop, so it can be played again later.
void ItemSpriteBehaviour::StopParticles(GameObject* obj) {
    if (!obj) return;
    for (ParticleSystem* ps : obj->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop();
}

void ItemSpriteBehaviour::ColorParticles(GameObject* root, Color c) const {
    if (!root) return;
    for (ParticleSystem* ps : root->GetComponentsInChildren<ParticleSystem>(true)) ps->main.startColor = c;
}

void ItemSpriteBehaviour::OnHatch(bool disableEffects) {
    if (disableEffects || FarmServices::PlayViewHidden() || !hatchParticlePrefab.build) return;
    // Created without a parent and placed at the chick, so the effect does not depend on this
    // object staying active.
    GameObject* p = Instantiate(hatchParticlePrefab);
    p->SetPosition(ChickPosition());
    ColorParticles(p, hsvColor_.backupColor);
}

void ItemSpriteBehaviour::OnLayEgg(bool disableEffects) {
    if (disableEffects) return;
    // An open mission overlay skips the visibility tests; otherwise the play view must be shown,
    // on top and not in its upgrades mode.
    if (!OnTop::MissionOverlayOpen()) {
        if (FarmServices::PlayViewHidden() || FarmServices::UpgradesViewVisible() ||
            !FarmServices::PlayViewOnTop())
            return;
    }
    if (!layEggSound.empty()) Publish(SoundRequested{layEggSound});
    if (layEggParticlePool.empty()) return;
    // Takes the pool's entries in turn, so eggs laid in quick succession use different feather
    // objects: with 3 entries, index 2 is followed by 0. An empty entry gives the sound without
    // feathers.
    featherIndex_ += 1;
    if (featherIndex_ >= static_cast<int>(layEggParticlePool.size())) featherIndex_ = 0;
    GameObject* feathers = layEggParticlePool[static_cast<size_t>(featherIndex_)].get();
    Vec3 at = ChickPosition();
    at.z -= 20.f;  // towards the viewer
    if (feathers) Publish(PooledParticlesRequested{feathers, at});
}

// Shared by both explosion calls. The sound is requested even without a particle template.
void ItemSpriteBehaviour::Explode(const Template& particles, bool quiet) {
    SpriteRenderer* r = chickSpriteRenderer.get();
    if (!r) r = GetComponentInChildren<SpriteRenderer>(true);
    // Read at the last moment, so the particles use the layer the chicken is drawn on now.
    if (r) sortingLayerName_ = r->sortingLayerName;
    Publish(ChickenExplosionSoundRequested{quiet});
    if (particles.build) {
        GameObject* p = Instantiate(particles);
        p->SetPosition(ChickPosition());
        try {
            for (ParticleSystem* ps : p->GetComponentsInChildren<ParticleSystem>(true)) {
                ps->sortingLayerName = sortingLayerName_;
                ps->main.startColor = hsvColor_.backupColor;
            }
        } catch (const std::exception& e) {
            Log::Error(
                Str("ChangeAllParticleSystemStartingColorsSameAsChicken unexpected ERROR. Stacktrace: ",
                    e.what()));
        }
    }
    // Reached even if tinting the particles failed, so the stress loops do not play on after the
    // explosion.
    StopLoop(stressSoundLoop.get());
    StopLoop(goldenRoastStressSoundLoop.get());
}

void ItemSpriteBehaviour::OnExplode(bool quietExplosionSound) {
    Explode(explosionParticlePrefab, quietExplosionSound);
}

void ItemSpriteBehaviour::OnExplodeChickenCustomParticles(const Template& customParticlePrefab, bool quiet) {
    Explode(customParticlePrefab, quiet);
}

void ItemSpriteBehaviour::ActivateChickenReadyToGoBoomParticles(bool activate) {
    GameObject* o = readyToGoBoomParticleObject.get();
    if (!o) return;
    // Repeated activation ends here, so the ready sound plays once each time the particles are
    // switched on.
    if (activate && o->activeSelf()) return;
    if (activate && !readyToGoBoomSoundEffect.empty()) Publish(SoundRequested{readyToGoBoomSoundEffect});
    o->SetActive(activate);
}

void ItemSpriteBehaviour::ActivateProfitBoostParticles(bool activate) {
    // The object is touched only on a real change, so this can be called every frame.
    if (GameObject* o = profitBoostParticleObject.get())
        if (o->activeSelf() != activate) o->SetActive(activate);
}

void ItemSpriteBehaviour::PlayRelaxedParticles(bool play) {
    // Stopping never creates the notes; if they were never played, StopParticles gets null and
    // does nothing.
    if (play && !noteParticles_) noteParticles_ = MakeChildParticles(musicalNoteParticlePrefab);
    if (play)
        PlayParticles(noteParticles_.get());
    else
        StopParticles(noteParticles_.get());
}

// ---------------------------------------------------------------- idle offset

void AnimationOffset::OnEnable() {
    if (done_) return;
    // Marked on the first enable, so later enables leave the animation as it is.
    done_ = true;
    Animator* a = GetComponent<Animator>();
    if (!a || !a->isActiveAndEnabled() || !a->hasController()) return;
    float length = a->GetCurrentStateInfo(0).length;
    a->Play("chick-idle", 0, Random::Global().Range(0.f, length));
    // Slightly different speeds keep chickens from moving in step: a 2 second clip takes 2.5
    // seconds at 0.8 and about 1.7 at 1.2.
    a->speed = Random::Global().Range(0.8f, 1.2f);
}

}  // namespace cw

/*
 * Hands out eggs from a reusable pool that is filled when the component wakes, and decides when
 * that first filling counts as complete. Once a session starts, a routine watches the egg counters
 * in PhysEggBehaviour and finally sets the shared completion flag there.
 */
#include "farm/eggs/egg_pool.h"

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "engine/events.h"
#include "engine/log.h"
#include "farm/eggs/egg_layers.h"
#include "farm/eggs/egg_templates.h"
#include "farm/eggs/phys_egg_behaviour.h"
#include "farm/slots/farm_services.h"

namespace cw {

EggPool* EggPool::Create(int preload) {
    GameObject* go = CreateObject("EggPool");
    // PoolWait finds the pool by this tag.
    go->tag = TAG;
    auto* p = go->AddComponent<EggPool>();
    p->preloadCount = preload;
    return p;
}

void EggPool::Awake() {
    sessionLoaded_ = Subscribe<SessionLoaded>(
        [](const SessionLoaded& e) { PhysEggBehaviour::ResetEggCounts(e.roomCount); });
    sessionStarted_ = Subscribe<SessionStarted>([this](const SessionStarted&) {
        if (isActiveAndEnabled()) StartRoutine(PoolWait());
    });
    EggLayers::Ensure();
    // A template chosen before waking is kept; the standard egg is only the default.
    if (!templateSet_) pool_.SetTemplate(EggTemplates::PhysEgg());
    // Warming up after the rest of the scene woke keeps the preload a separate step.
    warmingUp = true;
    pool_.WarmUp(preloadCount);
    warmingUp = false;
}

GameObject* EggPool::Take(Vec3 position) {
    GameObject* o = pool_.Get();
    if (!o) return nullptr;
    // A reused egg may still carry the rotation from its last use.
    o->transform.localRotation = 0;
    o->SetPosition(position);
    return o;
}

void EggPool::Return(GameObject* egg) {
    pool_.Release(egg);
}

bool EggPool::PreloadReached() const {
    // Either counter must match exactly: with a preload of 50, 50 disabled or 50 enabled eggs
    // pass, but 49 do not.
    return preloadCount == PhysEggBehaviour::firstDisabledCount ||
           preloadCount == PhysEggBehaviour::firstEnabledCount;
}

// The wait for the pool's first filling, once the session has started.
Routine EggPool::PoolWait() {
    // The flag is shared, so a later session start ends here at once.
    if (PhysEggBehaviour::initialPoolSpawnComplete) co_return;
    if (Engine::Current().FindWithTag(TAG) == nullptr) {
        Log::Error("GameController.PoolWait: egg pool not found.");
        Log::Error("GameController.PoolWait: marking the initial pool filling complete in 5 seconds.");
        co_await Wait::Seconds(5);
        PhysEggBehaviour::initialPoolSpawnComplete = true;
        co_return;
    }
    while (!PreloadReached()) co_await Wait::Seconds(0.1);
    co_await Wait::Seconds(0.5);
    PhysEggBehaviour::initialPoolSpawnComplete = true;
}

}  // namespace cw

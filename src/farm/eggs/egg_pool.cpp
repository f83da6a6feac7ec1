#include "farm/eggs/egg_pool.h"

#include "engine/log.h"
#include "farm/eggs/egg_layers.h"
#include "farm/eggs/egg_templates.h"
#include "farm/eggs/phys_egg_behaviour.h"
#include "session/session_seams.h"

namespace cw {

EggPool* EggPool::Create(int preload) {
    GameObject* go = CreateObject("EggPool");
    go->tag = TAG;
    auto* p = go->AddComponent<EggPool>();
    p->preloadCount = preload;
    return p;
}

void EggPool::Awake() {
    EggLayers::Ensure();
    if (!templateSet_) pool_.SetTemplate(EggTemplates::PhysEgg());
    // Warming up after the rest of the scene woke keeps the preload a separate step.
    warmingUp = true;
    pool_.WarmUp(preloadCount);
    warmingUp = false;
}

GameObject* EggPool::Take(Vec3 position) {
    GameObject* o = pool_.Get();
    if (!o) return nullptr;
    o->transform.localRotation = 0;
    o->SetPosition(position);
    return o;
}

void EggPool::Return(GameObject* egg) { pool_.Release(egg); }

void EggPool::InstallSessionHooks() {
    auto& s = Seams();
    s.eggPoolFillingComplete = [] { return PhysEggBehaviour::initialPoolSpawnComplete; };
    s.eggPoolExists = [] { return Engine::Current().FindWithTag(TAG) != nullptr && Instance != nullptr; };
    s.eggPoolPreloadReached = [] {
        EggPool* p = Instance;
        if (!p) return false;
        return p->preloadCount == PhysEggBehaviour::firstDisabledCount ||
               p->preloadCount == PhysEggBehaviour::firstEnabledCount;
    };
    s.markEggPoolFillingComplete = [] { PhysEggBehaviour::initialPoolSpawnComplete = true; };
    s.resetRoomEggCounters = [](int rooms) { PhysEggBehaviour::ResetEggCounts(rooms); };
}

}  // namespace cw

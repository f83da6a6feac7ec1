#pragma once
// EggPool: the scene object (tagged "EggPool") that holds the egg objects. It builds
// `preloadCount` eggs when it wakes; eggs taken from it start afresh and return to it
// when sold. Once the session has started it waits for this first filling and then marks
// it complete (PhysEggBehaviour::initialPoolSpawnComplete).
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/pool.h"
#include "engine/routine.h"

namespace cw {

class EggPool : public SingletonComponent<EggPool> {
public:
    static inline const char* TAG = "EggPool";
    int preloadCount = 200;
    // Set while the pool builds its preload: only those eggs' first activation and
    // deactivation count as the warm-up (an egg built on demand starts like any other).
    static inline bool warmingUp = false;

    // The egg template (set before the object wakes; the default egg otherwise).
    void SetTemplate(const Template& t) {
        pool_.SetTemplate(t);
        templateSet_ = true;
    }
    GameObject* Take(Vec3 position);
    void Return(GameObject* egg);
    int total() const { return pool_.total(); }
    int available() const { return pool_.available(); }

    // Builds the pool object in the current scene.
    static EggPool* Create(int preload);

    void Awake() override;

private:
    bool PreloadReached() const;
    Routine PoolWait();
    ObjectPool pool_;
    Subscription sessionLoaded_, sessionStarted_;
    bool templateSet_ = false;
};

}  // namespace cw

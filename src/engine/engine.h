#pragma once
// The engine: owns the scene's objects, runs the frame loop (fixed steps, updates,
// routines, end-of-frame work, deferred destruction), loads scenes and carries app events.
//
// One Engine is current at a time (Engine::Current()); the free functions below and the
// Time class read it. Headless runs advance a simulated clock with RunFor().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace cw {

// A designer template: a name and the code that builds an object tree from it.
// Instantiating one names the copy "<name>(Clone)".
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

struct SceneDefinition {
    std::string name;
    // Work spread over frames by an asynchronous load (one step per frame), before build.
    std::vector<std::function<void()>> prepareSteps;
    std::function<void()> build;
};

struct AsyncSceneLoad {
    std::string sceneName;
    float progress = 0;  // 0..0.9 while preparing, 1 when done
    bool isDone = false;
    bool allowSceneActivation = true;
    size_t stepsDone = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // ---- objects
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
    void Destroy(GameObject* obj);
    void Destroy(GameObject* obj, double delayGameSeconds);
    void Destroy(Component* c);
    void KeepAcrossLoads(GameObject* obj);

    GameObject* Find(const std::string& name) const;  // active objects only
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* r : Roots())
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* r : Roots()) r->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    std::vector<GameObject*> Roots() const;

    // ---- scenes
    void RegisterScene(SceneDefinition def);
    void RegisterScene(const std::string& name, std::function<void()> build);
    // Loads at the end of the current frame (or now, when called outside a frame).
    void LoadScene(const std::string& name);
    void ReloadScene() { LoadScene(sceneName_); }
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneLoadCount() const { return sceneLoads_; }

    // ---- loop
    // Runs one frame that took realSeconds of wall time.
    void Frame(double realSeconds);
    // Headless: frames at the target rate until `gameSeconds` of game time passed since now,
    // or quit was requested. Returns the number of frames run.
    long long RunFor(double gameSeconds);
    void SetTargetFrameRate(int fps);
    int targetFrameRate() const { return targetFps_; }
    bool inFrame() const { return inFrame_; }

    // Counts re-parenting and sibling moves (not objects added at the end or removed); the
    // render list re-sorts when it changed.
    uint64_t hierarchyOrderEpoch() const { return orderEpoch_; }
    // Components on the update lists (FixedUpdate, Update, LateUpdate).
    size_t fixedUpdateListSize() const { return updateLists_[0].Count(); }
    size_t updateListSize() const { return updateLists_[1].Count(); }
    size_t lateUpdateListSize() const { return updateLists_[2].Count(); }

    // Called in every fixed step after the components' FixedUpdate (the physics bridge).
    int AddFixedStepHook(std::function<void(double dt)> hook);
    // Called after LateUpdate (the renderer), before end-of-frame routines.
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    void RemoveHook(int id);

    // ---- engine-wide services (the physics world, ...): one per type, built on first use
    // from the engine, torn down after the scene's objects when the engine goes.
    template <class T>
    T& GetService() {
        if (T* found = FindService<T>()) return *found;
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        services_.push_back({ServiceKey<T>(), std::move(made)});
        return ref;
    }
    template <class T>
    T* FindService() const {
        // Many parts of the game ask on every frame: a pointer compare per service.
        const void* key = ServiceKey<T>();
        for (auto& s : services_)
            if (s.key == key) return static_cast<T*>(s.ptr.get());
        return nullptr;
    }
    // An object that answers interface I for the rest of the game (the engine does not own
    // it; the provider withdraws it before it goes). A newer provider answers until it is
    // withdrawn; then the one before it answers again.
    template <class I>
    void ProvideService(I& provider) {
        services_.insert(services_.begin(),
                         {ServiceKey<I>(), std::shared_ptr<void>(std::shared_ptr<void>(), &provider)});
    }
    template <class I>
    void WithdrawService(I& provider) {
        for (auto it = services_.begin(); it != services_.end(); ++it)
            if (it->key == ServiceKey<I>() && it->ptr.get() == static_cast<void*>(&provider)) {
                services_.erase(it);
                return;
            }
    }

    // ---- app lifecycle
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    void SetFocus(bool focused);
    void RequestQuit();  // the game asks to close; handled at the end of the frame
    void Quit();         // send quit now
    bool quitRequested() const { return quit_; }
    bool keepScreenAwake = false;

    // ---- time
    double gameClock() const { return gameClock_; }
    double sceneTime() const { return sceneTime_; }
    double fixedTime() const { return fixedTime_; }
    double realTime() const { return realTime_; }
    float deltaTime() const { return deltaTime_; }
    long long frameCount() const { return frameCount_; }
    long long fixedStepCount() const { return fixedSteps_; }
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxDelta = 1.0 / 3.0;
    float timeScale = 1.f;

    // ---- routines (used by Component)
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const RoutineHandle& h);
    void StopRoutinesOf(const Component* owner);
    size_t routineCount() const { return routines_.size(); }
    void NoteWait(RoutineState* s, WaitKind kind, double amount, std::function<bool()> cond);

private:
    friend class GameObject;
    friend class Component;
    struct Delayed {
        Handle<GameObject> obj;
        double at;
    };
    struct Hook {
        int id;
        std::function<void(double)> fn;
    };
    // Components in attach order. Entries keep their serial when the component leaves
    // during a pass (a hole, swept after the pass), so the order stays searchable.
    struct Listed {
        uint64_t serial;
        Component* c;
    };
    struct UpdateList {
        std::vector<Listed> items;
        size_t cursor = 0;  // next entry of the pass running over it
        bool iterating = false;
        size_t holes = 0;
        void Join(Component* c);
        void Leave(Component* c);
        void Sweep();
        size_t Count() const { return items.size() - holes; }
    };

    void AttachComponent(GameObject* go, Component* c);
    void Activate(GameObject* go, bool nowActive);
    void AwakeAndEnable(Component* c);
    void DisableComponent(Component* c);
    void EnableComponent(Component* c);
    void FlushPendingAwake();
    void ProcessStarts();
    void ResumeRoutines(bool (*ready)(const RoutineState&, const Engine&));
    void Resume(RoutineState& s);
    void SweepRoutines();
    void DestroyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    void ProcessDestroyQueue();
    void ProcessSceneLoad();
    void DoLoadScene(const std::string& name);
    void Broadcast(const std::function<void(Component&)>& fn);
    void JoinUpdateLists(Component* c);
    void LeaveUpdateLists(Component* c);
    template <class F>
    void RunList(UpdateList& list, F&& call);
    void Stamp(GameObject* obj, int index);
    std::unique_ptr<GameObject> Detach(GameObject* obj);
    void Adopt(GameObject* parent, std::unique_ptr<GameObject> obj, int index = -1);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Listed> live_;
    UpdateList updateLists_[3];  // fixed, update, late
    uint64_t nextSerial_ = 1;
    uint64_t nextStamp_ = 1;
    uint64_t orderEpoch_ = 0;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> pendingAwake_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> destroyComponentQueue_;
    std::vector<Delayed> delayed_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Hook> fixedHooks_;
    int nextHook_ = 1;
    std::function<void()> renderHook_;
    struct Service {
        const void* key;  // ServiceKey of its type
        std::shared_ptr<void> ptr;
    };
    // One address per service type.
    template <class T>
    static const void* ServiceKey() {
        static const char key = 0;
        return &key;
    }
    std::vector<Service> services_;
    std::map<std::string, SceneDefinition> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    std::shared_ptr<AsyncSceneLoad> asyncLoad_;
    int sceneLoads_ = 0;
    int constructionDepth_ = 0;
    int callbackDepth_ = 0;  // inside lifecycle callbacks run outside a frame
    struct CallbackScope;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quit_ = false;
    bool quitPending_ = false;
    bool liveDirty_ = false;
    int targetFps_ = 60;
    double gameClock_ = 0, sceneTime_ = 0, fixedTime_ = 0, realTime_ = 0, fixedAccumulator_ = 0;
    float deltaTime_ = 0;
    long long frameCount_ = 0, fixedSteps_ = 0;
    Engine* previous_ = nullptr;
};

// Game time as the game reads it.
class Time {
public:
    static float time() { return static_cast<float>(Engine::Current().sceneTime()); }  // since scene load
    static double timeAsDouble() { return Engine::Current().sceneTime(); }
    static float deltaTime() { return Engine::Current().deltaTime(); }
    static float fixedDeltaTime() { return static_cast<float>(Engine::kFixedStep); }
    static double fixedTime() { return Engine::Current().fixedTime(); }
    static double realtimeSinceStartup() { return Engine::Current().realTime(); }
    static long long frameCount() { return Engine::Current().frameCount(); }
};

inline GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr) {
    return Engine::Current().CreateObject(name, parent);
}
inline GameObject* Instantiate(const Template& t, GameObject* parent = nullptr) {
    return Engine::Current().Instantiate(t, parent);
}
inline void Destroy(GameObject* o) {
    Engine::Current().Destroy(o);
}
inline void Destroy(GameObject* o, double delay) {
    Engine::Current().Destroy(o, delay);
}
inline void Destroy(Component* c) {
    Engine::Current().Destroy(c);
}
inline GameObject* Find(const std::string& name) {
    return Engine::Current().Find(name);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace cw

/*
 * Runs the scene: objects form a tree owned from roots_, their components go through awake,
 * enable, start, update, disable and destroy, and Frame drives these in a fixed order. Work that
 * could invalidate something in use is queued: fresh components wait in pendingAwake_ and
 * pendingStart_, destruction in two queues, and a scene load for the end of the frame.
 * constructionDepth_, callbackDepth_ and inFrame_ decide whether such work runs now or later.
 * Lists sorted by component serial keep updates in attach order while components come and go.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/log.h"

namespace cw {
namespace {
Engine* g_current = nullptr;
}

// Engines nest: each one remembers which was current before it and restores that in its
// destructor, so they must be destroyed in reverse order of creation.
Engine::Engine() : previous_(g_current) {
    g_current = this;
}

// Destruction asked for inside Awake/OnEnable/OnDisable outside a frame waits for the end
// of the next frame, so nothing is freed while the engine or the caller still uses it.
struct Engine::CallbackScope {
    Engine& e;
    explicit CallbackScope(Engine& engine) : e(engine) { ++e.callbackDepth_; }
    ~CallbackScope() { --e.callbackDepth_; }
};

Engine::~Engine() {
    // Tear the scene down with the usual callbacks, then drop the routines.
    for (auto* r : Roots()) Destroy(r);
    // Destroy returns early for a root that is already marked, so this pass frees those that were
    // still waiting in the queue.
    ProcessDestroyQueue();
    routines_.clear();
    // Services go last, newest first; they may still look at the (now empty) engine.
    while (!services_.empty()) {
        // Taken out of the list first, so the service's destructor runs when its entry is already
        // gone and a lookup from there cannot find it half destroyed.
        auto last = std::move(services_.back().ptr);
        services_.pop_back();
        last.reset();
    }
    g_current = previous_;
}

Engine& Engine::Current() {
    // Needs a live engine, since the pointer is null without one; ask HasCurrent first where that
    // can happen.
    return *g_current;
}
bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(name);
    GameObject* raw = obj.get();
    Adopt(parent, std::move(obj));
    return raw;
}

GameObject* Engine::Instantiate(const Template& t, GameObject* parent) {
    // While the depth is above zero, attached components are only noted, so Awake runs with the
    // whole tree in place. Nested calls share the count and the outermost one flushes.
    ++constructionDepth_;
    GameObject* root = CreateObject(t.name + "(Clone)", parent);
    if (t.build) t.build(*root);
    --constructionDepth_;
    if (constructionDepth_ == 0) FlushPendingAwake();
    return root;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// Passes ownership to the caller, who must hand it to Adopt or let it go, which frees the object
// with its subtree.
std::unique_ptr<GameObject> Engine::Detach(GameObject* obj) {
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == obj) {
            auto owned = std::move(*it);
            list.erase(it);
            if (obj->parent_) obj->parent_->RebuildChildView();
            obj->parent_ = nullptr;
            obj->RefreshActiveInHierarchy();
            return owned;
        }
    return nullptr;
}

void Engine::Adopt(GameObject* parent, std::unique_ptr<GameObject> obj, int index) {
    if (!obj) return;
    GameObject* raw = obj.get();
    obj->parent_ = parent;
    auto& list = parent ? parent->children_ : roots_;
    // A negative or too large index means append: with three siblings, -1 and 7 both become 3.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(obj));
    if (parent) parent->RebuildChildView();
    Stamp(raw, index);
    raw->RefreshActiveInHierarchy();
}

void Engine::Stamp(GameObject* obj, int index) {
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    // Read before the code below overwrites the zero stamp that marks an object not yet placed
    // anywhere.
    bool fresh = obj->stamp_ == 0 && obj->components_.empty() && obj->children_.empty();
    if (index + 1 == static_cast<int>(list.size())) {
        // At the end: a stamp above every sibling's keeps the order without renumbering.
        obj->stamp_ = nextStamp_++;
    } else {
        // Stamps must rise along the list, so an insert before the end renumbers all siblings.
        // With nextStamp_ at 10, a new first child ahead of three others gives the four of them
        // 10, 11, 12 and 13.
        for (auto& sib : list) sib->stamp_ = nextStamp_++;
    }
    // A new, empty object at the end moves nobody; anything else may reorder drawables.
    if (!(fresh && index + 1 == static_cast<int>(list.size()))) ++orderEpoch_;
}

void Engine::KeepAcrossLoads(GameObject* obj) {
    if (!obj) return;
    // A scene load looks at kept_ on roots alone, so a child has to become a root to survive.
    if (obj->parent_) obj->SetParent(nullptr);
    obj->kept_ = true;
}

void Engine::AttachComponent(GameObject* go, Component* c) {
    c->serial_ = nextSerial_++;
    // Serials only grow, so appending keeps live_ sorted for the binary search in
    // DestroyComponentNow.
    live_.push_back({c->serial_, c});
    if (constructionDepth_ > 0) {
        pendingAwake_.push_back(Handle<Component>(c));
        return;
    }
    // On an inactive object the component stays asleep until Activate reaches it.
    if (go->activeInHierarchy()) AwakeAndEnable(c);
}

void Engine::FlushPendingAwake() {
    // The list is moved out because an Awake called below may instantiate something, which fills
    // and flushes pendingAwake_ again during this walk.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& h : pending) {
        Component* c = h.get();
        if (c && !c->destroyed_ && c->owner_->activeInHierarchy()) AwakeAndEnable(c);
    }
}

void Engine::AwakeAndEnable(Component* c) {
    CallbackScope scope(*this);
    if (!c->awoken_) {
        // Set before the calls, so an activation triggered from inside Awake does not run Awake a
        // second time.
        c->awoken_ = true;
        c->EngineAwake();
        c->Awake();
    }
    // Awake may have disabled the component or switched its object off, so these conditions are
    // read after it.
    if (c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy()) EnableComponent(c);
}

void Engine::EnableComponent(Component* c) {
    // enabledCalled_ pairs the callbacks: repeated requests do nothing, and OnDisable runs just
    // for a component whose OnEnable was called.
    if (c->enabledCalled_) return;
    c->enabledCalled_ = true;
    JoinUpdateLists(c);
    c->EngineEnabled();
    c->OnEnable();
    // Start is left to ProcessStarts. A component switched off and on before then is queued twice,
    // and started_ filters out the second entry.
    if (!c->started_) pendingStart_.push_back(Handle<Component>(c));
}

void Engine::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    LeaveUpdateLists(c);
    c->OnDisable();
    c->EngineDisabled();
}

// ---------------------------------------------------------------- update lists

void Engine::UpdateList::Join(Component* c) {
    // Serial order is attach order, so a component enabled late returns to its old place: serial 7
    // goes between 5 and 9.
    auto it = std::lower_bound(items.begin(), items.end(), c->serial_,
                               [](const Listed& l, uint64_t s) { return l.serial < s; });
    if (it != items.end() && it->serial == c->serial_) {
        if (!it->c) {
            it->c = c;  // back into its own hole
            --holes;
        }
        return;
    }
    size_t at = static_cast<size_t>(it - items.begin());
    items.insert(it, {c->serial_, c});
    // Say entry 1 is running and cursor is 2. An insert at 1 moves the running entry to 2, so
    // cursor becomes 3; otherwise that component would be called twice.
    if (iterating && at < cursor) ++cursor;  // behind the pass: keep the pass where it is
}

void Engine::UpdateList::Leave(Component* c) {
    auto it = std::lower_bound(items.begin(), items.end(), c->serial_,
                               [](const Listed& l, uint64_t s) { return l.serial < s; });
    if (it == items.end() || it->serial != c->serial_ || !it->c) return;
    // Erasing during a pass would slide later entries down past the cursor, and the pass would
    // miss one.
    if (iterating) {
        it->c = nullptr;
        ++holes;
    } else {
        items.erase(it);
    }
}

void Engine::UpdateList::Sweep() {
    if (holes == 0) return;
    std::erase_if(items, [](const Listed& l) { return l.c == nullptr; });
    holes = 0;
}

void Engine::JoinUpdateLists(Component* c) {
    if (!c->frameUpdates_) return;
    // Bits 0, 1 and 2 stand for the fixed, update and late lists, so a value of 5 joins the first
    // and the last.
    for (int i = 0; i < 3; ++i)
        if (c->callbacks_ & (1 << i)) updateLists_[i].Join(c);
    // Remembers the lists joined, so that leaving uses these same bits whatever callbacks_ holds
    // by then.
    c->listed_ = c->callbacks_;
}

void Engine::LeaveUpdateLists(Component* c) {
    if (!c->listed_) return;
    for (int i = 0; i < 3; ++i)
        if (c->listed_ & (1 << i)) updateLists_[i].Leave(c);
    c->listed_ = 0;
}

// One pass in attach order. Components that join during the pass are reached when they
// come after the one running (as they would be in the full list); those that leave are
// skipped from then on.
template <class F>
void Engine::RunList(UpdateList& list, F&& call) {
    if (list.iterating) {
        // A pass inside a pass (not done by the engine itself): walk a copy.
        auto copy = list.items;
        // The copy does not show who leaves during the walk, so listed_ is tested as well.
        for (auto& l : copy)
            if (l.c && l.c->started_ && l.c->listed_) call(l.c);
        return;
    }
    list.iterating = true;
    for (list.cursor = 0; list.cursor < list.items.size();) {
        // The cursor moves on before the call, so joins and leaves made by the callback are
        // measured against the entry after the running one. The size is read every round because
        // the list can grow.
        Component* c = list.items[list.cursor++].c;
        // A component enabled during this pass has not had its Start, so it is passed over until
        // ProcessStarts has run.
        if (c && c->started_) call(c);
    }
    list.iterating = false;
    list.Sweep();
}

void Engine::Activate(GameObject* go, bool nowActive) {
    CallbackScope scope(*this);
    if (nowActive) {
        if (constructionDepth_ > 0) {
            for (auto& c : go->components_) pendingAwake_.push_back(Handle<Component>(c.get()));
        } else {
            // Awake and OnEnable can add components to this object, which would break an iteration
            // over components_ itself, so the walk goes over handles. The object's state is read
            // for each one because an earlier callback may have switched it off.
            std::vector<Handle<Component>> comps;
            for (auto& c : go->components_) comps.emplace_back(c.get());
            for (auto& h : comps)
                if (auto* c = h.get(); c && !c->destroyed_ && go->activeInHierarchy()) AwakeAndEnable(c);
        }
        auto kids = go->childView_;
        for (auto* k : kids)
            if (k->active_ && go->activeInHierarchy()) Activate(k, true);
    } else {
        std::vector<Handle<Component>> comps;
        for (auto& c : go->components_) comps.emplace_back(c.get());
        for (auto& h : comps)
            if (auto* c = h.get()) {
                DisableComponent(c);
                StopRoutinesOf(c);
            }
        // A child whose own flag is off was inactive before its parent changed, so it gets no
        // second OnDisable.
        auto kids = go->childView_;
        for (auto* k : kids)
            if (k->active_) Activate(k, false);
    }
}

void Engine::Destroy(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    // Marked at once, so a repeated request is ignored and the Find functions skip the object even
    // while it waits in the queue.
    obj->destroying_ = true;
    destroyQueue_.emplace_back(obj);
    if (!inFrame_ && callbackDepth_ == 0) ProcessDestroyQueue();
}

void Engine::Destroy(GameObject* obj, double delay) {
    if (!obj) return;
    if (delay <= 0) return Destroy(obj);
    // Due on the game clock: at clock 12 a delay of 3 means 15. A timeScale of 0 holds it back,
    // and Frame looks once per frame.
    delayed_.push_back({Handle<GameObject>(obj), gameClock_ + delay});
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    destroyComponentQueue_.emplace_back(c);
    if (!inFrame_ && callbackDepth_ == 0) ProcessDestroyQueue();
}

// Runs the callbacks and unlinks c but does not free it; the owner's components_ still holds it
// until the caller erases it or the whole object goes.
void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    DisableComponent(c);  // when OnEnable ran (its object is active)
    StopRoutinesOf(c);
    c->destroyed_ = true;
    // A component that never woke gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    c->EngineDestroyed();
    LeaveUpdateLists(c);
    auto it = std::lower_bound(live_.begin(), live_.end(), c->serial_,
                               [](const Listed& l, uint64_t s) { return l.serial < s; });
    // Nulled and not erased, so the other entries stay put while the queue is worked;
    // ProcessDestroyQueue compacts the list once at the end.
    if (it != live_.end() && it->c == c) it->c = nullptr;
    liveDirty_ = true;
}

void Engine::DestroyNow(GameObject* obj) {
    // OnDisable over the whole tree first (as for deactivation), then OnDestroy.
    if (obj->activeInHierarchy()) {
        // The flags change before the callbacks, so OnDisable already sees the tree as inactive.
        obj->active_ = false;
        obj->RefreshActiveInHierarchy();
        Activate(obj, false);
    }
    std::function<void(GameObject*)> destroyTree = [&](GameObject* o) {
        o->destroying_ = true;
        // Children go first, so a parent's OnDestroy runs after those of its descendants.
        for (auto* k : o->childView_) destroyTree(k);
        for (auto& c : o->components_) DestroyComponentNow(c.get());
    };
    destroyTree(obj);
    // Detached after the callbacks, so OnDestroy can still reach the parent.
    auto owned = Detach(obj);
    owned.reset();  // tokens go dead here
}

void Engine::ProcessDestroyQueue() {
    // Callbacks run by destruction queue more work for this loop instead of re-entering it.
    ++callbackDepth_;
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // Each round takes the current batch out, and whatever its callbacks queue is handled in a
        // later step or round. Components go before objects.
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& h : comps) {
            Component* c = h.get();
            // The same component may be queued twice, or its object may have died first; either
            // way the later entry is skipped.
            if (!c || c->destroyed_) continue;
            DestroyComponentNow(c);
            // Read now, because the erase below frees c.
            GameObject* owner = c->owner_;
            auto& list = owner->components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    list.erase(it);
                    break;
                }
            owner->RecomputeKinds();
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objs)
            if (auto* o = h.get()) DestroyNow(o);
    }
    --callbackDepth_;
    if (liveDirty_) {
        std::erase_if(live_, [](const Listed& l) { return l.c == nullptr; });
        liveDirty_ = false;
    }
    // Starts pending for components that died are dropped.
    std::erase_if(pendingStart_, [](const Handle<Component>& h) { return !h; });
}

GameObject* Engine::Find(const std::string& name) const {
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* o) -> GameObject* {
        // An inactive object hides its whole subtree. The walk is depth first, with a parent
        // tested before its children.
        if (!o->active_ || o->destroying_) return nullptr;
        if (o->name == name) return o;
        for (auto* k : o->childView_)
            if (auto* f = walk(k)) return f;
        return nullptr;
    };
    for (auto& r : roots_)
        if (auto* f = walk(r.get())) return f;
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (!o->active_ || o->destroying_) return;
        if (o->tag == tag) out.push_back(o);
        for (auto* k : o->childView_) walk(k);
    };
    for (auto& r : roots_) walk(r.get());
    return out;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    // The first in hierarchy order, as FindAllWithTag lists them; stops there.
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->active_ || o->destroying_) continue;
        if (o->tag == tag) return o;
        // Pushed in reverse so that the first child comes off the stack first: A, B, C go on as C,
        // B, A.
        for (auto k = o->childView_.rbegin(); k != o->childView_.rend(); ++k) stack.push_back(*k);
    }
    return nullptr;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(SceneDefinition def) {
    // Copied before def is moved away. Registering a name again replaces the earlier scene.
    auto name = def.name;
    scenes_[name] = std::move(def);
}

void Engine::RegisterScene(const std::string& name, std::function<void()> build) {
    RegisterScene(SceneDefinition{name, {}, std::move(build)});
}

void Engine::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        Log::Error("LoadScene: no scene named " + name);
        return;
    }
    // Inside a frame only the name is noted, so of two requests in one frame the later one wins.
    if (inFrame_)
        pendingScene_ = name;
    else
        DoLoadScene(name);
}

std::shared_ptr<AsyncSceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->sceneName = name;
    if (!scenes_.count(name)) {
        Log::Error("LoadSceneAsync: no scene named " + name);
        // Done although nothing loads, so code waiting on isDone does not wait forever; progress
        // stays 0.
        op->isDone = true;
        return op;
    }
    asyncLoad_ = op;
    return op;
}

void Engine::DoLoadScene(const std::string& name) {
    for (auto* r : Roots())
        if (!r->kept_) Destroy(r);
    bool was = inFrame_;
    // While this is set, a LoadScene from a callback run by the next call is noted for later and
    // does not start a load inside this one.
    inFrame_ = true;
    ProcessDestroyQueue();
    inFrame_ = was;
    sceneName_ = name;
    // Only scene time restarts. gameClock_ runs on, so wait targets and delayed destructions of
    // kept objects stay valid.
    sceneTime_ = 0;
    ++sceneLoads_;
    auto& def = scenes_[name];
    if (def.build) {
        // The whole scene is built before any Awake in it runs, so components can find each other
        // whatever the build order.
        ++constructionDepth_;
        def.build();
        --constructionDepth_;
        if (constructionDepth_ == 0) FlushPendingAwake();
    }
}

void Engine::ProcessSceneLoad() {
    if (asyncLoad_) {
        auto op = asyncLoad_;
        auto& def = scenes_[op->sceneName];
        size_t total = def.prepareSteps.size();
        if (op->stepsDone < total) {
            def.prepareSteps[op->stepsDone++]();
            // After two of three steps this gives 0.9 x 2 / 3 = 0.6. The build takes a frame of
            // its own, so three steps finish in the fourth frame at the earliest.
            op->progress = 0.9f * static_cast<float>(op->stepsDone) / static_cast<float>(total);
        } else if (op->allowSceneActivation) {
            // Cleared before the load, so a new asynchronous load requested while the scene is
            // built is not wiped out afterwards.
            asyncLoad_.reset();
            DoLoadScene(op->sceneName);
            op->progress = 1.f;
            op->isDone = true;
        } else {
            op->progress = 0.9f;
        }
    }
    if (!pendingScene_.empty()) {
        auto name = std::move(pendingScene_);
        pendingScene_.clear();
        DoLoadScene(name);
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || owner->destroyed_ || !owner->owner_->activeInHierarchy()) {
        Log::Warning("A routine could not be started because its object is inactive: " +
                     (owner ? owner->name() : std::string("(none)")));
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->top = routine.Release();
    s->top.promise().state = s.get();
    s->current = s->top;
    s->owner = owner;
    // Kept beside the raw pointer so that alive can be tested before owner is followed.
    s->ownerToken = owner->token();
    routines_.push_back(s);
    // The body runs up to its first wait before the caller gets the handle. It is already listed,
    // so StopRoutinesOf can find it during that run.
    Resume(*s);
    RoutineHandle h{s};
    if (s->done || s->stopped) SweepRoutines();
    return h;
}

void Engine::NoteWait(RoutineState* s, WaitKind kind, double amount, std::function<bool()> cond) {
    s->wait = kind;
    // A frame wait noted in frame 7 is first tested in frame 8, even when its time or condition is
    // already met.
    s->frame = frameCount_;
    s->condition = std::move(cond);
    switch (kind) {
        case WaitKind::GameSeconds:
            s->target = gameClock_ + amount;
            break;
        case WaitKind::RealSeconds:
            s->target = realTime_ + amount;
            break;
        case WaitKind::FixedStep:
            // Here the field holds the fixed step count, which the fixed loop in Frame compares
            // with its own.
            s->frame = fixedSteps_;
            break;
        default:
            s->target = 0;
    }
}

void Engine::Resume(RoutineState& s) {
    s.wait = WaitKind::None;
    // While this is set, ResumeRoutines will not enter the body again and SweepRoutines will not
    // free it.
    s.executing = true;
    s.current.resume();
    s.executing = false;
}

void Engine::StopRoutine(const RoutineHandle& h) {
    if (auto s = h.state()) s->stopped = true;
    if (!inFrame_) SweepRoutines();
}

void Engine::StopRoutinesOf(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) s->stopped = true;
}

void Engine::SweepRoutines() {
    // Frames are destroyed only when not running; a routine that stopped itself is
    // collected at the next sweep.
    std::vector<std::shared_ptr<RoutineState>> dead;
    std::erase_if(routines_, [&](const std::shared_ptr<RoutineState>& s) {
        bool gone = (s->done || s->stopped || !s->ownerToken->alive) && !s->executing;
        if (gone) dead.push_back(s);
        return gone;
    });
    // Released after erase_if has finished, because destructors of a routine's locals can run here
    // and may reach routines_.
    dead.clear();
}

void Engine::ResumeRoutines(bool (*ready)(const RoutineState&, const Engine&)) {
    // The count is fixed first: routines started during this pass have already run to their first
    // wait and are not resumed again in it. The second bound covers a list that shrank.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        // A shared copy keeps the state alive if the body starts routines and the vector
        // reallocates.
        auto s = routines_[i];
        if (s->done || s->stopped || s->executing || s->wait == WaitKind::None) continue;
        if (!s->ownerToken->alive || !s->owner->owner_->activeInHierarchy()) {
            s->stopped = true;
            continue;
        }
        if (ready(*s, *this)) Resume(*s);
    }
    SweepRoutines();
}

// ---------------------------------------------------------------- loop

int Engine::AddFixedStepHook(std::function<void(double)> hook) {
    fixedHooks_.push_back({nextHook_, std::move(hook)});
    return nextHook_++;
}

void Engine::RemoveHook(int id) {
    std::erase_if(fixedHooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::SetTargetFrameRate(int fps) {
    // Zero or less falls back to 60, which keeps the division in RunFor valid.
    targetFps_ = fps > 0 ? fps : 60;
}

void Engine::ProcessStarts() {
    // Repeats until empty, since a Start may create components that need their own Start before
    // the coming pass.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& h : batch) {
            Component* c = h.get();
            // A component disabled since it was queued is dropped here; enabling it queues it
            // again.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::Broadcast(const std::function<void(Component&)>& fn) {
    // Components attached by fn are not reached. Those still waiting for Start are included,
    // unlike in RunList.
    size_t n = live_.size();
    for (size_t i = 0; i < n && i < live_.size(); ++i) {
        Component* c = live_[i].c;
        if (c && c->isActiveAndEnabled()) fn(*c);
    }
}

void Engine::Frame(double realSeconds) {
    if (quit_) return;
    realTime_ += realSeconds;
    // Real time has already moved, so a RealSeconds wait can be due in the first frame after a
    // pause.
    if (paused_) return;  // game time stands still in the background
    inFrame_ = true;
    ++frameCount_;
    // At timeScale 1, a stall of 2 seconds counts as a third of a second of game time, which
    // limits the fixed steps run to catch up.
    double dt = std::min(realSeconds, kMaxDelta) * timeScale;

    fixedAccumulator_ += dt;
    // With dt 0.05 and nothing left over, two steps run and 0.01 carries on to the next frame. The
    // small tolerance lets a sum rounded just below 0.02 count as a full step.
    while (fixedAccumulator_ >= kFixedStep - 1e-9) {
        fixedAccumulator_ -= kFixedStep;
        ++fixedSteps_;
        fixedTime_ += kFixedStep;
        ProcessStarts();
        RunList(updateLists_[0], [](Component* c) { c->FixedUpdate(); });
        for (size_t i = 0; i < fixedHooks_.size(); ++i) fixedHooks_[i].fn(kFixedStep);
        ResumeRoutines([](const RoutineState& s, const Engine& e) {
            return s.wait == WaitKind::FixedStep && s.frame < e.fixedSteps_;
        });
    }

    // Moved after the fixed steps, so during FixedUpdate the game clock and deltaTime still hold
    // the previous frame's values.
    gameClock_ += dt;
    sceneTime_ += dt;
    deltaTime_ = static_cast<float>(dt);

    ProcessStarts();
    RunList(updateLists_[1], [](Component* c) { c->Update(); });
    ResumeRoutines([](const RoutineState& s, const Engine& e) {
        if (s.frame >= e.frameCount_) return false;
        switch (s.wait) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::GameSeconds:
                return e.gameClock_ >= s.target;
            case WaitKind::RealSeconds:
                return e.realTime_ >= s.target;
            case WaitKind::Until:
                return !s.condition || s.condition();
            default:
                return false;
        }
    });
    RunList(updateLists_[2], [](Component* c) { c->LateUpdate(); });
    if (renderHook_) renderHook_();
    // There is no frame test here, so a wait noted during Update ends in this same frame. One
    // noted again in this pass waits for the next frame, as each entry is visited once.
    ResumeRoutines([](const RoutineState& s, const Engine&) { return s.wait == WaitKind::EndOfFrame; });

    for (auto& d : delayed_)
        if (d.obj && gameClock_ >= d.at) {
            // inFrame_ is set, so this only queues the object and no callback runs while delayed_
            // is walked.
            Destroy(d.obj.get());
            d.obj.reset();
        }
    std::erase_if(delayed_, [](const Delayed& d) { return !d.obj; });
    // Destruction comes before the load, so a LoadScene called from OnDestroy here is still
    // carried out this frame.
    ProcessDestroyQueue();
    ProcessSceneLoad();
    inFrame_ = false;
    if (quitPending_) Quit();
}

long long Engine::RunFor(double gameSeconds) {
    // Counted on the game clock, which a scene load does not reset.
    double end = gameClock_ + gameSeconds;
    long long frames = 0;
    double step = 1.0 / targetFps_;
    // At 60 frames per second and timeScale 1, one second takes 60 frames; the tolerance avoids an
    // extra one from rounding. It needs a positive timeScale to end by the clock.
    while (!quit_ && !paused_ && gameClock_ < end - 1e-9) {
        Frame(step);
        ++frames;
    }
    return frames;
}

// ---------------------------------------------------------------- app events

void Engine::SetPaused(bool p) {
    if (paused_ == p) return;
    if (p) {
        // Sent before the flag rises and, on resuming, after it falls, so paused() reads false in
        // both callbacks.
        Broadcast([](Component& c) { c.OnApplicationPause(true); });
        paused_ = true;
    } else {
        paused_ = false;
        Broadcast([](Component& c) { c.OnApplicationPause(false); });
    }
}

void Engine::SetFocus(bool focused) {
    Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::RequestQuit() {
    if (inFrame_)
        quitPending_ = true;
    else
        Quit();
}

void Engine::Quit() {
    if (quit_) return;
    quitPending_ = false;
    Broadcast([](Component& c) { c.OnApplicationQuit(); });
    // From here on Frame returns at once and RunFor ends its loop.
    quit_ = true;
}

}  // namespace cw

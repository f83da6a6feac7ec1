// What a frame costs for what exists but does not work: eggs that lie frozen in the pile
// while the nests keep laying, and components on inactive objects or disabled.
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr int kNests = 63;
constexpr int kEggs = 973;
constexpr int kFrozen = 927;
constexpr float kLayInterval = 2.f;   // seconds between a nest's eggs
constexpr float kFreezeAfter = 1.4f;  // seconds of falling and rolling before an egg freezes
constexpr int kEggLayer = 8;

// An egg as the game keeps one: it moves until it has landed, then freezes (out of the
// simulation, off the update list) until the pool lays it again.
class BenchEgg : public cw::Component {
public:
    cw::Rigidbody2D* body = nullptr;
    float age = 0;
    bool frozen = false;
    std::deque<BenchEgg*>* frozenQueue = nullptr;
    void Awake() override { body = GetComponent<cw::Rigidbody2D>(); }
    void Update() override {
        age += cw::Time::deltaTime();
        cw::Vec2 v = body->velocity();
        if (v.Length() > 8) body->SetVelocity(v * (8 / v.Length()));
        if (age >= kFreezeAfter) Freeze();
    }
    void Freeze() {
        frozen = true;
        body->SetSimulated(false);
        SetEnabled(false);
        frozenQueue->push_back(this);
    }
    void Lay(cw::Vec2 at) {
        frozen = false;
        age = 0;
        body->SetPosition(at);
        body->SetVelocity({0, 0});
        body->SetSimulated(true);
        SetEnabled(true);
    }
};

// Lays the oldest frozen egg again at each nest on its own schedule.
class Nests : public cw::Component {
public:
    std::deque<BenchEgg*>* frozenQueue = nullptr;
    std::vector<float> next;
    int laid = 0;
    void Awake() override {
        for (int i = 0; i < kNests; ++i)
            next.push_back(kLayInterval * static_cast<float>((i * 17) % kNests) / kNests);
    }
    void Update() override {
        float now = cw::Time::time();
        for (int i = 0; i < kNests; ++i) {
            if (now < next[i] || frozenQueue->empty()) continue;
            next[i] += kLayInterval;
            BenchEgg* egg = frozenQueue->front();
            frozenQueue->pop_front();
            egg->Lay({-3.f + 6.f * static_cast<float>(i % 9) / 8.f, 4.f + 0.5f * static_cast<float>(i / 9)});
            ++laid;
        }
    }
};

struct EggFarm {
    cw::Engine engine;
    std::deque<BenchEgg*> frozen;
    std::vector<BenchEgg*> eggs;
    Nests* nests = nullptr;

    EggFarm() {
        cw::Physics2D::IgnoreLayerCollision(kEggLayer, kEggLayer);
        cw::GameObject* floor = cw::CreateObject("Floor");
        floor->AddComponent<cw::EdgeCollider2D>()->SetPoints({{-4, 20}, {-4, 0}, {4, 0}, {4, 20}});
        cw::GameObject* pile = cw::CreateObject("Pile");
        for (int i = 0; i < kEggs; ++i) {
            cw::GameObject* o = cw::CreateObject("PhysEgg", pile);
            o->layer = kEggLayer;
            o->transform.localPosition = {-3.8f + 7.6f * static_cast<float>(i % 97) / 96.f,
                                          0.15f + 0.1f * (i / 97), 0};
            o->transform.localRotation = static_cast<float>((i * 37) % 360);
            auto* sprite = o->AddComponent<cw::SpriteRenderer>();
            sprite->sprite = "egg";
            sprite->sortingLayerName = "Eggs";
            sprite->size = {0.2f, 0.26f};
            o->AddComponent<cw::Rigidbody2D>();
            o->AddComponent<cw::CapsuleCollider2D>()->SetSize({0.2f, 0.26f});
            auto* egg = o->AddComponent<BenchEgg>();
            egg->frozenQueue = &frozen;
            eggs.push_back(egg);
        }
        engine.Frame(1.0 / 60);
        // The pile: all but the ones in the air lie frozen.
        for (int i = 0; i < kEggs; ++i) eggs[i]->Freeze();
        nests = cw::CreateObject("Nests")->AddComponent<Nests>();
        nests->frozenQueue = &frozen;
        for (int i = 0; i < 240; ++i) engine.Frame(1.0 / 60);
    }
};

}  // namespace

static void BM_EggsOnlyFrame973Laid927Frozen(benchmark::State& state) {
    EggFarm farm;
    for (auto _ : state) farm.engine.Frame(1.0 / 60);
    int frozen = 0;
    for (auto* e : farm.eggs) frozen += e->frozen ? 1 : 0;
    state.counters["eggs"] = kEggs;
    state.counters["frozen"] = frozen;
    state.counters["awake"] = cw::PhysicsWorld::Current().awakeBodyCount();
    state.counters["laid/s"] = benchmark::Counter(farm.nests->laid / farm.engine.sceneTime());
}
BENCHMARK(BM_EggsOnlyFrame973Laid927Frozen)->Unit(benchmark::kMicrosecond);

namespace {

class Spinner : public cw::Component {
public:
    float angle = 0;
    void Update() override {
        angle += 90 * cw::Time::deltaTime();
        gameObject().transform.localRotation = angle;
    }
};
class Follower : public cw::Component {
public:
    void LateUpdate() override { gameObject().transform.localPosition.x += 0.001f; }
};
class Ticker : public cw::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};
// Does nothing per frame, as most of the farm's components.
class Marker : public cw::Component {
public:
    int value = 0;
};

}  // namespace

// 300 working components (update, late update, fixed update) and 700 that only sit there;
// with the argument, 10,000 more that are inactive: half under a deactivated parent, half
// disabled on active objects. The second should cost what the first does.
static void BM_FrameWithInactiveComponents(benchmark::State& state) {
    cw::Engine engine;
    for (int i = 0; i < 100; ++i) {
        cw::GameObject* o = cw::CreateObject("Worker");
        o->AddComponent<Spinner>();
        o->AddComponent<Follower>();
        o->AddComponent<Ticker>();
        for (int k = 0; k < 7; ++k) o->AddComponent<Marker>();
    }
    const int inactive = static_cast<int>(state.range(0));
    cw::GameObject* hidden = cw::CreateObject("Hidden");
    hidden->SetActive(false);
    for (int i = 0; i < inactive / 2; i += 5) {
        cw::GameObject* o = cw::CreateObject("Sleeper", hidden);
        o->AddComponent<Spinner>();
        o->AddComponent<Follower>();
        o->AddComponent<Ticker>();
        o->AddComponent<Marker>();
        o->AddComponent<Marker>();
    }
    for (int i = inactive / 2; i < inactive; i += 5) {
        cw::GameObject* o = cw::CreateObject("Idle");
        o->AddComponent<Spinner>()->SetEnabled(false);
        o->AddComponent<Follower>()->SetEnabled(false);
        o->AddComponent<Ticker>()->SetEnabled(false);
        o->AddComponent<Marker>()->SetEnabled(false);
        o->AddComponent<Marker>()->SetEnabled(false);
    }
    engine.Frame(1.0 / 60);
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["inactive"] = inactive;
}
BENCHMARK(BM_FrameWithInactiveComponents)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One fixed step of the egg physics with 990 eggs (the most a room's pile reaches before
// it is sold): resting in a pile on a walled floor, and falling.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace {

constexpr int kEggs = 990;

cw::GameObject* Egg(float x, float y, int layer = 0) {
    cw::GameObject* egg = cw::CreateObject("PhysEgg");
    egg->layer = layer;
    egg->transform.localPosition = {x, y, 0};
    egg->AddComponent<cw::Rigidbody2D>();
    egg->AddComponent<cw::CapsuleCollider2D>()->SetSize({0.2f, 0.26f});
    return egg;
}

void Floor(float halfWidth, float wallHeight) {
    cw::GameObject* holder = cw::CreateObject("FloorCollider");
    cw::GameObject* edge = cw::CreateObject("Floor", holder);
    edge->AddComponent<cw::EdgeCollider2D>()->SetPoints(
        {{-halfWidth, wallHeight}, {-halfWidth, 0}, {halfWidth, 0}, {halfWidth, wallHeight}});
}

void Report(benchmark::State& state) {
    auto& world = cw::PhysicsWorld::Current();
    state.counters["awake"] = world.awakeBodyCount();
    state.counters["touching"] = world.touchingPairCount();
}

}  // namespace

// Every egg collides with every other: a pile 47 eggs high that keeps shifting, so no
// body sleeps. The heaviest case.
static void BM_PhysicsStep990EggsInAPile(benchmark::State& state) {
    cw::Engine engine;
    Floor(2.5f, 20);
    for (int i = 0; i < kEggs; ++i) Egg(-2.3f + 0.23f * (i % 21), 0.2f + 0.28f * (i / 21));
    for (int i = 0; i < 750; ++i) engine.Frame(cw::Engine::kFixedStep);
    for (auto _ : state) engine.Frame(cw::Engine::kFixedStep);
    Report(state);
}
BENCHMARK(BM_PhysicsStep990EggsInAPile)->Unit(benchmark::kMicrosecond);

// As the game keeps a crowded room: the eggs collide with the floor but not with each
// other, and lie asleep on it.
static void BM_PhysicsStep990EggsOnTheFloorWithoutEggContacts(benchmark::State& state) {
    cw::Engine engine;
    cw::Physics2D::IgnoreLayerCollision(8, 8);
    Floor(2.5f, 20);
    for (int i = 0; i < kEggs; ++i) Egg(-2.3f + 4.6f * (i % 97) / 96.f, 0.2f + 0.1f * (i / 97), 8);
    for (int i = 0; i < 250; ++i) engine.Frame(cw::Engine::kFixedStep);
    for (auto _ : state) engine.Frame(cw::Engine::kFixedStep);
    Report(state);
}
BENCHMARK(BM_PhysicsStep990EggsOnTheFloorWithoutEggContacts)->Unit(benchmark::kMicrosecond);

// Spread out in the air, falling freely; put back up (untimed) every 40 steps so the
// speeds stay those of eggs dropping from the nests.
static void BM_PhysicsStep990FallingEggs(benchmark::State& state) {
    cw::Engine engine;
    std::vector<cw::GameObject*> eggs;
    for (int i = 0; i < kEggs; ++i) eggs.push_back(Egg(-15.f + 0.5f * (i % 60), 0.5f * (i / 60)));
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 40 == 0) {
            state.PauseTiming();
            for (int i = 0; i < kEggs; ++i) {
                eggs[i]->transform.localPosition = {-15.f + 0.5f * (i % 60), 0.5f * (i / 60), 0};
                eggs[i]->GetComponent<cw::Rigidbody2D>()->SetVelocity({0, 0});
            }
            state.ResumeTiming();
        }
        engine.Frame(cw::Engine::kFixedStep);
    }
    Report(state);
}
BENCHMARK(BM_PhysicsStep990FallingEggs)->Unit(benchmark::kMicrosecond);

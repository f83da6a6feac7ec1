/*
 * Runs a particle emitter on the CPU. Update feeds the frame time to Simulate, which ages and
 * moves the living particles, removes the expired ones and then emits new ones from bursts and a
 * steady rate. Play and Stop only switch emission and reset its counters, so living particles
 * carry on unless Stop is told to clear them. Enabling and disabling also joins and leaves the
 * render list.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/render_list.h"

namespace cw {

// Keys must be in ascending order of time; outside them the end colours hold. With keys at 0.2 and
// 0.6, t = 0.3 blends a quarter of the way.
Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            float f = span > 0 ? (t - keys[i - 1].first) / span : 1;
            return Mathf::LerpColor(keys[i - 1].second, keys[i].second, f);
        }
    return keys.back().second;
}

void ParticleSystem::Awake() {
    static uint64_t counter = 0x9e3779b97f4a7c15ull;
    // Each system gets its own seed, so effects started together differ, yet the same order of
    // Awake calls repeats the same seeds.
    counter += 0x632be59bd9b4e019ull;
    random_.Seed(counter);
}

void ParticleSystem::OnEnable() {
    // everPlayed_ keeps a re-enabled system from starting over.
    if (main.playOnAwake && !everPlayed_) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    everPlayed_ = true;
    time_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.worldSpace) return p.position;
    // Local particles follow the object's position only; its rotation and scale are not applied.
    return gameObject().position() + p.position;
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped, not queued.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Particle p;
    float dirDeg = 90;
    Vec2 offset{0, 0};
    switch (shape.kind) {
        case ShapeModule::Kind::Point:
            dirDeg = random_.Range(0.f, 360.f);
            break;
        case ShapeModule::Kind::Circle: {
            dirDeg = random_.Range(0.f, 360.f);
            // The square root spreads particles evenly over the disc: a draw of 0.25 gives half
            // the radius, which encloses a quarter of the area. The offset shares the angle of the
            // velocity, so they fly outwards.
            float r = shape.radius * std::sqrt(random_.Value());
            float a = dirDeg * Mathf::PI / 180;
            offset = {std::cos(a) * r, std::sin(a) * r};
            break;
        }
        case ShapeModule::Kind::Cone: {
            dirDeg = shape.direction + random_.Range(-shape.angle, shape.angle);
            float across = random_.Range(-shape.radius, shape.radius);
            // Start points lie on a line through the centre, at right angles to the cone's
            // direction.
            float perp = (shape.direction + 90) * Mathf::PI / 180;
            offset = {std::cos(perp) * across, std::sin(perp) * across};
            break;
        }
    }
    float a = dirDeg * Mathf::PI / 180;
    float speed = main.startSpeed.Sample(random_);
    p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
    Vec3 base = main.worldSpace ? gameObject().position() : Vec3{};
    p.position = base + Vec3{offset.x, offset.y, 0};
    // The floor keeps the age / lifetime division in Simulate away from zero.
    p.lifetime = std::max(0.01f, main.startLifetime.Sample(random_));
    p.startSize = main.startSize.Sample(random_);
    p.size = p.startSize * sizeOverLifetime.min;
    p.rotation = main.startRotation.Sample(random_);
    p.angularVelocity = main.angularVelocity.Sample(random_);
    p.startColor = main.startColor;
    Color k = colorOverLifetime.Evaluate(0);
    p.color = {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what is alive.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= main.gravity * dt;
        // Clamped so that a long step stops a particle instead of reversing it: drag 5 over 0.3 s
        // would give a factor of -0.5.
        if (main.drag > 0) p.velocity = p.velocity * std::max(0.f, 1 - main.drag * dt);
        p.position += Vec3{p.velocity.x * dt, p.velocity.y * dt, 0};
        p.rotation += p.angularVelocity * dt;
        float t = Mathf::Clamp01(p.age / p.lifetime);
        Color k = colorOverLifetime.Evaluate(t);
        p.color = {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
        p.size = p.startSize * Mathf::LerpUnclamped(sizeOverLifetime.min, sizeOverLifetime.max, t);
    }
    // Expired particles go before emission, which frees room under maxParticles. New ones are
    // added afterwards and so keep age 0 until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_) {
        float from = time_;
        time_ += dt;
        // Bursts whose time falls in this step.
        while (nextBurst_ < emission.bursts.size() && emission.bursts[nextBurst_].time <= time_) {
            if (emission.bursts[nextBurst_].time >= from || from == 0)
                Emit(emission.bursts[nextBurst_].count);
            ++nextBurst_;
        }
        // Only the part of the step inside the duration emits: with duration 1, a step from 0.9 to
        // 1.1 counts 0.1 s. A looping system counts the whole step.
        float emitTime = std::min(time_, main.duration) - std::min(from, main.duration);
        if (main.loop) emitTime = dt;
        emitDebt_ += emission.rateOverTime * std::max(0.f, emitTime);
        // Whole particles are emitted and the fraction carried over, so low rates survive short
        // steps. At 10 per second and 0.016 s steps the debt reaches 1.12 on the seventh step,
        // which emits one and keeps 0.12.
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        Emit(n);
        if (time_ >= main.duration) {
            if (main.loop) {
                // fmod copes with a step longer than several loops (time 5 with duration 2 gives
                // 1), and the floor avoids a division by zero duration.
                time_ = std::fmod(time_, std::max(main.duration, 1e-3f));
                nextBurst_ = 0;
                while (nextBurst_ < emission.bursts.size() && emission.bursts[nextBurst_].time < time_)
                    ++nextBurst_;
            } else {
                playing_ = false;
            }
        }
    }
    // everPlayed_ spares a system that has not started yet, and the last test avoids asking for
    // destruction twice.
    if (!isPlaying() && everPlayed_ && main.destroyWhenDone && !gameObject().isBeingDestroyed())
        cw::Destroy(gameObjectPtr());
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::EngineEnabled() {
    if (auto* list = RenderList::Current()) list->Join(this);
}

void ParticleSystem::EngineDisabled() {
    // The engine may already be gone when components are disabled, so it is checked before its
    // services are looked up.
    if (!Engine::HasCurrent()) return;
    if (auto* list = Engine::Current().FindService<RenderList>()) list->Leave(this);
}

}  // namespace cw

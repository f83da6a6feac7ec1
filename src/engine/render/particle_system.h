#pragma once
// ParticleSystem: emits, moves and fades small sprites (feathers, smoke, sparkles). The
// simulation runs in the engine on game time; the front end only draws the particles.
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/random.h"

namespace cw {

// A value drawn uniformly between min and max (both included).
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float a, float b) : min(a), max(b) {}
    float Sample(Random& r) const { return min == max ? min : r.Range(min, max); }
};

// Colour keys over 0..1 of a particle's life, blended linearly; empty: white.
struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;
    ColorGradient() = default;
    ColorGradient(Color a, Color b) : keys{{0.f, a}, {1.f, b}} {}
    Color Evaluate(float t) const;
};

struct Particle {
    Vec3 position;  // world units (local to the system when not in world space)
    Vec2 velocity;
    float rotation = 0, angularVelocity = 0;  // degrees, degrees per second
    float startSize = 1, size = 1;
    Color startColor, color;
    float age = 0, lifetime = 1;
};

class ParticleSystem : public Component {
public:
    CW_COMPONENT_KIND(ParticleSystem, kKindParticleSystem);
    struct MainModule {
        float duration = 1;  // seconds of one emission cycle
        bool loop = true;
        bool playOnAwake = true;
        MinMax startLifetime{1};
        MinMax startSpeed{1};
        MinMax startSize{0.2f};
        MinMax startRotation{0};
        MinMax angularVelocity{0};
        Color startColor = Color::White();
        float gravity = 0;  // world units per second squared, pulling down
        float drag = 0;     // fraction of speed lost per second
        int maxParticles = 200;
        bool worldSpace = true;        // particles stay where they were emitted when the system moves
        bool destroyWhenDone = false;  // destroy the object once a non-looping run has ended
    } main;

    struct Burst {
        float time = 0;
        int count = 1;
    };
    struct EmissionModule {
        float rateOverTime = 10;  // particles per second
        std::vector<Burst> bursts;
    } emission;

    struct ShapeModule {
        enum class Kind { Point, Circle, Cone };
        Kind kind = Kind::Cone;
        float radius = 0;      // spawn area (Circle and Cone)
        float angle = 25;      // Cone: half opening in degrees
        float direction = 90;  // Cone: degrees, 90 = up
    } shape;

    ColorGradient colorOverLifetime;  // multiplies the start colour
    MinMax sizeOverLifetime{1, 1};    // size multiplier at birth (min) and death (max)

    std::string sprite = "particle_dot";
    std::string sortingLayerName = "Effects";
    int sortingOrder = 0;

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Advances the simulation by dt seconds (Update does this with the frame's game time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }
    // World position of a particle.
    Vec3 WorldPosition(const Particle& p) const;
    // Seeds this system's own random source (it never draws from the game's).
    void Seed(uint64_t seed) { random_.Seed(seed); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

protected:
    void EngineEnabled() override;
    void EngineDisabled() override;

private:
    void EmitOne();
    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool everPlayed_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace cw

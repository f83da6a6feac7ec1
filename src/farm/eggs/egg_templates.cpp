/*
 * Builds the egg, roast and sale-effect objects in code and lays the floor they fall on. One
 * shared builder gives eggs and roasts the same set of components and hands the pieces to
 * PhysEggBehaviour, which switches the effects on and off later. Each template is a function-local
 * static made on first use, so references and pointers to it stay valid until the program ends.
 * The floor is described twice, as colliders for moving eggs and in PileSurface for frozen ones,
 * and the two have to agree.
 */
#include "farm/eggs/egg_templates.h"

#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "farm/chick/colored_sprite_behaviour.h"
#include "farm/eggs/phys_egg_behaviour.h"
#include "farm/eggs/pile_surface.h"

namespace cw {

namespace {

// Makes one shimmer emitter as an inactive child, so it emits nothing until CheckShimmeringStatus
// turns it on. At the highest rate used here, 6 a second, with lifetimes up to 0.9 s, about five
// stars are alive at once, well under the cap of 12.
GameObject* Sparkles(GameObject& root, const char* name, Color color, float rate) {
    GameObject* o = CreateObject(name, &root);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->sprite = "particle_star";
    ps->sortingLayerName = "Effects";
    ps->emission.rateOverTime = rate;
    ps->main.startLifetime = {0.5f, 0.9f};
    ps->main.startSpeed = {0.1f, 0.3f};
    ps->main.startSize = {0.12f, 0.22f};
    ps->main.startColor = color;
    ps->main.maxParticles = 12;
    ps->shape.angle = 180;
    ps->colorOverLifetime = ColorGradient({1, 1, 1, 1}, {1, 1, 1, 0});
    o->SetActive(false);
    return o;
}

void BuildEggLike(GameObject& root, bool roast) {
    root.tag = roast ? "PhysRoast" : "PhysicalEgg";
    auto* r = root.AddComponent<SpriteRenderer>();
    r->sprite = roast ? "roast" : "egg";
    r->size = roast ? Vec2{0.8f, 0.8f} : Vec2{0.5f, 0.5f};
    // Under the chickens: a laid egg drops from behind its chicken, and the heap grows
    // behind the lowest row instead of over its faces.
    r->sortingLayerName = "Default";
    r->sortingOrder = 1;
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetMass(roast ? 1.5f : 1.f);
    body->SetAngularDrag(0.5f);
    auto* col = root.AddComponent<CapsuleCollider2D>();
    col->SetSize(roast ? Vec2{0.7f, 0.45f} : Vec2{0.36f, 0.46f});
    if (roast) col->SetDirection(CapsuleDirection2D::Horizontal);
    col->SetMaterial({0.6f, 0.3f});
    auto* tint = root.AddComponent<ColoredSpriteBehaviour>();
    tint->coloredSprites.emplace_back(r);
    // Added after the body, renderer and tint, so that its Awake can find them and remembers the
    // angular drag of 0.5 set above.
    auto* egg = root.AddComponent<PhysEggBehaviour>();
    egg->isRoast = roast;
    egg->spriteRenderer = r;
    egg->body = body;
    egg->coloredSpriteBehaviour = tint;
    egg->eggSprite = roast ? "roast" : "egg";
    egg->omeletteSprite = "omelette_white";
    // An egg has no golden roast picture; TurnToGoldenRoast checks for the empty name and then
    // leaves the sprite alone.
    egg->goldenRoast = roast ? "roast_golden" : "";
    egg->collectEffectPrefab = EggTemplates::CollectEffect();
    egg->shimmeringParticlesMetal = Sparkles(root, "ShimmerMetal", {0.85f, 0.9f, 1, 1}, 3);
    egg->shimmeringParticlesGem = Sparkles(root, "ShimmerGem", {0.6f, 1, 0.85f, 1}, 4);
    egg->shimmeringParticlesSuperior = Sparkles(root, "ShimmerSuperior", {1, 0.9f, 0.3f, 1}, 6);
    GameObject* om = CreateObject("OmeletteEffect", &root);
    auto* ps = om->AddComponent<ParticleSystem>();
    ps->sprite = "particle_smoke";
    ps->sortingLayerName = "Effects";
    ps->emission.rateOverTime = 10;
    ps->main.startLifetime = {0.4f, 0.7f};
    ps->main.startSpeed = {0.3f, 0.6f};
    ps->main.startSize = {0.2f, 0.3f};
    ps->main.startColor = {1, 1, 0.9f, 0.8f};
    om->SetActive(false);
    egg->omeletteParticleObject = om;
}

}  // namespace

const Template& EggTemplates::PhysEgg() {
    static const Template t{"PhysEgg", [](GameObject& root) { BuildEggLike(root, false); }};
    return t;
}

const Template& EggTemplates::Roast() {
    static const Template t{"Roast", [](GameObject& root) { BuildEggLike(root, true); }};
    return t;
}

const Template& EggTemplates::CollectEffect() {
    static const Template t{"EggCollectEffect", [](GameObject& root) {
                                auto* ps = root.AddComponent<ParticleSystem>();
                                ps->sprite = "particle_star";
                                ps->sortingLayerName = "Effects";
                                // With no steady emission the stars come from the burst alone, and
                                // without looping the effect runs out and can remove itself.
                                ps->emission.rateOverTime = 0;
                                ps->emission.bursts.push_back({0, 6});
                                ps->main.loop = false;
                                ps->main.duration = 0.6f;
                                ps->main.startLifetime = {0.3f, 0.6f};
                                ps->main.startSpeed = {1.f, 2.f};
                                ps->main.startSize = {0.15f, 0.25f};
                                ps->main.startColor = {1, 0.85f, 0.2f, 1};
                                ps->main.destroyWhenDone = true;
                                ps->shape.angle = 180;
                                ps->colorOverLifetime = ColorGradient({1, 1, 1, 1}, {1, 1, 1, 0});
                            }};
    return t;
}

// The match is exact and case-sensitive. The sale effect can't be found by name, and an unknown
// name gives null, which the caller has to check.
const Template* EggTemplates::Find(const std::string& name) {
    if (name == "PhysEgg") return &PhysEgg();
    if (name == "Roast") return &Roast();
    return nullptr;
}

// The ground must be a child of FloorCollider, because OnCollisionEnter2D recognises a landing by
// the parent's name; the walls hang under WallCollider and so don't count. A width of 10 gives
// ground from x = -5 to 5 with a wall at each end. The returned object holds the ground only, not
// the walls.
GameObject* EggTemplates::BuildFloor(float y, float width, float wallHeight, GameObject* parent) {
    GameObject* floor = CreateObject("FloorCollider", parent);
    GameObject* ground = CreateObject("Ground", floor);
    ground->transform.localPosition = {0, y, 0};
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-width / 2, 0}, {width / 2, 0}});
    edge->SetMaterial({0.8f, 0.2f});
    GameObject* walls = CreateObject("WallCollider", parent);
    for (float side : {-1.f, 1.f}) {
        GameObject* w = CreateObject(side < 0 ? "LeftWall" : "RightWall", walls);
        w->transform.localPosition = {side * width / 2, y, 0};
        auto* e = w->AddComponent<EdgeCollider2D>();
        e->SetPoints({{0, 0}, {0, wallHeight}});
    }
    // Frozen eggs leave the simulation, so PileSurface needs the same height and ends as the
    // ground edge.
    PileSurface::SetFloor(y, -width / 2, width / 2);
    return floor;
}

}  // namespace cw

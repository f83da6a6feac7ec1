/*
 * Assembles the farm part of the play scene from code-built objects and templates. Installing
 * registers the view templates and a named builder; when that builder runs, it creates the camera,
 * background, floor, egg pool and interface root in the current scene. Two small components react
 * to events: one swaps the room picture, the other opens the play view when a session starts. The
 * chicken figure is a template whose build function wires the egg, the hatched chicken, their
 * tints and their particle templates into one component.
 */
#include "farm/play_view/farm_scene.h"

#include "core/game/game_events.h"
#include "core/game/play_scene_builders.h"
#include "engine/anim/animator.h"
#include "engine/events.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "farm/chick/chicken_look.h"
#include "farm/chick/colored_sprite_behaviour.h"
#include "farm/chick/item_sprite_behaviour.h"
#include "farm/eggs/egg_layers.h"
#include "farm/eggs/egg_pool.h"
#include "farm/eggs/egg_templates.h"
#include "farm/eggs/phys_egg_behaviour.h"
#include "farm/nest/farm_floor_setup.h"
#include "farm/offline/offline_earnings.h"
#include "farm/offline/offline_earnings_dialog.h"
#include "farm/play_view/play_view.h"
#include "farm/slots/farm_services.h"
#include "progression/reward/collect_reward_dialog.h"
#include "ui/hud/save_failure_banner.h"
#include "ui/hud/top_menu.h"
#include "ui/views/exit_game_dialog.h"
#include "ui/views/view_manager.h"

namespace cw {

namespace {

// The room picture behind the nests, following the room on screen.
class RoomBackground : public Component {
public:
    Handle<SpriteRenderer> renderer;
    // An index outside 0 to 6 falls back to the first picture, so both -1 and 7 show "bg_barn_1"
    // and the array is never read out of bounds.
    void Show(int roomIndex) {
        static const char* pictures[7] = {"bg_barn_1",    "bg_kitchen_1", "bg_lab_1", "bg_barn_2",
                                          "bg_kitchen_2", "bg_lab_2",     "bg_barn_3"};
        if (SpriteRenderer* r = renderer.get())
            r->sprite = pictures[roomIndex >= 0 && roomIndex < 7 ? roomIndex : 0];
    }
    void Awake() override {
        // The callback captures this, so the subscription is kept in a member and shares the
        // component's lifetime.
        shown_ = Subscribe<RoomBackgroundShown>([this](const RoomBackgroundShown& e) { Show(e.roomIndex); });
    }

private:
    Subscription shown_;
};

// Brings the play view on screen when the session starts.
class PlayViewOpener : public Component {
public:
    void Awake() override {
        starting_ = Subscribe<SessionStarting>([](const SessionStarting&) { PlayView::ShowPlayView(); });
    }

private:
    Subscription starting_;
};

// Adds one sprite to the "Foreground" layer. Within that layer the order decides what covers what:
// body 0, face 1, particles 3.
SpriteRenderer* Part(GameObject* o, const char* sprite, Vec2 size, int order) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->sortingLayerName = "Foreground";
    r->sortingOrder = order;
    return r;
}

// The "z"s rising from a sleeping chicken, made when it first falls asleep.
const Template& SleepParticles() {
    // The function-local static is built on the first call and the same object is returned
    // afterwards, so the reference stays valid. The lambda holds the recipe and works on the root
    // it is handed.
    static const Template t{"SleepParticles", [](GameObject& root) {
                                root.transform.localPosition = {0.55f, 0.55f, 0};
                                auto* ps = root.AddComponent<ParticleSystem>();
                                ps->sprite = "particle_z";
                                ps->sortingLayerName = "Foreground";
                                ps->sortingOrder = 3;
                                // At 1.3 per second and a life of at most 2 seconds about 2.6
                                // particles are alive at once, well under the limit of 6.
                                ps->emission.rateOverTime = 1.3f;
                                ps->main.startLifetime = {1.6f, 2.0f};
                                ps->main.startSpeed = {0.45f, 0.65f};
                                ps->main.startSize = {0.3f, 0.45f};
                                ps->main.maxParticles = 6;
                                ps->shape.angle = 15;
                                ps->shape.direction = 70;
                                // Each "z" fades from opaque to invisible while it grows from 0.6
                                // to 1.4 times its size, so it does not vanish abruptly at the end
                                // of its life.
                                ps->colorOverLifetime = ColorGradient({1, 1, 1, 1}, {1, 1, 1, 0});
                                ps->sizeOverLifetime = {0.6f, 1.4f};
                            }};
    return t;
}

// Grey smoke over a stressed chicken.
const Template& SmokeParticles() {
    static const Template t{"SmokeParticles", [](GameObject& root) {
                                root.transform.localPosition = {0.15f, 0.8f, 0};
                                auto* ps = root.AddComponent<ParticleSystem>();
                                ps->sprite = "particle_smoke";
                                ps->sortingLayerName = "Foreground";
                                ps->sortingOrder = 3;
                                // Denser than the sleep effect: 5 per second living up to 1.4
                                // seconds gives about 7 at once, below the limit of 12.
                                ps->emission.rateOverTime = 5;
                                ps->main.startLifetime = {1.0f, 1.4f};
                                ps->main.startSpeed = {0.6f, 1.0f};
                                ps->main.startSize = {0.35f, 0.5f};
                                // The grey comes from this start colour; the gradient below stays
                                // white and changes only the alpha.
                                ps->main.startColor = {0.55f, 0.55f, 0.55f, 0.8f};
                                ps->main.maxParticles = 12;
                                ps->shape.angle = 30;
                                ps->colorOverLifetime = ColorGradient({1, 1, 1, 1}, {1, 1, 1, 0});
                                ps->sizeOverLifetime = {0.7f, 1.8f};
                            }};
    return t;
}

}  // namespace

// The chicken figure in a nest: the egg it starts as and the hatched chicken.
const Template& FarmScene::ChickenFigure() {
    static const Template t{"Chicken", [](GameObject& root) {
                                // Added first because the steps below store the parts they create
                                // in its fields.
                                auto* isb = root.AddComponent<ItemSpriteBehaviour>();
                                GameObject* egg = CreateObject("Egg", &root);
                                egg->transform.localPosition = {0, -0.15f, 0};
                                isb->eggAnim = egg->AddComponent<Animator>();
                                auto* eggPic = Part(egg, "chicken_egg", {1.3f, 1.3f}, 0);
                                auto* eggTint = egg->AddComponent<ColoredSpriteBehaviour>();
                                // The tint component recolours only the sprites listed here, so a
                                // new egg part that should take the egg's colour has to be added
                                // to the list.
                                eggTint->coloredSprites.emplace_back(eggPic);
                                GameObject* chick = CreateObject("Chick", &root);
                                auto* anim = chick->AddComponent<Animator>();
                                // Made inside the build function, so a figure gets its own
                                // controller instead of sharing one with other chickens.
                                auto ctl = std::make_shared<AnimatorController>();
                                // Parameters are looked up by name, so these strings must match
                                // the ones used by the code that drives the animator.
                                for (const char* p : {"Tap", "Sleep", "WakeUp"})
                                    ctl->AddParameter(p, AnimatorParameter::Type::Trigger);
                                ctl->AddParameter("TapIndex", AnimatorParameter::Type::Int);
                                ctl->AddParameter("Touched", AnimatorParameter::Type::Bool);
                                ctl->AddParameter("Fly", AnimatorParameter::Type::Bool);
                                ctl->AddParameter("StressLevel", AnimatorParameter::Type::Float);
                                ctl->AddParameter("hatchState", AnimatorParameter::Type::Float);
                                ctl->AddState(0, "chick-idle");
                                ctl->AddState(1, "awake");
                                // Layer 1 starts with no weight, so its "awake" state does not
                                // affect the pose until something raises the weight.
                                ctl->Layer(1).defaultWeight = 0;
                                anim->SetController(ctl);
                                isb->chickAnim = anim;
                                // The body and face sit on their own object, which the look squashes and
                                // wobbles.
                                GameObject* figure = CreateObject("Figure", chick);
                                auto* body = Part(figure, "chicken_idle", {2.2f, 2.2f}, 0);
                                // Same size as the body and one order higher, so the two pictures
                                // line up and the face lies on top.
                                auto* face = Part(figure, "chicken_idle_face", {2.2f, 2.2f}, 1);
                                auto* tint = chick->AddComponent<ColoredSpriteBehaviour>();
                                // Only the body is tinted; the face is left out and keeps its own
                                // colours.
                                tint->coloredSprites.emplace_back(body);
                                isb->chickSpriteRenderer = body;
                                isb->sleepParticlePrefab = SleepParticles();
                                isb->smokeParticlePrefab = SmokeParticles();
                                auto* look = chick->AddComponent<ChickenLook>();
                                // The look needs both the chicken component and the drawn parts,
                                // so it is wired last, when all of them exist.
                                look->chicken = isb;
                                look->body = body;
                                look->face = face;
                                look->figure = figure;
                            }};
    return t;
}

// These values are static and outlive a scene, so loading a new scene does not clear them; they
// have to be reset by hand.
void FarmScene::ResetClassValues() {
    PlayViewFlags::Reset();
    PhysEggBehaviour::ResetClassValues();
    OfflineEarnings::ResetClassValues();
    CollectRewardDialog::ResetClassValues();
    TopMenu::moneyLabelUpdatePaused = false;
}

void FarmScene::Build() {
    EggLayers::Ensure();
    GameObject* cam = CreateObject("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    // Half the height is 8, so the view is 16 units tall, which matches the 9 by 16 background
    // below.
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = {0.79f, 0.33f, 0.23f, 1};

    GameObject* bg = CreateObject("RoomBackground");
    auto* r = bg->AddComponent<SpriteRenderer>();
    r->sprite = "bg_barn_1";
    r->size = {9, 16};
    // With the aspect ratio released, the picture is stretched to exactly 9 by 16 whatever its own
    // proportions are.
    r->preserveAspect = false;
    r->sortingLayerName = "Background";
    // "bg_barn_1" stays on screen until the first RoomBackgroundShown event arrives.
    bg->AddComponent<RoomBackground>()->renderer = r;

    EggTemplates::BuildFloor(kFloorY, 9, 12);
    EggPool::Create(kEggPoolPreload);
    OfflineEarningsWatcher::Create();
    CreateObject("PlayViewOpener")->AddComponent<PlayViewOpener>();

    GameObject* ui = nullptr;
    // A view manager that already exists is reused together with its canvas, so there is never a
    // second interface root beside it.
    if (ViewManager* existing = ViewManager::Instance()) {
        ui = existing->gameObjectPtr();
    } else {
        ui = CreateObject("ViewManager");
        auto* canvas = ui->AddComponent<Canvas>();
        // 540 by 960 has the same 9:16 shape as the world view, so one world unit corresponds to
        // 60 interface units. The match value of 0.5 weighs width and height equally on other
        // screen shapes.
        canvas->referenceResolution = {540, 960};
        canvas->matchWidthOrHeight = 0.5f;
        EnsureRect(*ui);
        ui->AddComponent<ViewManager>();
    }
    EventSystem::Ensure();
    // The menu and the banner are both created under the interface root, so the root must be
    // settled before this point.
    TopMenu::Create(ui);
    SaveFailureBanner::Create(ui);
}

const Template* FindFarmTemplate(const std::string& name) {
    // Egg templates are searched first and win over the chicken; an unknown name gives null.
    if (const Template* t = EggTemplates::Find(name)) return t;
    return name == "Chicken" ? &FarmScene::ChickenFigure() : nullptr;
}

// Nothing is built here: the builder is only stored. The dialog templates are registered up front
// so that they are known before a view is opened.
void FarmScene::Install() {
    InstallFarmFloor();
    PlayView::RegisterTemplate();
    CollectRewardDialog::RegisterTemplate();
    OfflineEarningsDialog::RegisterTemplate();
    ExitGameDialog::RegisterTemplate();
    AddPlaySceneBuilder("farm", [] { Build(); });
}

}  // namespace cw

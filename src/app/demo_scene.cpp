/*
 * Builds a sample farm scene entirely in code: a barn with nine chickens on nests, particle
 * effects, a pile of food, music, and a canvas with counters and a shop dialog. RegisterDemoScene
 * hands the builder to the engine under the name "Demo", and BuildDemoScene then creates the
 * objects from small constant tables through the Add and Place helpers. After that, two kinds of
 * component change things frame by frame: one bobs the chickens, the other counts up the coin
 * label. The buttons and the back key work through listeners that share a handle to the dialog and
 * one audio source for interface sounds.
 */
#include "app/demo_scene.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"

namespace cw {
namespace {

// Gentle idle bob, each chicken a little out of step with the others.
class DemoBob : public Component {
public:
    float phase = 0, speed = 1;
    // Start replaces this with the object's own scale, so the bob multiplies that size instead of
    // overwriting it.
    Vec3 base{1, 1, 1};
    void Start() override { base = gameObject().transform.localScale; }
    void Update() override {
        // With the values BuildDemoScene gives chicken 3 (speed 0.97, phase 5.1), t is 2.134 times
        // the time plus 5.1.
        float t = Time::time() * speed * 2.2f + phase;
        // Width and height move against each other, like a soft body: at sin(t) = 1 the chicken is
        // 1.03 times as wide and 0.96 times as high. Working from base each frame keeps rounding
        // errors from adding up.
        gameObject().transform.localScale = {base.x * (1 + 0.03f * std::sin(t)),
                                             base.y * (1 - 0.04f * std::sin(t)), 1};
    }
};

// Counts the label up towards a growing balance. The game writes numbers below 10,000
// plainly, without group separators, and the sampler's balance stays below that.
class DemoCoinCounter : public Component {
public:
    Text* label = nullptr;
    // Both start at the 1234 that the CoinLabel row in BuildDemoScene shows, so the label does not
    // jump on the first update. Change them together.
    double shown = 1234, target = 1234;
    void Update() override {
        target += Time::deltaTime() * 37;
        // Closes part of the gap each frame: at 60 frames a second the factor is 0.1, a tenth of
        // the distance. The cap at 1 makes a frame longer than 1/6 s land on the target instead of
        // overshooting it.
        shown += (target - shown) * std::min(1.f, Time::deltaTime() * 6);
        // The cast drops the fraction, so the label shows whole coins although the balance grows
        // smoothly.
        if (label) label->SetText(Str("<sprite=\"coin\" index=\"0\"> ", static_cast<long long>(shown)));
    }
};

// Returned by reference so that BuildDemoScene can fill it on first use. Being static, the mixer
// outlives the scene, and building the scene again reuses it.
std::shared_ptr<AudioMixer>& DemoMixer() {
    static std::shared_ptr<AudioMixer> mixer;
    return mixer;
}

// Returns the new renderer so callers can go on to set its tint or aspect. Within a layer a higher
// order draws in front: the nests use 5, the chickens 0 and their faces 1.
SpriteRenderer* AddSprite(GameObject* o, const std::string& sprite, Vec2 size, const std::string& layer,
                          int order) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// Pins the rect to a single point of its parent. Anchor and pivot are fractions of the parent and
// of the rect itself, with y = 1 at the top, so a negative y in pos moves down from a top anchor.
RectTransform* Place(GameObject* o, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto* rt = EnsureRect(*o);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Image* AddImage(GameObject* o, const std::string& sprite, Image::Type type = Image::Type::Simple) {
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->type = type;
    return img;
}

// The text gets a child object of its own, stretched over the parent, so the parent can carry an
// Image as the background.
Text* AddText(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
              TextAlignment align = TextAlignment::Center) {
    GameObject* o = CreateObject(name, parent);
    EnsureRect(*o)->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    return t;
}

// Looks the clip up by name at each call; when the library gives none, the call does nothing. The
// source itself must not be null.
void PlayUiSound(AudioSource* src, const std::string& clip) {
    if (auto c = AudioClipLibrary::Global().Get(clip)) src->PlayOneShot(c);
}

struct ChickenLook {
    // Both a case selector and part of a sprite name: "sleep" draws "chicken_sleep" and
    // "chicken_sleep_face", so a new pose needs both pictures. "egg" is the exception and uses
    // "chicken_egg" alone.
    const char* pose;
    HsvTint tint;
    int nestLevel;
};

}  // namespace

// The order matters in places: the event system must exist before the back key listener is added,
// and the dialog before the handlers that capture its handle.
void BuildDemoScene() {
    // Camera: 16 world units tall, so the 9 x 16 barn fills the portrait screen.
    GameObject* cam = CreateObject("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    // This is half the visible height. At 540 x 960 the 16 units of height give 16 * 540 / 960 = 9
    // units of width.
    camera->orthographicSize = 8;
    camera->backgroundColor = {0.79f, 0.33f, 0.23f, 1};

    GameObject* bg = CreateObject("Background");
    AddSprite(bg, "bg_barn_1", {9, 16}, "Background", 0)->preserveAspect = false;

    // Nine nests, each with a differently tinted chicken.
    static const ChickenLook looks[9] = {
        {"idle", {0, 1, 1, 1}, 1},       {"idle", {25, 2.2f, 1, 1}, 2},
        {"sleep", {205, 1.8f, 1, 1}, 3}, {"idle", {110, 1.6f, 0.95f, 1}, 4},
        {"egg", {0, 1, 1, 1}, 0},        {"stressed", {285, 1.5f, 0.92f, 1}, 5},
        {"fly", {335, 2.0f, 1, 1}, 6},   {"idle", {0, 0, 1, 1}, 8},
        {"idle", {2, 3.2f, 1, 1}, 10},
    };
    const float xs[3] = {-3, 0, 3};
    const float ys[3] = {2.7f, -0.5f, -3.7f};
    for (int i = 0; i < 9; ++i) {
        GameObject* nest = CreateObject(Str("Nest ", i));
        // Fills the grid row by row from the top: nest 5 takes xs[2] and ys[1], which is (3,
        // -0.5).
        nest->transform.localPosition = {xs[i % 3], ys[i / 3], 0};
        // The nest draws in front, so the chicken sits down in the straw.
        AddSprite(nest, Str("nest_", looks[i].nestLevel), {2.7f, 2.7f}, "Foreground", 5);
        GameObject* chick = CreateObject("Chicken", nest);
        std::string pose = looks[i].pose;
        chick->transform.localPosition = {0, pose == "fly" ? 1.35f : 0.95f, 0};
        auto* bob = chick->AddComponent<DemoBob>();
        // A step of 1.7 radians per chicken, together with the slightly different speeds, keeps
        // neighbours from bobbing in unison.
        bob->phase = i * 1.7f;
        bob->speed = 0.85f + 0.04f * i;
        if (pose == "egg") {
            auto* e = AddSprite(chick, "chicken_egg", {1.5f, 1.5f}, "Foreground", 0);
            e->material().SetTint(looks[i].tint);
            // Replaces the 0.95 set above, because the egg is smaller than a chicken (1.5 against
            // 2.3) and has to sit lower in the straw.
            chick->transform.localPosition = {0, 0.75f, 0};
        } else {
            auto* body = AddSprite(chick, "chicken_" + pose, {2.3f, 2.3f}, "Foreground", 0);
            body->material().SetTint(looks[i].tint);
            // The face is a separate, untinted sprite over the body, so the hue shift colours the
            // feathers but leaves the face as drawn.
            AddSprite(chick, "chicken_" + pose + "_face", {2.3f, 2.3f}, "Foreground", 1);
        }
        if (pose == "sleep") {
            GameObject* z = CreateObject("SleepParticles", chick);
            z->transform.localPosition = {0.6f, 0.7f, 0};
            auto* ps = z->AddComponent<ParticleSystem>();
            ps->sprite = "particle_z";
            ps->emission.rateOverTime = 1.2f;
            ps->main.startLifetime = {1.6f, 2.0f};
            ps->main.startSpeed = {0.5f, 0.7f};
            ps->main.startSize = {0.25f, 0.4f};
            ps->shape.angle = 15;
            ps->shape.direction = 70;
            // Fading to zero alpha lets each particle vanish gradually instead of popping out at
            // the end of its life.
            ps->colorOverLifetime = ColorGradient({1, 1, 1, 1}, {1, 1, 1, 0});
            ps->sizeOverLifetime = {0.6f, 1.4f};
            // Runs the effect ahead so that it is already under way when the scene appears. It
            // comes after the settings above so that these early particles use them.
            ps->Simulate(1.5f);
        }
        if (pose == "stressed") {
            GameObject* smoke = CreateObject("SmokeParticles", chick);
            smoke->transform.localPosition = {0.2f, 0.9f, 0};
            auto* ps = smoke->AddComponent<ParticleSystem>();
            ps->sprite = "particle_smoke";
            ps->emission.rateOverTime = 5;
            ps->main.startLifetime = {1.0f, 1.4f};
            ps->main.startSpeed = {0.6f, 1.0f};
            ps->main.startSize = {0.35f, 0.5f};
            ps->shape.angle = 30;
            ps->main.startColor = {0.55f, 0.55f, 0.55f, 0.8f};
            ps->colorOverLifetime = ColorGradient({1, 1, 1, 1}, {1, 1, 1, 0});
            ps->sizeOverLifetime = {0.7f, 1.8f};
            ps->Simulate(1.2f);
        }
    }
    // Feathers drifting from the golden chicken.
    {
        GameObject* f = CreateObject("Feathers");
        // Not a child of the chicken: the position is set by hand, 1.1 above the ninth nest at (3,
        // -3.7). If the grid or the order of the looks changes, this has to follow.
        f->transform.localPosition = {3, -2.6f, 0};
        auto* ps = f->AddComponent<ParticleSystem>();
        ps->sprite = "particle_feather";
        ps->emission.rateOverTime = 3;
        ps->main.startLifetime = {1.2f, 1.8f};
        ps->main.startSpeed = {0.8f, 1.6f};
        ps->main.startSize = {0.35f, 0.5f};
        ps->main.gravity = 1.2f;
        ps->main.angularVelocity = {-120, 120};
        ps->main.startColor = {1, 0.93f, 0.6f, 1};
        ps->shape.angle = 60;
        ps->colorOverLifetime = ColorGradient({1, 1, 1, 1}, {1, 1, 1, 0});
        ps->Simulate(1.0f);
    }
    // A small pile on the floor.
    struct Pile {
        const char* sprite;
        float x, y, rot;
        HsvTint tint;
    };
    static const Pile pile[] = {
        {"egg", -3.6f, -5.55f, 10, {}},
        {"egg", -2.9f, -5.6f, -15, {25, 2.2f, 1, 1}},
        {"egg_golden", -2.2f, -5.5f, 5, {}},
        {"roast", -1.2f, -5.55f, 0, {}},
        {"egg", 0.9f, -5.6f, 20, {205, 1.8f, 1, 1}},
        {"omelette_white", 1.9f, -5.6f, 0, {}},
        {"omelette_silver", 2.9f, -5.55f, 8, {}},
        {"roast_golden", 3.7f, -5.55f, -10, {}},
    };
    for (auto& p : pile) {
        // Sprites only, with no body or collider, so the pile stays where the table puts it.
        GameObject* e = CreateObject("PhysEgg");
        e->transform.localPosition = {p.x, p.y, 0};
        e->transform.localRotation = p.rot;
        AddSprite(e, p.sprite, {0.8f, 0.8f}, "Eggs", 0)->material().SetTint(p.tint);
    }

    // Sound: the farm tune through the mixer, and a source for interface sounds.
    if (!DemoMixer()) DemoMixer() = AudioMixer::CreateGameMixer();
    GameObject* audio = CreateObject("Audio");
    auto* music = audio->AddComponent<AudioSource>();
    music->outputAudioMixerGroup = DemoMixer()->FindGroup("Music");
    music->loop = true;
    music->volume = 0.9f;
    // A missing tune leaves the clip null and Play is skipped, so the scene still builds, without
    // music.
    music->clip =
        AudioClipLibrary::Global().Has("farm_tune") ? AudioClipLibrary::Global().Get("farm_tune") : nullptr;
    if (music->clip) music->Play();
    // A second source lets interface sounds use their own mixer group, apart from the looping
    // music. The listeners below keep this raw pointer, so the Audio object must live as long as
    // they can fire.
    auto* ui = audio->AddComponent<AudioSource>();
    ui->outputAudioMixerGroup = DemoMixer()->FindGroup("UISFX");

    // Interface.
    GameObject* root = CreateObject("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = {540, 960};
    canvas->matchWidthOrHeight = 0.5f;
    EventSystem::Ensure();

    // Top bar: coins, gems, prestige.
    GameObject* bar = CreateObject("TopBar", root);
    // Hangs 12 units below the top edge; the width of 516 leaves 12 on either side of the 540
    // reference width.
    Place(bar, {0.5f, 1}, {0, -12}, {516, 64}, {0.5f, 1});
    AddImage(bar, "panel_dark", Image::Type::Sliced);
    struct Counter {
        const char* name;
        // Left edge and width inside the 516 wide bar. The coin label ends at 24 + 230 = 254,
        // before the gems start at 270, and the last one ends at 510.
        float x, width;
        const char* text;
        bool counting;
    };
    static const Counter counters[] = {
        {"CoinLabel", 24, 230, "<sprite=\"coin\" index=\"0\"> 1234", true},
        {"GemLabel", 270, 120, "<sprite=\"gem\" index=\"0\"> 25", false},
        {"PrestigeLabel", 390, 120, "<sprite=\"prestige\" index=\"0\"> x2", false},
    };
    for (const Counter& c : counters) {
        GameObject* holder = CreateObject(c.name, bar);
        Place(holder, {0, 0.5f}, {c.x, 0}, {c.width, 52}, {0, 0.5f});
        Text* text = AddText(holder, "Text", c.text, 34, Color::White(), TextAlignment::Left);
        if (c.counting) holder->AddComponent<DemoCoinCounter>()->label = text;
    }

    // The dialog, hidden until the button opens it.
    GameObject* dialog = CreateObject("ShopDialog", root);
    EnsureRect(*dialog)->Stretch();
    auto* group = dialog->AddComponent<CanvasGroup>();
    group->alpha = 1;
    auto* shade = AddImage(dialog, "");
    // The shade is on the dialog object itself, so it appears and disappears with the dialog.
    shade->color = {0.12f, 0.07f, 0.03f, 0.55f};
    GameObject* panel = CreateObject("Panel", dialog);
    Place(panel, {0.5f, 0.5f}, {0, 10}, {460, 520});
    AddImage(panel, "panel", Image::Type::Sliced);
    GameObject* header = CreateObject("Header", panel);
    // With the pivot on its top edge, the offset of 30 makes the header stick out above the panel.
    Place(header, {0.5f, 1}, {0, 30}, {340, 84}, {0.5f, 1});
    AddImage(header, "panel_header", Image::Type::Sliced);
    AddText(header, "Title", "Farm Shop", 40, Color::White());
    GameObject* body = CreateObject("Body", panel);
    Place(body, {0.5f, 1}, {0, -80}, {400, 170}, {0.5f, 1});
    AddText(body, "Text",
            "Better chickens lay <color=#e0662f>pricier</color> eggs.\nNext hen: <sprite=\"coin\" "
            "index=\"0\"> 5000",
            30, {0.29f, 0.16f, 0.09f, 1});
    // Progress bar and a round timer.
    GameObject* barBack = CreateObject("Progress", panel);
    Place(barBack, {0.5f, 0.5f}, {-40, -40}, {300, 44});
    AddImage(barBack, "bar_back", Image::Type::Sliced);
    GameObject* fill = CreateObject("Fill", barBack);
    // Inset by 6 on each side, so the fill measures 288 x 32 within the 300 x 44 frame.
    EnsureRect(*fill)->Stretch({6, 6}, {-6, -6});
    auto* fillImg = AddImage(fill, "bar_fill", Image::Type::Filled);
    fillImg->fillMethod = Image::FillMethod::Horizontal;
    fillImg->fillAmount = 0.65f;
    GameObject* timer = CreateObject("Timer", panel);
    Place(timer, {0.5f, 0.5f}, {160, -40}, {70, 70});
    auto* timerBack = AddImage(timer, "particle_dot");
    timerBack->color = {0.35f, 0.22f, 0.12f, 0.35f};
    GameObject* timerFill = CreateObject("Fill", timer);
    EnsureRect(*timerFill)->Stretch();
    auto* radial = AddImage(timerFill, "icon_coin", Image::Type::Filled);
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = 2;  // from the top
    radial->fillAmount = 0.7f;
    // Buy button.
    GameObject* buy = CreateObject("BuyButton", panel);
    Place(buy, {0.5f, 0}, {0, 40}, {280, 96}, {0.5f, 0});
    AddImage(buy, "button_orange", Image::Type::Sliced);
    // Only plays a sound: no coins are spent and the dialog stays open.
    buy->AddComponent<Button>()->onClick.AddListener([ui] { PlayUiSound(ui, "coin"); });
    AddText(buy, "Label", "Buy", 42, Color::White());
    // Close button.
    GameObject* close = CreateObject("CloseButton", panel);
    Place(close, {1, 1}, {18, 18}, {84, 84}, {1, 1});
    AddImage(close, "button_close");
    // The listeners ask this handle for the dialog each time they run and leave it alone if they
    // get null.
    Handle<GameObject> dialogHandle(dialog);
    close->AddComponent<Button>()->onClick.AddListener([dialogHandle, ui] {
        if (auto* d = dialogHandle.get()) d->SetActive(false);
        PlayUiSound(ui, "dialog_close");
    });
    dialog->SetActive(false);

    // Bottom: the button that opens the dialog.
    GameObject* open = CreateObject("ShopButton", root);
    Place(open, {0.5f, 0}, {0, 22}, {300, 96}, {0.5f, 0});
    AddImage(open, "button_green", Image::Type::Sliced);
    AddText(open, "Label", "Shop", 44, Color::White());
    GameObject* marker = CreateObject("Marker", open);
    Place(marker, {1, 1}, {10, 10}, {44, 44}, {1, 1});
    // The marker overlaps the button's corner; without this it could catch clicks meant for the
    // button.
    AddImage(marker, "marker")->raycastTarget = false;
    open->AddComponent<Button>()->onClick.AddListener([dialogHandle, ui] {
        if (auto* d = dialogHandle.get()) d->SetActive(true);
        PlayUiSound(ui, "dialog_open");
    });
    // The dialog was created before the shop button, so it is moved to the end to draw over it.
    dialog->SetAsLastSibling();
    // The back key closes the dialog too.
    EventSystem::Instance->onBackKey.AddListener([dialogHandle, ui] {
        // With the dialog already closed, the back key does nothing here, not even the closing
        // sound.
        if (auto* d = dialogHandle.get(); d && d->activeSelf()) {
            d->SetActive(false);
            PlayUiSound(ui, "dialog_close");
        }
    });
}

// Registering only stores the builder; the objects are created when the engine loads the scene by
// this name.
void RegisterDemoScene(Engine& engine) {
    engine.RegisterScene("Demo", [] { BuildDemoScene(); });
}

}  // namespace cw

/*
 * Checks the arithmetic behind what is drawn: colour tints, the order of sprites, the mapping
 * between world and screen, and the life of particles. The tint tests are plain functions on
 * colours and need no engine. The others build small scenes on a 540 x 960 screen, and their
 * expected pixel values follow from that size. The world view is shared static state, so the
 * fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/hsv_tint.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/screen.h"
#include "support/headless.h"

namespace cw::test {
namespace {

void ExpectColor(Color a, Color b, float tol = 0.01f) {
    EXPECT_NEAR(a.r, b.r, tol);
    EXPECT_NEAR(a.g, b.g, tol);
    EXPECT_NEAR(a.b, b.b, tol);
    EXPECT_NEAR(a.a, b.a, tol);
}

TEST(HsvTint, TransformsColours) {
    // In the row with saturation 207, the input (1, 0.8, 0.6) has a hue of 30 degrees and a
    // saturation of 0.4. The product is far above 1 and clamps to 1, which at the same hue gives
    // (1, 0.5, 0). Grey has saturation 0, so even a factor of 500 leaves it grey.
    struct Case {
        Color in;
        HsvTint tint;
        Color out;
    } cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1, 1}, {1, 0, 0, 1}},                       // identity
        {{1, 0, 0, 1}, {120, 1, 1, 1}, {0, 1, 0, 1}},                     // red turned a third round: green
        {{1, 0, 0, 1}, {-120, 1, 1, 1}, {0, 0, 1, 1}},                    // negative shifts wrap
        {{1, 0, 0, 1}, {480, 1, 1, 1}, {0, 1, 0, 1}},                     // and so do shifts past 360
        {{1, 0.5f, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}},                    // saturation 0: grey at the value
        {{0.8f, 0.6f, 0.4f, 1}, {0, 1, 0.5f, 1}, {0.4f, 0.3f, 0.2f, 1}},  // value halves brightness
        {{1, 0.8f, 0.6f, 1}, {0, 207, 1, 1}, {1, 0.5f, 0, 1}},            // big saturation clamps at full
        {{0.5f, 0.5f, 0.5f, 1}, {90, 500, 1, 1}, {0.5f, 0.5f, 0.5f, 1}},  // grey has no hue to shift
        {{1, 1, 1, 0.8f}, {0, 1, 1, 0.5f}, {1, 1, 1, 0.4f}},              // alpha multiplies
    };
    for (auto& c : cases) {
        // Names the failing row by its tint; alpha is left out of the message.
        SCOPED_TRACE(testing::Message()
                     << c.tint.hueShift << " " << c.tint.saturation << " " << c.tint.value);
        ExpectColor(ApplyHsvTint(c.in, c.tint), c.out);
    }
}

TEST(HsvTint, BufferLeavesClearPixelsAndRoundTrips) {
    // Two RGBA pixels of four bytes each; the 2 passed below counts pixels, not bytes. Opaque red
    // turned by 120 degrees becomes green, while the second pixel has alpha 0.
    uint8_t px[8] = {255, 0, 0, 255, 10, 20, 30, 0};
    ApplyHsvTint(px, 2, {120, 1, 1, 1});
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(px[4], 10);  // fully clear: untouched
    Hsv h = RgbToHsv({0.2f, 0.4f, 0.8f, 1});
    // Held to a much tighter tolerance than the default, since a plain round trip should lose
    // almost nothing.
    ExpectColor(HsvToRgb(h), {0.2f, 0.4f, 0.8f, 1}, 1e-4f);
}

TEST(HsvTint, MaterialCarriesTheTintParameters) {
    Material m;
    EXPECT_TRUE(m.Tint().IsIdentity());  // nothing set: the picture as drawn
    m.SetTint({54, 207, 0.95f, 1});
    EXPECT_FLOAT_EQ(m.GetFloat("_HueShift"), 54);
    EXPECT_FLOAT_EQ(m.GetFloat("_Sat"), 207);
    EXPECT_FLOAT_EQ(m.GetFloat("_Val"), 0.95f);
    // Writing a single parameter by name must show up in Tint(), so the tint has to come from the
    // parameters and not from a copy kept by SetTint.
    m.SetFloat("_Val", 0.5f);
    EXPECT_FLOAT_EQ(m.Tint().value, 0.5f);
    // A change of value alone does not count, and neither does a full turn of 360 degrees, which
    // ends at the same hue. Saturation 0 does count.
    EXPECT_TRUE((HsvTint{0, 1, 0.5f, 1}).ChangesHueOrSaturation() == false);
    EXPECT_TRUE((HsvTint{360, 1, 1, 1}).ChangesHueOrSaturation() == false);
    EXPECT_TRUE((HsvTint{0, 0, 1, 1}).ChangesHueOrSaturation());
}

class RenderSceneTest : public HeadlessTest {
protected:
    RenderSceneTest() {
        Screen::SetSize(540, 960);
        WorldView::Set(nullptr);
    }
    ~RenderSceneTest() override { WorldView::Set(nullptr); }
};

TEST_F(RenderSceneTest, SpritesSortByLayerThenOrderThenHierarchy) {
    auto add = [&](const char* name, const char* layer, int order, GameObject* parent = nullptr) {
        auto* r = CreateObject(name, parent)->AddComponent<SpriteRenderer>();
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    };
    // Added out of draw order on purpose, so creation order alone cannot give the expected result.
    add("fg", "Foreground", 0);
    GameObject* p = CreateObject("parent");
    // Ties with eggB on layer and order. The parent was created before eggB, so the hierarchy puts
    // eggA first.
    add("eggA", "Eggs", 1, p);
    add("eggB", "Eggs", 1);
    add("bg", "Background", 9);
    add("fgLow", "Foreground", -1);
    // One sprite is left out through its disabled component, the other through its inactive
    // object.
    auto* hidden = add("hidden", "Background", 0);
    hidden->SetEnabled(false);
    add("gone", "Background", 0)->gameObject().SetActive(false);
    std::vector<std::string> names;
    for (auto& d : CollectSprites()) names.push_back(d.renderer->gameObject().name);
    // bg leads in spite of its order of 9, because order is compared only within a layer.
    EXPECT_EQ(names, (std::vector<std::string>{"bg", "fgLow", "fg", "eggA", "eggB"}));
    // An unknown layer name falls back to the index of Default, and the log mentions the name.
    EXPECT_EQ(SortingLayer::Index("Nonsense"), SortingLayer::Index("Default"));
    EXPECT_TRUE(log.Contains("Nonsense"));
}

TEST_F(RenderSceneTest, CameraMapsWorldToScreenAndBack) {
    GameObject* c = CreateObject("Camera");
    c->transform.localPosition = {1, 2, 0};
    auto* cam = c->AddComponent<Camera>();
    cam->orthographicSize = 8;  // 960 px for 16 units
    EXPECT_EQ(Camera::main(), cam);
    // The camera's own position lands in the middle of the screen. At 60 px per unit, a point one
    // unit right and one unit up moves from (270, 480) to (330, 540).
    Vec2 s = WorldView::Get().WorldToScreen({1, 2, 0});
    EXPECT_FLOAT_EQ(s.x, 270);
    EXPECT_FLOAT_EQ(s.y, 480);
    s = WorldView::Get().WorldToScreen({2, 3, 0});
    EXPECT_FLOAT_EQ(s.x, 330);
    EXPECT_FLOAT_EQ(s.y, 540);
    Vec3 w = WorldView::Get().ScreenToWorld({330, 540});
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 3, 1e-5);
    // A sprite's box follows the object's scale and pivot.
    GameObject* s1 = CreateObject("S");
    s1->transform.localPosition = {1, 2, 0};
    s1->transform.localScale = {2, 2, 1};
    auto* r = s1->AddComponent<SpriteRenderer>();
    r->size = {1, 0.5f};
    // Size (1, 0.5) at scale 2 is 2 x 1 units, or 120 x 60 px. Centred on x = 270, the left edge
    // is at 270 - 60 = 210.
    Rect box = r->ScreenRect();
    EXPECT_FLOAT_EQ(box.width, 120);
    EXPECT_FLOAT_EQ(box.height, 60);
    EXPECT_FLOAT_EQ(box.x, 210);
    c->SetActive(false);  // back to the default view
    EXPECT_EQ(Camera::main(), nullptr);
    // Under the camera at x = 1 the origin would be at 210; 270 shows that its view is no longer
    // used.
    EXPECT_FLOAT_EQ(WorldView::Get().WorldToScreen({0, 0, 0}).x, 270);
}

TEST_F(RenderSceneTest, ParticlesEmitAgeFadeAndEnd) {
    GameObject* o = CreateObject("Fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = 0.5f;
    ps->main.startSpeed = 2;
    ps->main.gravity = 0;
    ps->emission.rateOverTime = 10;
    ps->emission.bursts = {{0, 5}};
    // Fades from opaque to clear, so a particle that has aged at all must have alpha below 1.
    ps->colorOverLifetime = ColorGradient({1, 1, 1, 1}, {1, 1, 1, 0});
    ps->main.destroyWhenDone = true;
    // The effect destroys its own object, so the test watches it through a handle and not through
    // the raw pointer.
    Handle<GameObject> h(o);
    EXPECT_TRUE(ps->isEmitting());  // plays on awake
    ps->Simulate(0.1f);
    // Five from the burst at time 0, plus 10 per second x 0.1 s = 1.
    EXPECT_EQ(ps->particleCount(), 6);  // the burst and one from the rate
    ps->Simulate(0.25f);
    int aged = 0;
    for (auto& p : ps->particles()) {
        if (p.age <= 0) continue;  // emitted at the end of this step
        ++aged;
        EXPECT_LT(p.color.a, 1.f);
        EXPECT_GT(p.position.xy().Length(), 0.f);  // moved away from the emitter
    }
    // The first six are at most 0.35 s old, short of their lifetime of 0.5 s, so none has gone
    // yet.
    EXPECT_EQ(aged, 6);
    // By the end of the cycle 10 have been emitted in total; each lives half a second.
    Frames(60);  // one second of updates
    EXPECT_FALSE(ps->isEmitting());
    // Forty more frames last about 0.67 s, longer than the lifetime of 0.5 s, so the last
    // particles have died and destroyWhenDone can take effect.
    Frames(40);
    EXPECT_FALSE(h.get() != nullptr) << "a finished one-shot effect removes itself";
}

TEST_F(RenderSceneTest, ParticlesLeaveTheGamesRandomDrawsAlone) {
    Random::Global().ScriptInts({2});
    auto* ps = CreateObject("Fx")->AddComponent<ParticleSystem>();
    ps->shape.kind = ParticleSystem::ShapeModule::Kind::Circle;
    ps->shape.radius = 1;
    // A speed range and a circular shape both call for random values when emitting, so particles
    // sharing the global generator could disturb its scripted draw.
    ps->main.startSpeed = {1, 3};
    ps->Emit(20);
    EXPECT_EQ(Random::Global().Range(0, 10), 2);  // the scripted draw is still there
    // Passing true also clears the particles that are still alive.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
}  // namespace cw::test

/*
 * Tests what survives a scene load, when loads take place, and how objects are pooled, destroyed
 * later and run headless. The fixture registers a small scene named "Play" that counts its builds,
 * so a test can tell a rebuild from a leftover. Objects that may be destroyed are watched through
 * handles, which turn false once the object is gone.
 */
#include "engine/pool.h"
#include "support/headless.h"

namespace cw {
namespace {

struct Counter : Component {
    // Belongs to the class and not to an object, so destroying and rebuilding the component leaves
    // it as it was.
    static inline int classWide = 0;
};

class SceneTest : public test::HeadlessTest {
protected:
    int builds = 0;
    SceneTest() {
        engine.RegisterScene("Play", [this] {
            ++builds;
            CreateObject("Controller")->AddComponent<Counter>();
        });
    }
};

TEST_F(SceneTest, ReloadKeepsKeptObjectsAndClassWideValuesAndRebuildsTheRest) {
    engine.LoadScene("Play");
    GameObject* kept = CreateObject("AdManager");
    engine.KeepAcrossLoads(kept);
    Handle<GameObject> keptH(kept);
    Handle<GameObject> ctl(Find("Controller"));
    Counter::classWide = 7;
    Advance(2);
    EXPECT_GT(engine.sceneTime(), 1.9);
    engine.ReloadScene();
    EXPECT_TRUE(keptH);
    // The old controller is gone, while the lookup by name below finds the one built by the
    // reload.
    EXPECT_FALSE(ctl);
    EXPECT_NE(Find("Controller"), nullptr);
    EXPECT_EQ(Counter::classWide, 7);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine.sceneTime(), 0);
}

TEST_F(SceneTest, LoadRequestedInsideAFrameHappensAtItsEnd) {
    struct Loader : Component {
        // Loading removes the very object whose Update is running, so the load has to wait until
        // the frame's updates are over.
        void Update() override { Engine::Current().LoadScene("Play"); }
    };
    CreateObject("loader")->AddComponent<Loader>();
    Frame();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Find("loader"), nullptr);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    int prepared = 0;
    engine.RegisterScene(SceneDefinition{"Big",
                                         {[&] { ++prepared; }, [&] { ++prepared; }, [&] { ++prepared; }},
                                         [&] { CreateObject("Big"); }});
    auto op = engine.LoadSceneAsync("Big");
    op->allowSceneActivation = false;
    Frame();
    // One of three preparation steps is done per frame, and preparation fills the first 0.9 of the
    // progress: 0.9 x 1/3 = 0.3.
    EXPECT_NEAR(op->progress, 0.3f, 1e-5);
    Frames(5);
    EXPECT_EQ(prepared, 3);
    // Progress stays at 0.9 with all steps done, because activation is held back.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(engine.sceneName(), "Big");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
    engine.LoadScene("Nope");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
}

TEST_F(SceneTest, PoolReusesReleasedObjects) {
    int built = 0;
    ObjectPool pool(Template{"Egg", [&](GameObject&) { ++built; }});
    pool.WarmUp(3);
    EXPECT_EQ(built, 3);
    GameObject* a = pool.Get();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->name, "Egg(Clone)");
    pool.Release(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.Get(), a);
    for (int i = 0; i < 4; ++i) pool.Get();
    // With one object out, two of the three warmed up are idle. Four more requests use those two
    // and build two, so 3 + 2 = 5.
    EXPECT_EQ(built, 5);
}

TEST_F(SceneTest, DelayedDestroyWaitsForGameTime) {
    GameObject* fx = CreateObject("fx");
    Handle<GameObject> h(fx);
    engine.Destroy(fx, 1.0);
    Advance(0.5);
    EXPECT_TRUE(h);
    // Makes 1.1 s in total, just past the delay of 1 s.
    Advance(0.6);
    EXPECT_FALSE(h);
}

TEST_F(SceneTest, HeadlessRunForCoversTheAskedGameTime) {
    engine.LoadScene("Play");
    long long frames = engine.RunFor(10);
    // Ten seconds at the default 60 frames a second; the rate set below changes the frame count
    // for the same game time.
    EXPECT_EQ(frames, 600);
    EXPECT_NEAR(engine.sceneTime(), 10, 1e-6);
    engine.SetTargetFrameRate(30);
    EXPECT_EQ(engine.RunFor(1), 30);
}

}  // namespace
}  // namespace cw

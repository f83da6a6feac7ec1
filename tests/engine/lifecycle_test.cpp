/*
 * Checks how components pass through their callbacks and how objects are found, ordered, paused
 * and destroyed. Recorder components append "id:callback" strings to the shared g_calls list, and
 * tests compare it with an expected sequence, clearing it between phases so that a comparison
 * covers one phase. Tests drive the engine by hand through Frame, Frames or Advance, so whatever
 * is recorded without them came straight from the call just made. Destroy called from plain test
 * code takes effect at once, while from inside a callback it leaves the target usable until the
 * frame ends.
 */
#include <string>
#include <vector>

#include "support/headless.h"

namespace cw {
namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ":Awake"); }
    void OnEnable() override { g_calls.push_back(id + ":OnEnable"); }
    void Start() override { g_calls.push_back(id + ":Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ":FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ":Update"); }
    void LateUpdate() override { g_calls.push_back(id + ":LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ":OnDestroy"); }
};

class LifecycleTest : public test::HeadlessTest {
protected:
    // The list is a global that outlives the fixture, so entries left by an earlier test would
    // otherwise come first in the next one.
    LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, CallbacksRunInOrderOverAComponentsLife) {
    GameObject* go = CreateObject("chick");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    g_calls.clear();
    Frame(0.02);  // exactly one fixed step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    g_calls.clear();
    // No frame follows, so both calls must have been made before Destroy returned.
    Destroy(go);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, TemplateAwakensAfterTheWholeTreeIsBuilt) {
    struct Peer : Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
    };
    Template t{"Nest", [](GameObject& root) {
                   // Peer goes in before Recorder on purpose: if Awake ran inside AddComponent, it
                   // would find no sibling and sawSibling would stay false.
                   root.AddComponent<Peer>();
                   root.AddComponent<Recorder>("late");
               }};
    GameObject* a = Instantiate(t);
    EXPECT_EQ(a->name, "Nest(Clone)");
    EXPECT_TRUE(a->GetComponent<Peer>()->sawSibling);
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationBeforeAwake) {
    GameObject* parent = CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = CreateObject("child", parent);
    // The child itself is never switched off; its parent's state alone holds back Awake and
    // OnEnable. Switching the parent off again gives only OnDisable, since the component lives on.
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:OnDisable"}));
}

TEST_F(LifecycleTest, DestroyedHandlesReadAsNoneAfterTheFrameEnds) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool aliveDuringFrame = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            aliveDuringFrame = Handle<GameObject>(victim).get() != nullptr;
            // Drops the raw pointer, which dangles once the frame ends, so a later Update returns
            // early.
            victim = nullptr;
        }
    };
    GameObject* egg = CreateObject("egg");
    auto* rec = egg->AddComponent<Recorder>();
    Handle<GameObject> h(egg);
    Handle<Recorder> hc(rec);
    auto* k = CreateObject("killer")->AddComponent<Killer>();
    k->victim = egg;
    Frame();
    // The flag starts false, so true proves both that Update ran and that the handle still
    // resolved after Destroy.
    EXPECT_TRUE(k->aliveDuringFrame);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc);
    EXPECT_EQ(Find("egg"), nullptr);
}

TEST_F(LifecycleTest, FindsByNameTagAndComponent) {
    GameObject* a = CreateObject("a");
    GameObject* b = CreateObject("b", a);
    b->tag = "Nest";
    b->AddComponent<Recorder>();
    GameObject* hidden = CreateObject("hidden");
    hidden->SetActive(false);
    EXPECT_EQ(Find("b"), b);
    EXPECT_EQ(Find("hidden"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Nest"), b);
    EXPECT_EQ(FindObjectOfType<Recorder>()->gameObjectPtr(), b);
    EXPECT_EQ(a->FindChild("b"), b);
    // The object a has no Recorder of its own, so the search must go down to b.
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), b->GetComponent<Recorder>());
}

TEST_F(LifecycleTest, SingletonInstanceClearedOnDestroy) {
    struct Ctl : SingletonComponent<Ctl> {};
    GameObject* go = CreateObject("ctl");
    auto* c = go->AddComponent<Ctl>();
    EXPECT_EQ(Ctl::Instance, c);
    Destroy(go);
    EXPECT_EQ(Ctl::Instance, nullptr);
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
    GameObject* p = CreateObject("p");
    GameObject* a = CreateObject("a", p);
    GameObject* b = CreateObject("b", p);
    b->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    p->transform.localPosition = {10, 0, 0};
    p->transform.localScale = {2, 2, 1};
    a->transform.localPosition = {1, 1, 0};
    // The parent's scale applies before its offset: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(a->position(), Vec3(12, 2, 0));
    a->SetParent(nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(p->childCount(), 1);
}

TEST_F(LifecycleTest, AppEventsReachActiveComponentsAndPauseStopsGameTime) {
    struct App : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* app = CreateObject("app")->AddComponent<App>();
    Frames(3);
    double t = engine.sceneTime();
    engine.SetPaused(true);
    Frames(30);
    // Exact equality is meant: thirty paused frames must add nothing at all to the scene time.
    EXPECT_EQ(engine.sceneTime(), t);
    engine.SetPaused(false);
    engine.SetFocus(false);
    engine.Quit();
    EXPECT_EQ(app->seen, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    struct Steps : Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* s = CreateObject("s")->AddComponent<Steps>();
    Advance(1.0);
    // One second at 0.02 per step is 50 steps; the margin of one allows for rounding in the
    // accumulated time.
    EXPECT_NEAR(s->n, 50, 1);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST_F(LifecycleTest, ComponentDestroyingItselfInAwakeOutsideAFrameIsSafe) {
    struct Once : Component {
        // Unlike a Destroy from plain test code, this one runs while AddComponent is still at
        // work, so removal has to wait or the caller would get back a dead pointer.
        void Awake() override { Destroy(this); }
        void OnEnable() override { g_calls.push_back("enable"); }
    };
    GameObject* go = CreateObject("x");
    Handle<Once> h(go->AddComponent<Once>());
    EXPECT_TRUE(h);  // still usable by the code that added it
    Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(go->GetComponent<Once>(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAChildFromOnDisableWhileTheParentGoesIsSafe) {
    struct Cleaner : Component {
        GameObject* other = nullptr;
        // Runs in the middle of the parent's own teardown, so b is both a target of this call and
        // a child that the outer Destroy has to deal with.
        void OnDisable() override { Destroy(other); }
    };
    GameObject* p = CreateObject("p");
    GameObject* a = CreateObject("a", p);
    GameObject* b = CreateObject("b", p);
    a->AddComponent<Cleaner>()->other = b;
    b->AddComponent<Recorder>("b");
    Destroy(p);
    EXPECT_EQ(Find("p"), nullptr);
}

}  // namespace
}  // namespace cw

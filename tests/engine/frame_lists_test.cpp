// The frame's update lists and the cached activation: who gets FixedUpdate, Update and
// LateUpdate when components are enabled, disabled, destroyed or moved inside a callback.
#include <functional>
#include <string>
#include <vector>

#include "support/headless.h"

namespace cw::test {
namespace {

std::vector<std::string> g_calls;

// Logs its updates; runs an action once, on the frame it is told to.
class Actor : public Component {
public:
    std::string tag;
    std::function<void()> onUpdate;
    void Update() override {
        g_calls.push_back(tag);
        if (auto f = std::exchange(onUpdate, nullptr)) f();
    }
    void OnDisable() override { g_calls.push_back(tag + ":disable"); }
};

class LateOnly : public Component {
public:
    int late = 0;
    void LateUpdate() override { ++late; }
};

class FixedOnly : public Component {
public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

class Quiet : public Component {};

// An override the engine cannot take the address of still counts.
class PrivateUpdate : public Component {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};

class FrameListsTest : public HeadlessTest {
protected:
    FrameListsTest() { g_calls.clear(); }
    Actor* Make(const std::string& tag, GameObject* parent = nullptr) {
        auto* a = CreateObject(tag, parent)->AddComponent<Actor>();
        a->tag = tag;
        return a;
    }
    std::vector<std::string> FrameCalls() {
        g_calls.clear();
        Frame();
        return g_calls;
    }
    using Calls = std::vector<std::string>;
};

TEST_F(FrameListsTest, OnlyClassesThatOverrideACallbackAreListed) {
    size_t fixed0 = engine.fixedUpdateListSize(), update0 = engine.updateListSize(),
           late0 = engine.lateUpdateListSize();
    GameObject* o = CreateObject("o");
    o->AddComponent<Quiet>();
    auto* late = o->AddComponent<LateOnly>();
    auto* fixed = o->AddComponent<FixedOnly>();
    auto* hidden = o->AddComponent<PrivateUpdate>();
    EXPECT_EQ(engine.updateListSize(), update0 + 1);  // PrivateUpdate, taken as overriding Update
    EXPECT_EQ(engine.lateUpdateListSize(), late0 + 1);
    EXPECT_EQ(engine.fixedUpdateListSize(), fixed0 + 1);
    Frames(3, 0.02);
    EXPECT_EQ(late->late, 3);
    EXPECT_EQ(fixed->fixed, 3);
    EXPECT_EQ(hidden->updates, 3);
    o->SetActive(false);
    EXPECT_EQ(engine.updateListSize(), update0);
    EXPECT_EQ(engine.lateUpdateListSize(), late0);
    EXPECT_EQ(engine.fixedUpdateListSize(), fixed0);
    Frames(2, 0.02);
    EXPECT_EQ(late->late, 3);
    EXPECT_EQ(fixed->fixed, 3);
}

TEST_F(FrameListsTest, ChangesInsideUpdateFollowTheOrderOfTheFullList) {
    Actor* a = Make("a");
    Actor* b = Make("b");
    Actor* c = Make("c");
    Actor* d = Make("d");
    Frame();  // everyone started
    c->SetEnabled(false);
    EXPECT_EQ(FrameCalls(), (Calls{"a", "b", "d"}));

    // b disables d (after it) and enables c (after it): d is skipped, c runs this frame.
    b->onUpdate = [&] {
        d->SetEnabled(false);
        c->SetEnabled(true);
    };
    EXPECT_EQ(FrameCalls(), (Calls{"a", "b", "d:disable", "c"}));

    // c enables a (before it) and disables itself: a waits for the next frame.
    a->SetEnabled(false);
    c->onUpdate = [&] {
        a->SetEnabled(true);
        c->SetEnabled(false);
    };
    EXPECT_EQ(FrameCalls(), (Calls{"b", "c", "c:disable"}));
    EXPECT_EQ(FrameCalls(), (Calls{"a", "b"}));

    // A component that disables and enables itself again keeps its place.
    d->SetEnabled(true);
    b->onUpdate = [&] {
        b->SetEnabled(false);
        b->SetEnabled(true);
    };
    EXPECT_EQ(FrameCalls(), (Calls{"a", "b", "b:disable", "d"}));
    EXPECT_EQ(FrameCalls(), (Calls{"a", "b", "d"}));
}

TEST_F(FrameListsTest, DestroyInsideUpdateTakesEffectAtTheEndOfTheFrame) {
    Actor* a = Make("a");
    Actor* b = Make("b");
    Make("c");
    Frame();
    a->onUpdate = [&] { Destroy(&b->gameObject()); };
    EXPECT_EQ(FrameCalls(), (Calls{"a", "b", "c", "b:disable"}));
    EXPECT_EQ(FrameCalls(), (Calls{"a", "c"}));
    // A component destroyed on its own object goes the same way.
    Actor* e = Make("e");
    Frame();
    a->onUpdate = [&] { Destroy(e); };
    EXPECT_EQ(FrameCalls(), (Calls{"a", "c", "e", "e:disable"}));
    EXPECT_EQ(FrameCalls(), (Calls{"a", "c"}));
    EXPECT_EQ(engine.updateListSize(), 2u);
}

TEST_F(FrameListsTest, ReparentingInsideUpdateStartsAndStopsTheMovedTree) {
    GameObject* off = CreateObject("off");
    off->SetActive(false);
    Actor* a = Make("a");
    Actor* b = Make("b");
    Actor* child = Make("child", &b->gameObject());
    Frame();
    // a moves b (with its child) under an inactive parent: neither runs from then on.
    a->onUpdate = [&] { b->gameObject().SetParent(off); };
    EXPECT_EQ(FrameCalls(), (Calls{"a", "b:disable", "child:disable"}));
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    EXPECT_EQ(FrameCalls(), (Calls{"a"}));
    // And back to the scene root: both run again, in their places.
    a->onUpdate = [&] { b->gameObject().SetParent(nullptr); };
    EXPECT_EQ(FrameCalls(), (Calls{"a", "b", "child"}));
    EXPECT_TRUE(child->isActiveAndEnabled());
}

// A component at rest turns its frame updates off: it is skipped, stays enabled (no
// OnDisable), keeps them off across a disable and enable, and is called again once it
// turns them back on, also from inside its own Update.
TEST_F(FrameListsTest, FrameUpdatesTurnedOffSkipTheComponentUntilTurnedOn) {
    auto* a = CreateObject("A")->AddComponent<Actor>();
    a->tag = "a";
    Frame();
    a->onUpdate = [a] { a->SetFrameUpdates(false); };
    g_calls.clear();
    Frame();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(a->isActiveAndEnabled());
    g_calls.clear();
    a->SetEnabled(false);
    a->SetEnabled(true);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:disable"}));
    a->SetFrameUpdates(true);
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a"}));
}

TEST_F(FrameListsTest, ActivationIsCachedThroughDeactivationAndReparenting) {
    GameObject* top = CreateObject("top");
    GameObject* mid = CreateObject("mid", top);
    GameObject* leaf = CreateObject("leaf", mid);
    GameObject* other = CreateObject("other");
    auto state = [&] {
        return std::vector<bool>{top->activeInHierarchy(), mid->activeInHierarchy(),
                                 leaf->activeInHierarchy()};
    };
    using S = std::vector<bool>;
    EXPECT_EQ(state(), (S{true, true, true}));
    top->SetActive(false);
    EXPECT_EQ(state(), (S{false, false, false}));
    leaf->SetActive(false);  // stays off when the top comes back
    top->SetActive(true);
    EXPECT_EQ(state(), (S{true, true, false}));
    leaf->SetActive(true);
    mid->SetActive(false);
    EXPECT_EQ(state(), (S{true, false, false}));
    // Moving the leaf out from under the inactive middle activates it, and back again.
    leaf->SetParent(other);
    EXPECT_TRUE(leaf->activeInHierarchy());
    other->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    leaf->SetParent(top);
    EXPECT_TRUE(leaf->activeInHierarchy());
    leaf->SetParent(mid);
    EXPECT_FALSE(leaf->activeInHierarchy());
    mid->SetActive(true);
    EXPECT_EQ(state(), (S{true, true, true}));
    // Sibling moves keep it.
    mid->SetAsFirstSibling();
    EXPECT_TRUE(leaf->activeInHierarchy());
    // An object made under an inactive parent starts inactive in the hierarchy.
    GameObject* late = CreateObject("late", other);
    EXPECT_FALSE(late->activeInHierarchy());
    EXPECT_TRUE(late->activeSelf());
}

TEST_F(FrameListsTest, CachedLookupFollowsTheComponentsLife) {
    GameObject* o = CreateObject("o");
    CachedComponent<LateOnly> cached;
    EXPECT_EQ(cached.Get(*o), nullptr);
    auto* first = o->AddComponent<LateOnly>();
    EXPECT_EQ(cached.Get(*o), first);
    Destroy(first);
    Frame();
    EXPECT_EQ(cached.Get(*o), nullptr);
    auto* second = o->AddComponent<LateOnly>();
    EXPECT_EQ(cached.Get(*o), second);
}

}  // namespace
}  // namespace cw::test

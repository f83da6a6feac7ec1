// The render list keeps the world's drawables in draw order as they are enabled, disabled,
// re-ordered and moved; checked after every change against a walk of the whole scene.
#include "engine/render/render_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"
#include "support/headless.h"

namespace cw::test {
namespace {

// Draw order by a walk over every object: enabled renderers on active objects, stably
// sorted by layer and order (the tree walk gives hierarchy order).
std::vector<const Component*> Walked(Engine& e) {
    // Sort keys copied out of each renderer, with the layer held as its index so that layers
    // compare by rank and not by name.
    struct Item {
        int layer, order;
        const Component* c;
    };
    std::vector<Item> items;
    // A std::function lets the lambda call itself for the children. Returning at an inactive
    // object skips its whole subtree, so testing activeSelf at each level is enough to leave out
    // objects under an inactive parent.
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (!o->activeSelf()) return;
        for (auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()))
                items.push_back({SortingLayer::Index(s->sortingLayerName), s->sortingOrder, s});
            else if (auto* p = dynamic_cast<ParticleSystem*>(c.get()))
                items.push_back({SortingLayer::Index(p->sortingLayerName), p->sortingOrder, p});
        }
        // Children come after the object's own components, so on equal layer and order a parent
        // draws before its children.
        for (auto* k : o->children()) walk(k);
    };
    for (auto* r : e.Roots()) walk(r);
    // The sort has to be stable: the comparison ignores position, so ties keep the order of the
    // walk. With std::sort equal entries could swap and the reference itself would vary.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    std::vector<const Component*> out;
    for (auto& i : items) out.push_back(i.c);
    return out;
}

// Gives the list's answer in the same form as Walked, so the two compare pointer by pointer.
std::vector<const Component*> Listed() {
    std::vector<const Component*> out;
    for (auto& e : RenderList::Current()->Sorted()) out.push_back(e.component);
    return out;
}

class RenderListTest : public HeadlessTest {
protected:
    // Layer and order are assigned after AddComponent, so the list must also notice fields that
    // change on a renderer already added.
    SpriteRenderer* Sprite(const std::string& name, const char* layer, int order,
                           GameObject* parent = nullptr) {
        auto* r = CreateObject(name, parent)->AddComponent<SpriteRenderer>();
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
};

TEST_F(RenderListTest, FollowsEveryKindOfChangeInDrawOrder) {
    GameObject* pile = CreateObject("pile");
    std::vector<SpriteRenderer*> eggs;
    // Orders alternate 0, 1, 0, 1, 0, 1, so the pile starts out drawn as eggs 0, 2, 4 and then 1,
    // 3, 5.
    for (int i = 0; i < 6; ++i) eggs.push_back(Sprite("egg" + std::to_string(i), "Eggs", i % 2, pile));
    SpriteRenderer* bg = Sprite("bg", "Background", 0);
    GameObject* nest = CreateObject("nest");
    SpriteRenderer* straw = Sprite("straw", "Nests", 0, nest);
    SpriteRenderer* chick = Sprite("chick", "Nests", 0, nest);
    auto* feathers = CreateObject("feathers", chick->gameObjectPtr())->AddComponent<ParticleSystem>();
    feathers->sortingLayerName = "Nests";
    auto* second = chick->gameObject().AddComponent<SpriteRenderer>();  // after the chick, before its child
    second->sortingLayerName = "Nests";
    ASSERT_EQ(Listed(), Walked(engine));

    // The steps build on each other: each starts from the scene the previous one left, so moving
    // or removing one changes what the later ones test. The destroy steps must stay after the last
    // use of eggs[5] and second.
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"disable", [&] { eggs[2]->SetEnabled(false); }},
        {"enable", [&] { eggs[2]->SetEnabled(true); }},
        {"deactivate parent", [&] { pile->SetActive(false); }},
        {"reactivate parent", [&] { pile->SetActive(true); }},
        {"order change", [&] { eggs[0]->sortingOrder = 5; }},
        {"layer change", [&] { bg->sortingLayerName = "Overlay"; }},
        {"first sibling", [&] { eggs[4]->gameObject().SetAsFirstSibling(); }},
        {"sibling index", [&] { eggs[1]->gameObject().SetSiblingIndex(3); }},
        {"reparent", [&] { eggs[3]->gameObject().SetParent(nest); }},
        {"root order", [&] { nest->SetAsFirstSibling(); }},
        {"new object in the middle",
         [&] { Sprite("late", "Eggs", 0, pile)->gameObject().SetSiblingIndex(1); }},
        {"new object at the end", [&] { Sprite("last", "Nests", 0, nest); }},
        {"destroy", [&] { Destroy(&eggs[5]->gameObject()); }},
        {"destroy component", [&] { Destroy(second); }},
        {"particles disabled", [&] { feathers->SetEnabled(false); }},
        {"straw after chick", [&] { straw->gameObject().SetAsLastSibling(); }},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        Frame();
        EXPECT_EQ(Listed(), Walked(engine));
    }
}

TEST_F(RenderListTest, EnablingPutsARendererInPlaceWithoutResorting) {
    for (int i = 0; i < 20; ++i) Sprite("s" + std::to_string(i), "Eggs", i % 3);
    RenderList* list = RenderList::Current();
    // This read takes in the changes from creating the twenty sprites, so the count saved next is
    // a settled baseline.
    list->Sorted();
    long long sorts = list->fullSorts();
    auto* s = Sprite("new", "Eggs", 1);
    s->SetEnabled(false);
    // Read while the sprite is disabled, so that enabling it has to add it to a list already in
    // order. Its place is after the seven sprites of order 0 and the seven of order 1, ahead of
    // the six of order 2.
    list->Sorted();
    s->SetEnabled(true);
    EXPECT_EQ(Listed(), Walked(engine));
    EXPECT_EQ(list->fullSorts(), sorts);
    // A move does need one; reading again without changes does not.
    s->gameObject().SetAsFirstSibling();
    EXPECT_EQ(Listed(), Walked(engine));
    // Compared after the read above, so a sort put off until then is counted too.
    EXPECT_EQ(list->fullSorts(), sorts + 1);
    list->Sorted();
    EXPECT_EQ(list->fullSorts(), sorts + 1);
}

}  // namespace
}  // namespace cw::test

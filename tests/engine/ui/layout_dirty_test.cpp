// A canvas lays out again after whatever the layout reads has changed, and not otherwise.
#include <functional>

#include "ui_fixture.h"

namespace cw::test {
namespace {

// Builds a panel holding a list of three rows under a vertical group and, beside the list, a label
// sized by its text. Both tests change this tree and judge the change by how many layout passes
// the next frame runs.
class LayoutDirtyTest : public UiTest {
protected:
    LayoutDirtyTest() {
        panel = Box("Panel", {20, 100, 300, 600});
        list = CreateObject("List", panel);
        auto* lrt = EnsureRect(*list);
        lrt->Stretch();
        group = list->AddComponent<VerticalLayoutGroup>();
        group->spacing = 10;
        group->childForceExpandHeight = false;
        for (int i = 0; i < 3; ++i) rows.push_back(Row());
        label = CreateObject("Label", panel);
        EnsureRect(*label);
        labelText = label->AddComponent<Text>();
        labelText->text = "Eggs";
        auto* fit = label->AddComponent<ContentSizeFitter>();
        // The label's width follows its text, so text and font size feed the layout although the
        // label sits outside the list.
        fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        // Building the tree leaves layout work to do. This frame spends it, so the first count in
        // a test starts from a settled layout.
        Frame();
    }
    GameObject* Row() {
        GameObject* r = CreateObject("Row", list);
        auto* rt = EnsureRect(*r);
        rt->sizeDelta = {200, 50};
        return r;
    }
    RectTransform* Rt(GameObject* o) { return o->GetComponent<RectTransform>(); }
    // Layout passes run by one frame.
    long long PassesInAFrame() {
        // passCount is a running total, so the difference belongs to this one frame.
        long long before = LayoutRebuilder::passCount();
        Frame();
        return LayoutRebuilder::passCount() - before;
    }

    GameObject* panel;
    GameObject* list;
    VerticalLayoutGroup* group;
    std::vector<GameObject*> rows;
    GameObject* label;
    Text* labelText;
};

TEST_F(LayoutDirtyTest, EachKindOfChangeLaysOutOnceAndQuietFramesNotAtAll) {
    EXPECT_EQ(PassesInAFrame(), 0);
    // The centre of row 1 lies 50 + 10 + 25 = 85 below the top, negative because y grows upwards.
    EXPECT_FLOAT_EQ(Rt(rows[1])->anchoredPosition.y, -(50 + 10 + 50 * 0.5f));
    // The cases run in order on one tree and build on each other: rows[3] exists only after "row
    // added", and the group is disabled before it is enabled. rows keeps the pointer to the
    // destroyed rows[2], so no case after "row removed" may use it.
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"row size", [&] { Rt(rows[0])->sizeDelta.y = 80; }},
        {"row anchors",
         [&] {
             Rt(rows[1])->anchorMax = {0.5f, 0.5f};
         }},
        {"row pivot",
         [&] {
             Rt(rows[2])->pivot = {0, 0};
         }},
        {"row scale",
         [&] {
             rows[0]->transform.localScale = {1, 2, 1};
         }},
        {"row added", [&] { rows.push_back(Row()); }},
        {"row deactivated", [&] { rows[1]->SetActive(false); }},
        {"row activated", [&] { rows[1]->SetActive(true); }},
        {"row moved first", [&] { rows[3]->SetAsFirstSibling(); }},
        {"row removed", [&] { Destroy(rows[2]); }},
        {"row element", [&] { rows[0]->AddComponent<LayoutElement>()->preferredHeight = 30; }},
        {"group spacing", [&] { group->spacing = 4; }},
        {"group disabled", [&] { group->SetEnabled(false); }},
        {"group enabled", [&] { group->SetEnabled(true); }},
        {"parent resized",
         [&] {
             // Only the panel is written; the stretched list changes size through it.
             Rt(panel)->sizeDelta = {280, 500};
         }},
        {"text changed", [&] { labelText->text = "Eggs for sale"; }},
        {"font size", [&] { labelText->fontSize = 20; }},
        {"screen size", [&] { Screen::SetSize(600, 960); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(PassesInAFrame(), 1);
        // A layout pass writes positions and sizes itself. Zero here shows that those writes do
        // not ask for another pass.
        EXPECT_EQ(PassesInAFrame(), 0);
    }
    // The last layout is the one a full rebuild gives.
    std::vector<Vec2> laid;
    for (auto* k : list->children()) laid.push_back(Rt(k)->anchoredPosition);
    float labelWidth = Rt(label)->sizeDelta.x;
    // Positions and width were copied beforehand, because this rebuild writes them again.
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(root));
    for (size_t i = 0; i < laid.size(); ++i) EXPECT_EQ(Rt(list->children()[i])->anchoredPosition, laid[i]);
    EXPECT_FLOAT_EQ(Rt(label)->sizeDelta.x, labelWidth);
    EXPECT_FLOAT_EQ(labelWidth, labelText->preferredWidth());
}

TEST_F(LayoutDirtyTest, ChangesOutsideTheLayoutLeaveItAlone) {
    GameObject* egg = CreateObject("Egg");
    // No layout group or fitter sits on the badge or above it, so neither its text nor its
    // rectangle feeds a layout.
    GameObject* badge = Box("Badge", {10, 10, 40, 40});
    auto* badgeText = badge->AddComponent<Text>();
    // Spends whatever passes creating the two objects may have caused.
    Frame();
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"world object moved", [&] { egg->transform.localPosition.x += 1; }},
        {"world object deactivated", [&] { egg->SetActive(false); }},
        {"text outside a layout", [&] { badgeText->text = "12"; }},
        {"rectangle outside a layout",
         [&] {
             Rt(badge)->anchoredPosition = {30, 30};
         }},
        {"colour of a row",
         [&] {
             // Adding the Image must cost no pass either, unlike the LayoutElement added in the
             // test above.
             rows[0]->AddComponent<Image>()->color = {1, 0, 0, 1};
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(PassesInAFrame(), 0);
    }
}

}  // namespace
}  // namespace cw::test

/*
 * Checks UI geometry against figures worked out by hand, from the canvas scale through anchors and
 * pivots to layout groups, size fitting and scrolling. World rectangles are in screen pixels with
 * y growing upwards, on the fixture's 540 x 960 screen unless a test resizes it. Sizes and
 * anchored positions are in canvas units, which equal pixels until a test changes the reference
 * resolution. Groups and fitters place things during a layout pass, so the tests force a rebuild
 * or run a frame before they read those results.
 */
#include "ui_fixture.h"

namespace cw::test {
namespace {

class RectLayoutTest : public UiTest {};

TEST_F(RectLayoutTest, CanvasScalesReferenceResolutionToScreen) {
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0;
    // At 0 the width alone decides: 540 / 1080 = 0.5.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    Screen::SetSize(1080, 960);  // twice as wide
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 1;
    // At 1 the height alone decides: 960 / 1920 = 0.5, while the width ratio is now 1.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    canvas->matchWidthOrHeight = 0.5f;  // logarithmic blend: sqrt(1 * 0.5)
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(0.5f), 1e-5);
    // A canvas-wide stretched child covers the whole screen in pixels.
    GameObject* full = CreateObject("Full", root);
    // At a scale of about 0.707 the canvas is about 1527 units wide, and 1527 x 0.707 gives the
    // 1080 pixels back.
    EnsureRect(*full)->Stretch();
    Rect r = full->GetComponent<RectTransform>()->WorldRect();
    EXPECT_NEAR(r.width, 1080, 1e-3);
    EXPECT_NEAR(r.height, 960, 1e-3);
}

TEST_F(RectLayoutTest, AnchorsPivotAndScalePlaceTheRectangle) {
    canvas->referenceResolution = {1080, 1920};  // scale 0.5
    GameObject* panel = CreateObject("Panel", root);
    auto* rt = EnsureRect(*panel);
    rt->anchorMin = {0.5f, 1};
    rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -100};
    rt->sizeDelta = {400, 200};
    Rect r = rt->WorldRect();
    // The anchor is the top centre of the screen, (270, 960). The offset of -100 units is 50
    // pixels, so the top edge is at 910. The panel is 200 x 100 pixels and hangs from its top
    // centre pivot, which puts its corner at (170, 810).
    EXPECT_FLOAT_EQ(r.x, 270 - 100);
    EXPECT_FLOAT_EQ(r.y, 960 - 50 - 100);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 100);

    // Stretched child with insets; the parent's scale about its pivot carries down.
    GameObject* child = CreateObject("Child", panel);
    EnsureRect(*child)->Stretch({10, 10}, {-10, -10});
    Rect c = child->GetComponent<RectTransform>()->WorldRect();
    // Insets of 10 units are 5 pixels a side: 200 - 10 = 190 wide, starting at 170 + 5.
    EXPECT_FLOAT_EQ(c.width, 190);
    EXPECT_FLOAT_EQ(c.x, 175);
    panel->transform.localScale = {2, 2, 1};
    Rect s = rt->WorldRect();
    EXPECT_FLOAT_EQ(s.width, 400);
    EXPECT_FLOAT_EQ(s.y + s.height, 960 - 50);  // pivot (top) stays put
    // The child's own scale is untouched; it doubles from 190 to 380 through its parent.
    EXPECT_FLOAT_EQ(child->GetComponent<RectTransform>()->WorldRect().width, 380);

    // Moving the pivot to a screen point and back.
    rt->SetWorldPivot({100, 500});
    EXPECT_NEAR(rt->WorldPivot().x, 100, 1e-4);
    EXPECT_NEAR(rt->WorldPivot().y, 500, 1e-4);
}

TEST_F(RectLayoutTest, LayoutGroupsPlaceChildren) {
    GameObject* list = Box("List", {0, 0, 200, 500});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom: rows start at x 10, are 200 - 10 - 10 = 180 wide, and the first
    // one's top edge is at 500 - 20 = 480.
    v->padding = {10, 10, 20, 0};
    v->spacing = 5;
    v->childForceExpandHeight = false;
    v->childForceExpandWidth = false;
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        GameObject* row = CreateObject("Row", list);
        auto* rt = EnsureRect(*row);
        rt->sizeDelta = {50, 40};
        rows.push_back(rt);
    }
    // An inactive child must take no room. If it were counted, it would add at least one more gap
    // of 5 to the preferred height of 150 checked below.
    CreateObject("Hidden", list)->AddComponent<RectTransform>()->gameObject().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list->GetComponent<RectTransform>());
    for (int i = 0; i < 3; ++i) {
        Rect r = rows[i]->WorldRect();
        EXPECT_FLOAT_EQ(r.x, 10) << i;
        EXPECT_FLOAT_EQ(r.width, 180) << i;  // controlled and expanded across
        EXPECT_FLOAT_EQ(r.y + r.height, 500 - 20 - i * 45.f) << i;
        EXPECT_FLOAT_EQ(r.height, 40) << i;
    }
    // Axis 1 is the vertical one.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(list->GetComponent<RectTransform>(), 1),
                    20 + 3 * 40 + 2 * 5);

    // A horizontal row centred, children keeping their own sizes.
    GameObject* bar = Box("Bar", {0, 600, 300, 100});
    auto* h = bar->AddComponent<HorizontalLayoutGroup>();
    h->childAlignment = ChildAlignment::MiddleCenter;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    h->spacing = 10;
    RectTransform* a = EnsureRect(*CreateObject("A", bar));
    RectTransform* b = EnsureRect(*CreateObject("B", bar));
    a->sizeDelta = b->sizeDelta = {50, 50};
    Frame();  // canvases lay out every frame
    // Two children and the gap take 50 + 10 + 50 = 110 of 300, which leaves 95 on each side. B
    // follows at 95 + 60 = 155, and both sit at 600 + (100 - 50) / 2 = 625.
    EXPECT_FLOAT_EQ(a->WorldRect().x, 95);
    EXPECT_FLOAT_EQ(b->WorldRect().x, 155);
    EXPECT_FLOAT_EQ(a->WorldRect().y, 625);

    // A grid fills rows left to right, top to bottom.
    GameObject* grid = Box("Grid", {0, 0, 330, 400}, nullptr);
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(EnsureRect(*CreateObject("Cell", grid)));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid->GetComponent<RectTransform>());
    int cols, nrows;
    g->CellCounts(cols, nrows);
    // Three cells and two gaps need 320 of the 330 available and a fourth would need 430, so five
    // cells make two rows.
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(nrows, 2);
    // Cell 4 is the second of the second row: one step of 100 + 10 across and one of 80 + 10 down.
    EXPECT_FLOAT_EQ(cells[4]->WorldRect().x, 110);
    EXPECT_FLOAT_EQ(cells[4]->WorldRect().y, 400 - 90 - 80);
    EXPECT_FLOAT_EQ(cells[2]->WorldRect().x, 220);
}

TEST_F(RectLayoutTest, ContentSizeFitterGrowsScrollContent) {
    GameObject* viewport = ImageBox("Viewport", {0, 0, 200, 300});  // the graphic takes the drags
    viewport->AddComponent<RectMask2D>();
    auto* scroll = viewport->AddComponent<ScrollRect>();
    GameObject* content = CreateObject("Content", viewport);
    auto* crt = EnsureRect(*content);
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    // The content starts with no height of its own; the fitter gives it the height its rows need.
    crt->sizeDelta = {0, 0};
    auto* v = content->AddComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = crt;
    for (int i = 0; i < 10; ++i) {
        auto* le = CreateObject("Row", content)->AddComponent<LayoutElement>();
        // The LayoutElement is given no preferred height, so the 1000 expected below comes from
        // ten rectangles of 100.
        EnsureRect(le->gameObject())->sizeDelta = {0, 100};
    }
    scroll->ForceLayoutRebuild();
    EXPECT_FLOAT_EQ(crt->WorldRect().height, 1000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(crt->WorldRect().y, 0);  // bottom of the content at the bottom of the view
    // Pushing the content up past its end is clamped.
    Input::PointerDown(0, {100, 100});
    Input::PointerMove(0, {100, 150});
    Input::PointerMove(0, {100, 250});
    Input::PointerUp(0, {100, 250});
    Frame();
    EXPECT_FLOAT_EQ(crt->WorldRect().y, 0);
    // Dragging down moves the content with the finger (from where the drag began).
    Input::PointerDown(0, {100, 250});
    Input::PointerMove(0, {100, 200});
    Input::PointerMove(0, {100, 100});
    Frame();
    // The drag begins at the first move, at y 200, so the 50 pixels from the press to there do not
    // count: 100 - 200 = -100. This is read before the release, so nothing that follows it can
    // shift the content.
    EXPECT_NEAR(crt->WorldRect().y, -100, 1e-3);
    Input::PointerUp(0, {100, 100});
    Frame();
}

}  // namespace
}  // namespace cw::test

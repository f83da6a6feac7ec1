/*
 * Gives UI tests a canvas whose units equal screen pixels, with helpers that build rectangles,
 * images and buttons under it and tap the screen. The constructor resets the shared input, font
 * metrics and world view before it creates root and canvas, so a test does not inherit them from
 * the one before.
 */
#pragma once
#include "engine/ui/ui.h"
#include "support/headless.h"

namespace cw::test {

// A screen-sized canvas at a 1:1 scale (reference resolution = screen size).
class UiTest : public HeadlessTest {
protected:
    UiTest() {
        Input::Reset();
        Screen::SetSize(540, 960);
        FontMetrics::Set(nullptr);
        WorldView::Set(nullptr);
        root = CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->referenceResolution = {540, 960};
    }
    // Input is static and outlives the fixture, so pointers left down by a test are dropped here.
    ~UiTest() override { Input::Reset(); }

    // A child rectangle at an absolute pixel rectangle of its parent (bottom-left anchored).
    GameObject* Box(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* o = CreateObject(name, parent ? parent : root);
        auto* rt = EnsureRect(*o);
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o;
    }
    GameObject* ImageBox(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* o = Box(name, r, parent);
        o->AddComponent<Image>();
        return o;
    }
    Button* ButtonBox(const std::string& name, Rect r, int* clicks, GameObject* parent = nullptr) {
        GameObject* o = ImageBox(name, r, parent);
        auto* b = o->AddComponent<Button>();
        // The listener keeps the raw pointer, so the counter must live as long as the button can
        // be clicked.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    void Tap(Vec2 p, int id = 0) {
        Input::PointerDown(id, p);
        Input::PointerUp(id, p);
        Frame();
    }

    GameObject* root;
    Canvas* canvas;
};

}  // namespace cw::test

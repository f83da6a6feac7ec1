#pragma once
// RectTransform: the rectangle of an interface object, placed inside its parent's rectangle.
//
// anchorMin/anchorMax are fractions of the parent's rectangle; the rectangle's size is the
// anchors' span plus sizeDelta; anchoredPosition is where the pivot sits relative to the
// anchors' reference point (the pivot-weighted point between the anchors). The object's
// transform.localScale (x, y) scales the rectangle and its children about the pivot;
// transform.localRotation is for drawing only (hit tests ignore it).
//
// World rectangles are in screen pixels (origin bottom-left, y up). The root of an
// interface tree is a Canvas, whose rectangle fills the screen in canvas units
// (screen pixels / canvas scale factor).
#include "engine/math.h"
#include "engine/object.h"

namespace cw {

class Canvas;

class RectTransform : public Component {
public:
    CW_COMPONENT_KIND(RectTransform, kKindRectTransform);
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Size of the rectangle in its own units (before scale).
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    // Local rectangle with the pivot at the origin (as the layout code measures it).
    Rect rect() const;

    // The rectangle on screen in pixels (normalised: width and height never negative).
    Rect WorldRect() const;
    Vec2 WorldCenter() const { return WorldRect().center(); }
    // Screen position of the pivot.
    Vec2 WorldPivot() const;
    // Pixels per own unit on each axis (negative when flipped by a negative scale).
    Vec2 WorldScale() const;
    // Moves the object so its pivot lands on the given screen position.
    void SetWorldPivot(Vec2 screen);
    // Screen position -> point in this rectangle's units, measured from its bottom-left.
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const { return WorldRect().Contains(screen); }

    // Stretch helpers: offsets of the corners from their anchors.
    Vec2 offsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    Vec2 offsetMax() const {
        return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    void SetOffsets(Vec2 offMin, Vec2 offMax);
    // Fills the parent exactly.
    void Stretch(Vec2 offMin = {}, Vec2 offMax = {}) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        SetOffsets(offMin, offMax);
    }
    // Sets the size on one axis (0 = horizontal, 1 = vertical), keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float value);

    // The nearest ancestor with a RectTransform, or null.
    RectTransform* ParentRect() const;
    Canvas* RootCanvas() const;

    // Local-to-screen mapping: screen = offset + scale * local (local from the bottom-left).
    struct Mapping {
        Vec2 offset;
        Vec2 scale{1, 1};
        Vec2 size;
    };
    Mapping ComputeMapping() const;
};

// Adds (or returns) the RectTransform of an object.
RectTransform* EnsureRect(GameObject& obj);
inline RectTransform* RectOf(const GameObject* obj) {
    return obj ? obj->GetComponent<RectTransform>() : nullptr;
}

}  // namespace cw

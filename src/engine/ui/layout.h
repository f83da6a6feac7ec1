#pragma once
// Automatic layout: layout groups place their children, LayoutElement overrides a child's
// sizes, ContentSizeFitter sizes an object to its content. After the updates (LateUpdate)
// a canvas rebuilds its layout when something the layout reads has changed since its last
// rebuild (a rectangle, scale, child added, removed, moved or (de)activated, a text, a
// layout setting, the screen size); call LayoutRebuilder::ForceRebuildLayoutImmediate when
// code needs the positions at once.
//
// Children placed by a group get their anchors at the group's top-left corner; positions
// run from the top (vertical) or the left (horizontal). Inactive children and children
// with LayoutElement::ignoreLayout are skipped.
#include <cstdint>
#include <string>

#include "engine/math.h"
#include "engine/object.h"

namespace cw {

class RectTransform;

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Component {
public:
    CW_COMPONENT_KIND(LayoutElement, kKindLayoutElement);
    bool ignoreLayout = false;
    // Negative: not set.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutHash;

class LayoutGroup : public Component {
public:
    CW_COMPONENT_KIND(LayoutGroup, kKindLayoutGroup);
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    void Awake() override;
    // Adds the group's settings to the fingerprint of what the layout reads.
    virtual void HashSettings(LayoutHash& h) const;

    struct AxisInput {
        float min = 0, preferred = 0, flexible = 0;
    };
    // Sizes from the children's inputs (axis 0 horizontal, 1 vertical).
    virtual AxisInput Calculate(int axis) const = 0;
    // Places the children on one axis.
    virtual void SetLayout(int axis) = 0;

protected:
    void EngineEnabled() override;
    void EngineDisabled() override;
    std::vector<RectTransform*> Children() const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    AxisInput Calculate(int axis) const override;
    void SetLayout(int axis) override;
    void HashSettings(LayoutHash& h) const override;

protected:
    virtual bool isVertical() const = 0;
    AxisInput ChildInput(RectTransform* child, int axis) const;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool isVertical() const override { return true; }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool isVertical() const override { return false; }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    AxisInput Calculate(int axis) const override;
    void SetLayout(int axis) override;
    void HashSettings(LayoutHash& h) const override;
    // Columns and rows for the current width and child count.
    void CellCounts(int& columns, int& rows) const;
};

class ContentSizeFitter : public Component {
public:
    CW_COMPONENT_KIND(ContentSizeFitter, kKindContentSizeFitter);
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

protected:
    void EngineEnabled() override;
    void EngineDisabled() override;
};

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
};

class LayoutRebuilder {
public:
    // Fits and places everything under (and including) the rectangle now.
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
    static void RebuildTree(GameObject& root);
    // A fingerprint of everything the layout under root reads (the enabled groups and
    // fitters there, their rectangles, children and texts, the screen size). Equal
    // fingerprints: a rebuild would change nothing.
    static uint64_t Fingerprint(GameObject& root);
    // Rebuilds run so far (RebuildTree calls), for tests.
    static long long passCount();
};

// FNV-1a over the values the layout reads.
class LayoutHash {
public:
    void Bytes(const void* p, size_t n);
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

}  // namespace cw

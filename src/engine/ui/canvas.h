#pragma once
// Canvas (the root of an interface tree, scaled from a reference resolution to the
// screen), CanvasGroup (alpha and input switches for a subtree) and masks.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace cw {

class RectTransform;

class Canvas : public Component {
public:
    CW_COMPONENT_KIND(Canvas, kKindCanvas);
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    // 0: scale by width, 1: by height, in between: a logarithmic blend of the two.
    float matchWidthOrHeight = 0.f;
    float constantScaleFactor = 1.f;  // ConstantPixelSize
    // Canvases draw in ascending sorting order; equal orders keep hierarchy order.
    // A nested canvas only takes its own place when overrideSorting is set.
    int sortingOrder = 0;
    bool overrideSorting = false;

    // Screen pixels per canvas unit (nested canvases use their root's).
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;

    void Awake() override;
    // Rebuilds the layout under a root canvas when what it reads has changed.
    void LateUpdate() override;

    // Lays out every active canvas now (the canvases also do it after the updates when
    // something changed).
    static void ForceUpdateCanvases();

protected:
    void EngineEnabled() override;
    void EngineDisabled() override;

private:
    uint64_t layoutFingerprint_ = 0;
    bool laidOut_ = false;
};

// The enabled canvases on active objects (the draw list starts from the root ones).
struct CanvasRegistry {
    explicit CanvasRegistry(class Engine&) {}
    std::vector<Canvas*> canvases;
};

class CanvasGroup : public Component {
public:
    CW_COMPONENT_KIND(CanvasGroup, kKindCanvasGroup);
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips its descendants' drawing and hit tests to its own rectangle. showMaskGraphic=false
// hides the object's own graphic (it still takes pointer hits).
class Mask : public Component {
public:
    CW_COMPONENT_KIND(Mask, kKindMask);
    bool showMaskGraphic = true;
};

// Clips like Mask without needing a graphic.
class RectMask2D : public Component {
public:
    CW_COMPONENT_KIND(RectMask2D, kKindRectMask2D);
};

// Group state seen by one object: the product of the CanvasGroup alphas above it (up to an
// ignoreParentGroups group) and whether every group lets input through.
struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& obj);

// The rectangle (screen pixels) every mask above the object leaves open; false when no
// mask applies. The object's own Mask clips its children, not itself.
bool MaskRectOf(const GameObject& obj, Rect& out);

Rect Intersect(const Rect& a, const Rect& b);

}  // namespace cw

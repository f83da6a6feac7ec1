/*
 * Builds dialog widgets from a few layers: Place and Span set an object's rectangle, AddImage and
 * Label add graphics, and Panel, Line, SpriteButton and CloseButton combine these. The returned
 * pointers refer to components on objects parented in the scene, so callers can adjust them
 * afterwards.
 */
#include "ui/dialog_kit.h"

#include "engine/engine.h"

namespace cw::ui {

RectTransform* Place(GameObject& o, Vec2 anchor, Vec2 pos, Vec2 size) {
    RectTransform* rt = EnsureRect(o);
    // With both anchors at one point, the size does not depend on the parent's.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* Place(GameObject& o, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
    RectTransform* rt = Place(o, anchor, pos, size);
    rt->pivot = pivot;
    return rt;
}

RectTransform* Span(GameObject& o, Vec2 anchorMin, Vec2 anchorMax) {
    RectTransform* rt = EnsureRect(o);
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    // Zero offsets put the edges exactly on the anchors.
    rt->SetOffsets({0, 0}, {0, 0});
    return rt;
}

Image* AddImage(GameObject& o, const std::string& sprite, Image::Type type) {
    auto* img = o.AddComponent<Image>();
    img->sprite = sprite;
    img->type = type;
    return img;
}

GameObject* Panel(GameObject& parent, const std::string& name, Vec2 size, const std::string& sprite) {
    GameObject* box = CreateObject(name, &parent);
    Place(*box, {0.5f, 0.5f}, {0, 0}, size);
    AddImage(*box, sprite, Image::Type::Sliced);
    return box;
}

Text* Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize, Color color,
            TextAlignment align) {
    GameObject* o = CreateObject(name, &parent);
    o->AddComponent<RectTransform>()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    t->enableAutoSizing = true;
    t->fontSizeMax = fontSize;
    // A size of 34 may shrink to 20.4 before the text no longer fits.
    t->fontSizeMin = fontSize * 0.6f;
    // Taps pass through the text to what lies beneath, such as the button it labels.
    t->raycastTarget = false;
    return t;
}

Text* Line(GameObject& parent, const std::string& name, const std::string& text, float fontSize, Vec2 anchor,
           Vec2 pos, Vec2 size, Color color) {
    Text* t = Label(parent, name, text, fontSize, color);
    // Replaces the stretched rectangle Label set up with a fixed one.
    Place(t->gameObject(), anchor, pos, size);
    t->wordWrap = false;
    return t;
}

Button* SpriteButton(GameObject& parent, const std::string& name, const std::string& sprite,
                     const std::string& text, float fontSize) {
    GameObject* o = CreateObject(name, &parent);
    o->AddComponent<RectTransform>();
    Image* img = AddImage(*o, sprite, Image::Type::Sliced);
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = img;
    if (!text.empty()) {
        Text* t = Label(*o, "Label", text, fontSize, Color::White());
        // Keeps the text 6 units from the sides and 4 from the top and bottom.
        t->GetComponent<RectTransform>()->Stretch({6, 4}, {-6, -4});
        t->wordWrap = false;
    }
    return b;
}

Text* ButtonLabel(Button& button) {
    // Must match the child name SpriteButton uses; a button made without text has no such child,
    // which gives null.
    GameObject* label = button.gameObject().FindChild("Label");
    return label ? label->GetComponent<Text>() : nullptr;
}

Button* CloseButton(GameObject& panel, std::function<void()> onClose) {
    Button* b = SpriteButton(panel, "CloseButton", "button_close", "");
    // The centre sits 14 units in from the corner, so with a half-width of 28 the button sticks
    // out 14 units past the panel's edges.
    Place(b->gameObject(), {1, 1}, {-14, -14}, {56, 56});
    // SpriteButton made the image sliced; the round picture is drawn whole and keeps its
    // proportions instead.
    b->GetComponent<Image>()->type = Image::Type::Simple;
    b->GetComponent<Image>()->preserveAspect = true;
    b->onClick.AddListener(std::move(onClose));
    return b;
}

}  // namespace cw::ui

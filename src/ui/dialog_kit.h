#pragma once
// Small builders for the pieces every dialog template is made of, sized for the game's
// 540 x 960 reference screen: a panel, a label, a sprite button and a close button.
#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/ui/ui.h"

namespace cw::ui {

inline constexpr Color kInk{0.35f, 0.2f, 0.1f, 1};  // the dark brown of dialog text

// Anchors the object at one point of its parent, offset by pos, with the given size.
RectTransform* Place(GameObject& o, Vec2 anchor, Vec2 pos, Vec2 size);
// The same, turning the object about the given pivot (a corner, an edge) instead of its centre.
RectTransform* Place(GameObject& o, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot);
// Makes the object fill the part of its parent between the two anchors, edge to edge.
RectTransform* Span(GameObject& o, Vec2 anchorMin, Vec2 anchorMax);
// Gives the object a picture.
Image* AddImage(GameObject& o, const std::string& sprite, Image::Type type = Image::Type::Simple);
// A centred sliced panel of the given size.
GameObject* Panel(GameObject& parent, const std::string& name, Vec2 size,
                  const std::string& sprite = "panel");
// A label filling its parent until placed; text too long for it shrinks down to 60% of fontSize.
Text* Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
            Color color = kInk, TextAlignment align = TextAlignment::Center);
// A label kept on one line, placed at one point of its parent like Place.
Text* Line(GameObject& parent, const std::string& name, const std::string& text, float fontSize, Vec2 anchor,
           Vec2 pos, Vec2 size, Color color = kInk);
// A sliced sprite button with an optional white label on one line.
Button* SpriteButton(GameObject& parent, const std::string& name, const std::string& sprite,
                     const std::string& text, float fontSize = 24);
// The label a SpriteButton was made with, or none when it was made without text.
Text* ButtonLabel(Button& button);
// The round close button in the panel's top-right corner.
Button* CloseButton(GameObject& panel, std::function<void()> onClose);

}  // namespace cw::ui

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
// A centred sliced panel of the given size.
GameObject* Panel(GameObject& parent, const std::string& name, Vec2 size, const std::string& sprite = "panel");
Text* Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
            Color color = kInk, TextAlignment align = TextAlignment::Center);
Button* SpriteButton(GameObject& parent, const std::string& name, const std::string& sprite,
                     const std::string& text, float fontSize = 24);
// The round close button in the panel's top-right corner.
Button* CloseButton(GameObject& panel, std::function<void()> onClose);

}  // namespace cw::ui

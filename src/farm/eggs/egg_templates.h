#pragma once
// The egg and roast templates, and the floor the pile lies on.
#include <string>

#include "engine/engine.h"

namespace cw {

class EggTemplates {
public:
    // A pooled egg: picture, body, capsule collider, tint, shimmer and omelette effects.
    static const Template& PhysEgg();
    // A roast (tag "PhysRoast"), made for each exploded chicken.
    static const Template& Roast();
    // The particles shown when an egg is sold.
    static const Template& CollectEffect();
    // "PhysEgg", "Roast" or none.
    static const Template* Find(const std::string& name);

    // A floor (an object named "FloorCollider" holding the ground edge) at height y across
    // the given width, with side walls that keep eggs on screen.
    static GameObject* BuildFloor(float y, float width, float wallHeight, GameObject* parent = nullptr);
};

}  // namespace cw

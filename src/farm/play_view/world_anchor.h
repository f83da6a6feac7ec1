#pragma once
// WorldAnchor: keeps an interface object's world position under its rectangle's centre,
// so world sprites made inside it (a nest's chicken) sit where the interface shows it.
#include "engine/object.h"

namespace cw {

class WorldAnchor : public Component {
public:
    void Follow();
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
};

}  // namespace cw

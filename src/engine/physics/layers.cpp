/*
 * Forwards layer naming and lookup to the current engine's PhysicsWorld, which holds the names,
 * and turns lists of names into bit masks.
 */
#include "engine/physics/layers.h"

#include "engine/log.h"
#include "engine/physics/physics_world.h"

namespace cw {

int LayerMask::NameToLayer(const std::string& name) {
    return PhysicsWorld::Current().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return PhysicsWorld::Current().LayerToName(layer);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
    uint32_t mask = 0;
    for (auto& n : names) {
        int l = NameToLayer(n);
        // The -1 of an unknown name must not reach the shift. Layers 3 and 5 give 8 | 32 = 40.
        if (l < 0)
            Log::Warning("LayerMask.GetMask: no layer named " + n);
        else
            mask |= 1u << l;
    }
    return mask;
}

bool LayerMask::Define(int layer, const std::string& name) {
    return PhysicsWorld::Current().DefineLayer(layer, name);
}

}  // namespace cw

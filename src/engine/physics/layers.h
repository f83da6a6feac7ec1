#pragma once
// Named physics layers. An object's layer is GameObject::layer (0..31); layer 0 is
// "Default". The game names its own layers at start-up; names belong to the engine's
// physics world, so a fresh engine starts with only "Default".
#include <cstdint>
#include <initializer_list>
#include <string>

namespace cw {

inline constexpr int kMaxPhysicsLayers = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

class LayerMask {
public:
    // The layer with that name, or -1.
    static int NameToLayer(const std::string& name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // A bit mask of the named layers; unknown names are left out (with a warning).
    static uint32_t GetMask(std::initializer_list<std::string> names);
    // Names a layer (an empty name clears it). Returns false, with an error logged, for a
    // layer outside 0..31 or a name another layer already has.
    static bool Define(int layer, const std::string& name);
};

}  // namespace cw

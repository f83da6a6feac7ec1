#pragma once
// Named sorting layers of world sprites, drawn in the order listed (first at the back).
#include <string>
#include <vector>

namespace cw {

class SortingLayer {
public:
    // The game's layers, back to front.
    static const std::vector<std::string>& Names();
    static void SetNames(std::vector<std::string> names);
    // Position of the layer in the draw order; an unknown name sorts as "Default" and is
    // reported once.
    static int Index(const std::string& name);
    static bool Exists(const std::string& name);
    // Counts SetNames calls (indices may have moved).
    static int version();
};

}  // namespace cw

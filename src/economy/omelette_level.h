#pragma once
// The level of an omelette a kitchen makes from eggs; each level has its own profit factor.
namespace cw {

enum class OmeletteLevelType { WHITE = 0, SILVER = 1 };

inline const char* OmeletteLevelName(OmeletteLevelType level) {
    switch (level) {
        case OmeletteLevelType::WHITE:
            return "WHITE";
        case OmeletteLevelType::SILVER:
            return "SILVER";
    }
    return "UNKNOWN";
}

}  // namespace cw

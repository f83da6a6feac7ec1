/*
 * Hands out the save cipher's key and vector as fixed-size views of two build settings, whose
 * length and characters are checked while compiling.
 */
#include "platform/save_key.h"

namespace cw::platform {
namespace {

constexpr char kKeyText[] = CW_SAVE_KEY;
constexpr char kIvText[] = CW_SAVE_IV;
// sizeof counts the terminating zero, hence 33 and 17 for 32 and 16 characters.
static_assert(sizeof(kKeyText) == 33, "CW_SAVE_KEY must be 32 characters");
static_assert(sizeof(kIvText) == 17, "CW_SAVE_IV must be 16 characters");

constexpr bool IsAscii(const char* s) {
    for (; *s; ++s)
        if (static_cast<unsigned char>(*s) > 127) return false;
    return true;
}
static_assert(IsAscii(kKeyText) && IsAscii(kIvText), "the save cipher settings must be ASCII text");

}  // namespace

std::span<const uint8_t, 32> SaveKey() {
    return std::span<const uint8_t, 32>(reinterpret_cast<const uint8_t*>(kKeyText), 32);
}

std::span<const uint8_t, 16> SaveIv() {
    return std::span<const uint8_t, 16>(reinterpret_cast<const uint8_t*>(kIvText), 16);
}

}  // namespace cw::platform

#pragma once
// The save file's cipher key and vector: the ASCII bytes of the build settings
// CW_SAVE_KEY (32 characters) and CW_SAVE_IV (16 characters). Never log them.
#include <cstdint>
#include <span>

namespace cw::platform {

std::span<const uint8_t, 32> SaveKey();
std::span<const uint8_t, 16> SaveIv();

}  // namespace cw::platform

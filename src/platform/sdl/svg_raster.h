#pragma once
// SVG pictures to pixels (librsvg through cairo).
#include <cstdint>
#include <string>
#include <vector>

namespace cw::platform {

// Straight (not premultiplied) RGBA8 pixels, rows top to bottom.
struct RasterImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// The picture's own size in SVG pixels; false when the file is missing or not an SVG.
bool SvgSize(const std::string& path, double& width, double& height, std::string* error = nullptr);
// Draws the whole picture stretched to width x height pixels.
bool RasteriseSvg(const std::string& path, int width, int height, RasterImage& out,
                  std::string* error = nullptr);

}  // namespace cw::platform

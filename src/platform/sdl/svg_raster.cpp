/*
 * Turns an SVG file into RGBA pixels and reports an SVG's natural size. Both entry points open the
 * file afresh and keep nothing between calls. Rasterising looks up the natural size, scales cairo
 * to the requested one, lets librsvg draw, then converts the premultiplied result to straight
 * alpha.
 */
#include "platform/sdl/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

namespace cw::platform {
namespace {

struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using SvgHandle = std::unique_ptr<RsvgHandle, HandleDeleter>;

// Returns an empty handle on failure, with the reason copied out before the GError is freed.
SvgHandle Open(const std::string& path, std::string* error) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!h) {
        if (error) *error = err ? err->message : "cannot read the file";
        if (err) g_error_free(err);
        return nullptr;
    }
    return SvgHandle(h);
}

}  // namespace

bool SvgSize(const std::string& path, double& w, double& h, std::string* error) {
    auto handle = Open(path, error);
    if (!handle) return false;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) && w > 0 && h > 0) return true;
    // No absolute size: fall back to the view box.
    gboolean hasW, hasH, hasBox;
    RsvgLength lw, lh;
    RsvgRectangle box;
    rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasW, &lw, &hasH, &lh, &hasBox, &box);
    // An SVG with viewBox 0 0 64 32 and percentage dimensions counts as 64 x 32.
    if (hasBox && box.width > 0 && box.height > 0) {
        w = box.width;
        h = box.height;
        return true;
    }
    if (error) *error = "the picture has no size";
    return false;
}

bool RasteriseSvg(const std::string& path, int width, int height, RasterImage& out, std::string* error) {
    // At the limit the output takes 8192 * 8192 * 4 bytes, 256 MiB. Failures leave out untouched,
    // as it is written only after drawing succeeds.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        if (error) *error = "bad raster size";
        return false;
    }
    auto handle = Open(path, error);
    if (!handle) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // cairo reports failure through the surface's status, not a null pointer, so even a failed
    // surface is destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "out of memory";
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* err = nullptr;
    // Stretch to the box: the caller keeps the aspect when it wants to.
    double w = 0, h = 0;
    bool ok;
    if (SvgSize(path, w, h, nullptr) && w > 0 && h > 0) {
        // A 100 x 50 picture drawn at 200 x 200 gets scales of 2 and 4. The viewport stays at the
        // natural size because librsvg, given a square one, would by default keep the aspect and
        // leave margins.
        cairo_scale(cr, width / w, height / h);
        RsvgRectangle native{0, 0, w, h};
        ok = rsvg_handle_render_document(handle.get(), cr, &native, &err);
    } else {
        ok = rsvg_handle_render_document(handle.get(), cr, &viewport, &err);
    }
    cairo_destroy(cr);
    if (!ok) {
        if (error) *error = err ? err->message : "cannot draw the picture";
        if (err) g_error_free(err);
        cairo_surface_destroy(surface);
        return false;
    }
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];  // premultiplied ARGB in native order
            uint8_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Divides alpha back out, rounding to nearest: red 64 at alpha 128 becomes (64 * 255 +
            // 64) / 128 = 128. Alpha 0 would divide by zero; 255 needs no change.
            if (a > 0 && a < 255) {
                r = static_cast<uint8_t>(std::min(255, (r * 255 + a / 2) / a));
                g = static_cast<uint8_t>(std::min(255, (g * 255 + a / 2) / a));
                b = static_cast<uint8_t>(std::min(255, (b * 255 + a / 2) / a));
            }
            dst[x * 4 + 0] = r;
            dst[x * 4 + 1] = g;
            dst[x * 4 + 2] = b;
            dst[x * 4 + 3] = a;
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

}  // namespace cw::platform

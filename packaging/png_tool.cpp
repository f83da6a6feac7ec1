// A build helper around librsvg and cairo (both already needed by the game):
//   cw_png_tool render IN.svg OUT.png SIZE   rasterises an SVG into a SIZE x SIZE PNG (the
//                                            desktop icons), keeping its aspect ratio
//   cw_png_tool stats IN.png                 prints "WIDTHxHEIGHT colours N dominant F", the
//                                            number of distinct colours and the share of the
//                                            commonest one (the install tests use it to tell a
//                                            real picture from an empty screen)
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace {

int Render(const char* in, const char* out, int size) {
    GError* error = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(in, &error);
    if (!svg) {
        std::fprintf(stderr, "cw_png_tool: cannot read %s: %s\n", in,
                     error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return 1;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
    bool ok = rsvg_handle_render_document(svg, cr, &viewport, &error);
    if (!ok)
        std::fprintf(stderr, "cw_png_tool: cannot draw %s: %s\n", in,
                     error ? error->message : "unknown error");
    if (error) g_error_free(error);
    cairo_destroy(cr);
    if (ok && cairo_surface_write_to_png(surface, out) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cw_png_tool: cannot write %s\n", out);
        ok = false;
    }
    cairo_surface_destroy(surface);
    g_object_unref(svg);
    return ok ? 0 : 1;
}

int Stats(const char* in) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(in);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cw_png_tool: %s is not a readable PNG\n", in);
        cairo_surface_destroy(surface);
        return 1;
    }
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::unordered_map<uint32_t, long> counts;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) ++counts[row[x]];
    }
    long top = 0;
    for (auto& [colour, n] : counts) top = n > top ? n : top;
    double dominant = w * h > 0 ? static_cast<double>(top) / (static_cast<double>(w) * h) : 1.0;
    std::printf("%dx%d colours %zu dominant %.3f\n", w, h, counts.size(), dominant);
    cairo_surface_destroy(surface);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "render" && argc == 5) {
        int size = std::atoi(argv[4]);
        if (size < 1 || size > 4096) {
            std::fprintf(stderr, "cw_png_tool: the size must be 1 to 4096 pixels, not \"%s\"\n", argv[4]);
            return 2;
        }
        return Render(argv[2], argv[3], size);
    }
    if (mode == "stats" && argc == 3) return Stats(argv[2]);
    std::fprintf(stderr, "usage: cw_png_tool render IN.svg OUT.png SIZE | cw_png_tool stats IN.png\n");
    return 2;
}

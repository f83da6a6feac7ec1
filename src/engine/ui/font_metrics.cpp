/*
 * Holds the one installed metrics object, falls back to the default when it is null, and measures
 * default text by code points.
 */
#include "engine/ui/font_metrics.h"

namespace cw {
namespace {
std::shared_ptr<FontMetrics>& Installed() {
    static std::shared_ptr<FontMetrics> m;
    return m;
}
}  // namespace

const FontMetrics& FontMetrics::Get() {
    static DefaultFontMetrics fallback;
    auto& m = Installed();
    return m ? *m : fallback;
}

void FontMetrics::Set(std::shared_ptr<FontMetrics> metrics) {
    Installed() = std::move(metrics);
}

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

float DefaultFontMetrics::MeasureWidth(const std::string&, float size, std::string_view utf8, bool) const {
    return 0.5f * size * static_cast<float>(Utf8Length(utf8));
}

}  // namespace cw

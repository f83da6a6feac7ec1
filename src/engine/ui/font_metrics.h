#pragma once
// Text measuring. The front end installs metrics backed by the real fonts; headless runs
// and tests use the deterministic default: every character (code point) advances half the
// font size, an inline sprite advances one font size, lines are 1.2 font sizes apart.
#include <memory>
#include <string>
#include <string_view>

namespace cw {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Width of a run of UTF-8 text set in `font` at `size` (bold widens some fonts).
    virtual float MeasureWidth(const std::string& font, float size, std::string_view utf8,
                               bool bold) const = 0;
    // Distance between two baselines.
    virtual float LineHeight(const std::string& font, float size) const = 0;
    // Baseline distance from the top of a line.
    virtual float Ascent(const std::string& font, float size) const = 0;
    // Horizontal room one inline sprite takes in a line.
    virtual float SpriteAdvance(const std::string& font, float size) const { return size; }

    static const FontMetrics& Get();
    // Null restores the default metrics.
    static void Set(std::shared_ptr<FontMetrics> metrics);
};

class DefaultFontMetrics : public FontMetrics {
public:
    float MeasureWidth(const std::string&, float size, std::string_view utf8, bool) const override;
    float LineHeight(const std::string&, float size) const override { return 1.2f * size; }
    float Ascent(const std::string&, float size) const override { return 0.9f * size; }
};

// Number of code points in a UTF-8 text.
size_t Utf8Length(std::string_view s);

}  // namespace cw

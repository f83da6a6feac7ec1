#pragma once
// Text label with rich text.
//
// Rich-text tags (when richText is on):
//   <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>   colour of the enclosed text
//   <sprite="name" index=0>  <sprite name="name">  <sprite=3>   an inline sprite glyph
//   <b>...</b>  <i>...</i>   bold and italic flags on the runs
// Unknown or malformed tags stay in the text as written. "\n" breaks the line.
//
// Layout() sets the text out in the RectTransform's rectangle with the installed
// FontMetrics (word wrap, alignment, auto-size). The renderer draws RenderRuns(): each run
// is either text (font, pixel size, colour, bold/italic, baseline origin in screen pixels)
// or an inline sprite (sprite name, index, box x..x+width, boxBottom..boxBottom+height,
// colour).
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace cw {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

// One piece of parsed rich text.
struct TextSpan {
    bool isSprite = false;
    std::string text;        // text spans
    std::string spriteName;  // sprite spans ("" with a bare index)
    int spriteIndex = 0;
    bool hasColor = false;  // a <color> tag applies (else the label colour)
    Color color;
    bool bold = false, italic = false;
};
std::vector<TextSpan> ParseRichText(const std::string& text, bool richText = true);
// The text with every recognised tag removed (sprites dropped).
std::string StripRichText(const std::string& text);

// A laid-out piece, in the label's units measured from its rectangle's bottom-left.
struct TextRun {
    bool isSprite = false;
    std::string text;
    std::string spriteName;
    int spriteIndex = 0;
    Color color;  // effective colour (label alpha and groups applied)
    bool bold = false, italic = false;
    float x = 0;         // left edge
    float baseline = 0;  // baseline height
    float width = 0;
    float height = 0;     // text: line height; sprites: box height (one font size)
    float boxBottom = 0;  // sprites: bottom of the box (its top meets the line's ascent)
    int line = 0;
};

struct TextLayout {
    float fontSize = 0;  // size used (after auto-size)
    float width = 0;     // widest line
    float height = 0;    // all lines
    int lineCount = 0;
    std::vector<TextRun> runs;
};

class Text : public Graphic {
public:
    CW_COMPONENT_KIND(Text, kKindGraphic | kKindText);
    Kind kind() const override { return Kind::Text; }

    std::string text;
    std::string font;  // font name; empty: the game's default font
    float fontSize = 36;
    bool enableAutoSizing = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool richText = true;
    bool wordWrap = true;
    float lineSpacing = 0;  // extra space between lines, in font sizes

    Text() { raycastTarget = false; }

    void SetText(const std::string& t) { text = t; }
    // Sets the text out in the current rectangle.
    TextLayout Layout() const;
    // Sets the text out in a box of the given width (no wrapping when width <= 0).
    TextLayout LayoutIn(float width, float height) const;
    // Width of the text on one line (no wrapping) and height at the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    // Runs in screen pixels: x/baseline on screen, width/height and fontPixels scaled.
    struct ScreenRun {
        TextRun run;
        float fontPixels = 0;
    };
    std::vector<ScreenRun> RenderRuns() const;

private:
    TextLayout LayoutAt(float size, float width, float height) const;
};

}  // namespace cw

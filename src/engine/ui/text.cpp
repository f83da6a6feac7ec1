/*
 * Turns a label's marked-up string into positioned, coloured runs. ParseRichText cuts it into
 * styled spans, Atomise splits those into measured words, spaces, sprites and breaks, and LayoutAt
 * wraps the atoms into lines and places them in a box whose origin is bottom-left with y up.
 * LayoutIn picks the font size, Layout supplies the label's own rectangle, and RenderRuns maps the
 * result to the screen. The preferred sizes use the same LayoutAt, so they agree with its wrapping
 * and spacing. Nothing is cached: each call parses and measures again.
 */
#include "engine/ui/text.h"

#include <cctype>
#include <cstdlib>

#include "engine/ui/canvas.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/rect_transform.h"

namespace cw {
namespace {

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string Unquote(std::string v) {
    v = Trim(v);
    // Quotes are removed only as a matching pair, and the length test keeps a lone quote from
    // counting as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseInt(const std::string& s, int& out) {
    // strtol would read an empty string as 0, so it is refused here. Trailing characters are
    // refused below, so "3a" fails and leaves out unchanged.
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != 0) return false;
    out = static_cast<int>(v);
    return true;
}

// Splits `sprite="a b" index=2` into (key, value) pairs; false on a malformed text.
bool ParseAttributes(const std::string& body, std::vector<std::pair<std::string, std::string>>& out) {
    size_t i = 0, n = body.size();
    while (i < n) {
        while (i < n && body[i] == ' ') ++i;
        if (i >= n) break;
        size_t k = i;
        while (i < n && body[i] != '=' && body[i] != ' ') ++i;
        std::string key = body.substr(k, i - k);
        std::string value;
        if (i < n && body[i] == '=') {
            ++i;
            if (i < n && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                size_t v = i;
                while (i < n && body[i] != q) ++i;
                // A quoted value may contain spaces, but a missing closing quote makes the whole
                // text malformed.
                if (i >= n) return false;
                value = body.substr(v, i - v);
                ++i;
            } else {
                size_t v = i;
                while (i < n && body[i] != ' ') ++i;
                value = body.substr(v, i - v);
            }
        }
        if (key.empty()) return false;
        // Keys match in any case; values keep theirs, as sprite names may depend on it.
        for (auto& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        out.emplace_back(key, value);
    }
    return !out.empty();
}

struct Style {
    // While false, the span has no colour of its own and takes the label's.
    bool hasColor = false;
    Color color;
    bool bold = false, italic = false;
};

}  // namespace

std::vector<TextSpan> ParseRichText(const std::string& text, bool richText) {
    std::vector<TextSpan> spans;
    // Holds the style in force before each open colour tag, so nested colours unwind in order.
    // Bold and italic are plain switches with no stack: in <b><b>x</b>y, the y is already regular.
    std::vector<Style> colorStack;
    Style style;
    std::string pending;
    // Closes the text gathered so far as a span in the current style. It must run before the style
    // changes or a sprite is added, otherwise earlier text would take the new style or land after
    // the sprite.
    auto flush = [&] {
        if (pending.empty()) return;
        TextSpan s;
        s.text = std::move(pending);
        s.hasColor = style.hasColor;
        s.color = style.color;
        s.bold = style.bold;
        s.italic = style.italic;
        spans.push_back(std::move(s));
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (!richText || c != '<') {
            pending += c;
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        // With no closing bracket ahead, the < is ordinary text.
        if (close == std::string::npos) {
            pending += c;
            ++i;
            continue;
        }
        std::string body = Trim(text.substr(i + 1, close - i - 1));
        std::string lower = body;
        for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        bool handled = true;
        if (lower == "b" || lower == "/b" || lower == "i" || lower == "/i") {
            flush();
            bool on = lower[0] != '/';
            if (lower.back() == 'b')
                style.bold = on;
            else
                style.italic = on;
        } else if (lower == "/color") {
            flush();
            if (!colorStack.empty()) {
                // Only the colour is restored, so a bold or italic switch made inside the colour
                // tag survives it. A closing tag with nothing open falls back to the label's
                // colour.
                style.hasColor = colorStack.back().hasColor;
                style.color = colorStack.back().color;
                colorStack.pop_back();
            } else {
                style.hasColor = false;
            }
        } else if (lower.rfind("color=", 0) == 0) {
            Color col;
            // Taken from body, not lower, to keep the original case; lowering works byte by byte,
            // so offset 6 fits both.
            std::string v = Unquote(body.substr(6));
            if (Color::FromHex(v.c_str(), col)) {
                flush();
                colorStack.push_back(style);
                style.hasColor = true;
                style.color = col;
            } else {
                // An unreadable colour leaves the tag visible as text and pushes nothing on the
                // stack.
                handled = false;
            }
        } else if (lower.rfind("sprite", 0) == 0 &&
                   (lower.size() == 6 || lower[6] == '=' || lower[6] == ' ')) {
            std::vector<std::pair<std::string, std::string>> attrs;
            TextSpan sp;
            sp.isSprite = true;
            bool ok = true;
            if (lower.size() == 6) {
                ok = false;
            } else if (ParseAttributes(body, attrs)) {
                for (auto& [k, v] : attrs) {
                    if (k == "sprite") {
                        // In <sprite name="x"> the leading word parses as a key without a value,
                        // so it is skipped here.
                        if (v.empty()) continue;
                        int idx;
                        // <sprite=3> is an index; <sprite="name"> a name.
                        if (body.find('"') == std::string::npos && ParseInt(v, idx))
                            sp.spriteIndex = idx;
                        else
                            sp.spriteName = v;
                    } else if (k == "name") {
                        sp.spriteName = v;
                    } else if (k == "index") {
                        if (!ParseInt(v, sp.spriteIndex)) ok = false;
                    } else if (k == "tint" || k == "color") {
                        // accepted, drawn with the text colour
                    } else {
                        ok = false;
                    }
                }
            } else {
                ok = false;
            }
            if (ok) {
                flush();
                sp.hasColor = style.hasColor;
                sp.color = style.color;
                spans.push_back(std::move(sp));
            } else {
                handled = false;
            }
        } else {
            handled = false;
        }
        if (handled) {
            i = close + 1;
        } else {
            // Only the < is emitted and scanning resumes right after it, so a real tag further on
            // is still found. In "a < b <i>x</i>" the first bracket pairs with the > of <i>, fails
            // as a tag, and <i> is then read normally.
            pending += c;
            ++i;
        }
    }
    flush();
    return spans;
}

std::string StripRichText(const std::string& text) {
    std::string out;
    // Unrecognised tags stay in the result, since the parser treats them as text.
    for (auto& s : ParseRichText(text, true))
        if (!s.isSprite) out += s.text;
    return out;
}

namespace {

// A unit of layout: a word piece, a run of spaces, a sprite or a line break.
struct Atom {
    enum Kind { Word, Space, Sprite, Break } kind;
    // Borrowed from the span vector given to Atomise, which must stay alive and unchanged while
    // the atoms are in use.
    const TextSpan* span;
    std::string text;
    float width = 0;
};

std::vector<Atom> Atomise(const std::vector<TextSpan>& spans, const std::string& font, float size) {
    const FontMetrics& fm = FontMetrics::Get();
    std::vector<Atom> atoms;
    for (auto& s : spans) {
        if (s.isSprite) {
            atoms.push_back({Atom::Sprite, &s, {}, fm.SpriteAdvance(font, size)});
            continue;
        }
        // "ab  cd" becomes a word, one two-character space atom and a word. A style change inside
        // a word also splits it, because each span is cut separately; LayoutAt glues those pieces
        // together again.
        size_t i = 0;
        const std::string& t = s.text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                atoms.push_back({Atom::Break, &s, {}, 0});
                ++i;
                continue;
            }
            bool space = t[i] == ' ' || t[i] == '\t';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && ((t[j] == ' ' || t[j] == '\t') == space)) ++j;
            std::string piece = t.substr(i, j - i);
            float w = fm.MeasureWidth(font, size, piece, s.bold);
            atoms.push_back({space ? Atom::Space : Atom::Word, &s, std::move(piece), w});
            i = j;
        }
    }
    return atoms;
}

}  // namespace

TextLayout Text::LayoutAt(float size, float boxW, float boxH) const {
    const FontMetrics& fm = FontMetrics::Get();
    TextLayout out;
    out.fontSize = size;
    auto spans = ParseRichText(text, richText);
    auto atoms = Atomise(spans, font, size);

    // Break into lines: a line holds atoms; words are glued pieces between spaces.
    std::vector<std::vector<const Atom*>> lines(1);
    // Starts with one line, so an empty string still counts as one line and has its height.
    std::vector<float> widths(1, 0.f);
    // A box width of zero or less turns wrapping off, which preferredWidth uses.
    bool wrap = wordWrap && boxW > 0;
    size_t i = 0;
    while (i < atoms.size()) {
        const Atom& a = atoms[i];
        if (a.kind == Atom::Break) {
            lines.emplace_back();
            widths.push_back(0);
            ++i;
            continue;
        }
        if (a.kind == Atom::Space) {
            // Spaces never start a new line themselves; they may run past the box edge.
            lines.back().push_back(&a);
            widths.back() += a.width;
            ++i;
            continue;
        }
        // A word: consecutive Word/Sprite atoms.
        size_t j = i;
        // Measured across all its pieces, so a word is not broken where its style changes or a
        // sprite touches it.
        float w = 0;
        while (j < atoms.size() && (atoms[j].kind == Atom::Word || atoms[j].kind == Atom::Sprite))
            w += atoms[j++].width;
        // In a box 100 wide, a 40-wide word after 70 of content moves to the next line. A word at
        // the start of a line stays there even if it is too wide, since another line would not
        // help. The small margin absorbs float rounding.
        if (wrap && widths.back() > 0 && widths.back() + w > boxW + 0.001f) {
            // Trailing spaces do not count on the broken line.
            while (!lines.back().empty() && lines.back().back()->kind == Atom::Space) {
                widths.back() -= lines.back().back()->width;
                lines.back().pop_back();
            }
            // A line that held only spaces is now empty and is reused, which avoids a blank line.
            if (!lines.back().empty()) {
                lines.emplace_back();
                widths.push_back(0);
            }
        }
        for (size_t k = i; k < j; ++k) lines.back().push_back(&atoms[k]);
        widths.back() += w;
        i = j;
    }

    float lineH = fm.LineHeight(font, size) + lineSpacing * size;
    float ascent = fm.Ascent(font, size);
    out.lineCount = static_cast<int>(lines.size());
    // Extra spacing falls only between lines: with a line height of 20, size 20 and lineSpacing
    // 0.1, three lines take 20 + 2 * 22 = 64.
    out.height = fm.LineHeight(font, size) + (lines.size() - 1) * lineH;
    for (float w : widths) out.width = std::max(out.width, w);

    // Relies on the alignment values running left to right, then top to bottom: 5 gives column 2
    // and row 1, the right edge at middle height.
    int col = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(alignment) / 3;  // 0 top, 1 middle, 2 bottom
    // Height of the block's upper edge: for 40 of text in a box of 100 it is 100, 70 or 40. Text
    // taller than the box spills over without being cut.
    float top = row == 0 ? boxH : (row == 1 ? (boxH + out.height) / 2 : out.height);
    Color base = EffectiveColor();
    Color labelRaw = color;
    for (size_t l = 0; l < lines.size(); ++l) {
        float x = col == 0 ? 0 : (col == 1 ? (boxW - widths[l]) / 2 : boxW - widths[l]);
        float baseline = top - ascent - l * lineH;
        for (const Atom* a : lines[l]) {
            const TextSpan& s = *a->span;
            Color c = base;
            if (s.hasColor) {
                // The tag replaces the label's colour, so the tint is applied to it directly.
                // Dividing by the label's own alpha leaves only the fading applied on top: a label
                // alpha of 0.5 and an effective 0.25 halve the span's alpha. A zero label alpha
                // would divide by zero, so it gives 0.
                c = {s.color.r * tint.r, s.color.g * tint.g, s.color.b * tint.b,
                     labelRaw.a != 0 ? s.color.a * base.a / labelRaw.a : 0.f};
            } else if (a->kind == Atom::Sprite) {
                // Sprites without a colour tag keep their own colours and take only the tint and
                // the label's effective alpha.
                c = {tint.r, tint.g, tint.b, base.a};
            }
            // Neighbouring pieces on one line with the same look join into one run, so a plain
            // line becomes a single run, spaces included.
            bool merge = a->kind != Atom::Sprite && !out.runs.empty() && !out.runs.back().isSprite &&
                         out.runs.back().line == static_cast<int>(l) && out.runs.back().color == c &&
                         out.runs.back().bold == s.bold && out.runs.back().italic == s.italic;
            if (merge) {
                out.runs.back().text += a->text;
                out.runs.back().width += a->width;
            } else {
                TextRun r;
                r.isSprite = a->kind == Atom::Sprite;
                r.text = a->text;
                r.spriteName = s.spriteName;
                r.spriteIndex = s.spriteIndex;
                r.color = c;
                r.bold = s.bold;
                r.italic = s.italic;
                r.x = x;
                r.baseline = baseline;
                r.width = a->width;
                r.height = r.isSprite ? size : fm.LineHeight(font, size);
                // Every box hangs from the top of its line: with baseline 50 and ascent 16, a
                // sprite 20 high has its bottom at 46.
                r.boxBottom = baseline + ascent - r.height;
                r.line = static_cast<int>(l);
                out.runs.push_back(std::move(r));
            }
            x += a->width;
        }
    }
    return out;
}

TextLayout Text::LayoutIn(float w, float h) const {
    if (!enableAutoSizing) return LayoutAt(fontSize, w, h);
    float lo = std::min(fontSizeMin, fontSizeMax), hi = std::max(fontSizeMin, fontSizeMax);
    // Goes down one unit at a time, so the first size that fits is the largest tried. For 12 to 20
    // it tests 20 to 13, then uses 12 without a test. A box side of zero or less sets no limit.
    for (float s = hi; s > lo; s -= 1.f) {
        TextLayout t = LayoutAt(s, w, h);
        bool fitsW = w <= 0 || t.width <= w + 0.001f;
        bool fitsH = h <= 0 || t.height <= h + 0.001f;
        if (fitsW && fitsH) return t;
    }
    return LayoutAt(lo, w, h);
}

TextLayout Text::Layout() const {
    auto* rt = rectTransform();
    // Without a rectangle the size is zero, which means no wrapping and no limit on auto sizing.
    Vec2 s = rt ? rt->size() : Vec2{0, 0};
    return LayoutIn(s.x, s.y);
}

float Text::preferredWidth() const {
    // One line, no wrapping, at the largest size the label may use.
    TextLayout t = LayoutAt(enableAutoSizing ? std::max(fontSizeMin, fontSizeMax) : fontSize, 0, 0);
    return t.width;
}

float Text::preferredHeight() const {
    auto* rt = rectTransform();
    float w = rt ? rt->size().x : 0;
    // Uses the current width for wrapping and the largest allowed size, so an auto-sized label may
    // end up shorter than this.
    return LayoutAt(enableAutoSizing ? std::max(fontSizeMin, fontSizeMax) : fontSize, w, 0).height;
}

std::vector<Text::ScreenRun> Text::RenderRuns() const {
    std::vector<ScreenRun> out;
    auto* rt = rectTransform();
    if (!rt) return out;
    RectTransform::Mapping m = rt->ComputeMapping();
    TextLayout t = Layout();
    float sy = std::abs(m.scale.y), sx = m.scale.x;
    for (auto& r : t.runs) {
        ScreenRun s;
        s.run = r;
        s.run.x = m.offset.x + sx * r.x;
        s.run.baseline = m.offset.y + m.scale.y * r.baseline;
        s.run.width = r.width * std::abs(sx);
        s.run.height = r.height * sy;
        s.run.boxBottom = m.offset.y + m.scale.y * r.boxBottom;
        // With a negative y scale the local bottom becomes the upper edge on screen. At offset 100
        // and scale -2, a box from 10 to 30 maps its bottom to 80; subtracting the height of 40
        // gives the true lower edge, 40.
        if (m.scale.y < 0) s.run.boxBottom -= s.run.height;
        // Taken from the layout rather than fontSize, because auto sizing may have chosen another
        // size.
        s.fontPixels = t.fontSize * sy;
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace cw

#pragma once
// Fonts (SDL_ttf): the real metrics behind the interface's text layout, and text textures
// cached by text, size and style.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/ui/font_metrics.h"

namespace cw::platform {

class FontLibrary {
public:
    // `defaultFontPath`: the game's font file; other font names are looked up beside it
    // ("Quicksand-Regular" -> <dir>/Quicksand-Regular.ttf).
    explicit FontLibrary(std::string defaultFontPath);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool ok() const { return ok_; }
    // The font at a whole pixel size (outline in pixels, 0 for none); null when unusable.
    TTF_Font* Font(const std::string& name, int pixelSize, int outline = 0);
    std::string PathOf(const std::string& name) const;

private:
    std::string defaultPath_;
    bool ok_ = false;
    bool ttfInit_ = false;
    std::map<std::string, TTF_Font*> fonts_;
};

// FontMetrics backed by the library's fonts.
class TtfFontMetrics : public FontMetrics {
public:
    explicit TtfFontMetrics(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}
    float MeasureWidth(const std::string& font, float size, std::string_view utf8, bool bold) const override;
    float LineHeight(const std::string& font, float size) const override;
    float Ascent(const std::string& font, float size) const override;
    float SpriteAdvance(const std::string& font, float size) const override { return size * 1.05f; }

private:
    std::shared_ptr<FontLibrary> fonts_;
};

// White text textures (coloured when drawn), cached.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
        : renderer_(renderer), fonts_(std::move(fonts)) {}
    ~TextCache() { Clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int ascent = 0;  // baseline distance from the texture's top
        int outline = 0;
    };
    // outline > 0: the text grown by that many pixels (for a dark edge behind light text).
    Texture Get(const std::string& font, int pixelSize, const std::string& text, bool bold, int outline = 0);
    void Clear();

private:
    SDL_Renderer* renderer_;
    std::shared_ptr<FontLibrary> fonts_;
    std::map<std::string, std::pair<Texture, std::list<std::string>::iterator>> cache_;
    std::list<std::string> lru_;
};

}  // namespace cw::platform

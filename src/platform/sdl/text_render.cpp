/*
 * Opens fonts by name and pixel size, measures text with them and renders strings into cached
 * white textures. Measuring and rendering both get their fonts from FontLibrary::Font, which keeps
 * them open until the library is destroyed. Without a usable font, measuring falls back to
 * substitute values and rendering returns an empty Texture.
 */
#include "platform/sdl/text_render.h"

#include <cmath>
#include <filesystem>

#include "engine/log.h"

namespace cw::platform {

FontLibrary::FontLibrary(std::string path) : defaultPath_(std::move(path)) {
    if (TTF_Init() != 0) {
        Log::Error(Str("Text cannot be drawn: ", TTF_GetError()));
        return;
    }
    ttfInit_ = true;
    ok_ = Font("", 24) != nullptr;
    if (!ok_) Log::Error(Str("The game's font \"", defaultPath_, "\" cannot be opened: ", TTF_GetError()));
}

// Fonts must be closed before TTF_Quit shuts down the library they belong to.
FontLibrary::~FontLibrary() {
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (ttfInit_) TTF_Quit();
}

std::string FontLibrary::PathOf(const std::string& name) const {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return defaultPath_;
    auto p = std::filesystem::path(defaultPath_).parent_path() / (name + ".ttf");
    std::error_code ec;
    return std::filesystem::exists(p, ec) ? p.string() : defaultPath_;
}

TTF_Font* FontLibrary::Font(const std::string& name, int px, int outline) {
    px = std::clamp(px, 4, 512);
    std::string path = PathOf(name);
    // The key uses the resolved path and clamped size, so unknown names share the default font's
    // entry. The outline is included because SDL_ttf stores it in the font itself.
    std::string key = Str(path, "@", px, "o", outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // A failed open is stored as null too, so it is not retried on each call.
    fonts_[key] = f;
    return f;
}

namespace {
// Measure at a whole size and scale to the asked one.
int BaseSize(float size) {
    return std::max(4, static_cast<int>(std::lround(size)));
}
}  // namespace

float TtfFontMetrics::MeasureWidth(const std::string& font, float size, std::string_view utf8,
                                   bool bold) const {
    if (utf8.empty() || size <= 0) return 0;
    int base = BaseSize(size);
    TTF_Font* f = fonts_->Font(font, base);
    if (!f) return DefaultFontMetrics().MeasureWidth(font, size, utf8, bold);
    int w = 0, h = 0;
    // A string_view need not end in a null, which SDL_ttf requires.
    std::string s(utf8);
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    // Scales back from the whole size: at size 20.4 the base is 20, so a measured width of 100
    // becomes 102.
    return w * size / base;
}

float TtfFontMetrics::LineHeight(const std::string& font, float size) const {
    int base = BaseSize(size);
    TTF_Font* f = fonts_->Font(font, base);
    if (!f) return 1.2f * size;
    return TTF_FontLineSkip(f) * size / base;
}

float TtfFontMetrics::Ascent(const std::string& font, float size) const {
    int base = BaseSize(size);
    TTF_Font* f = fonts_->Font(font, base);
    if (!f) return 0.9f * size;
    return TTF_FontAscent(f) * size / base;
}

// The cache owns the returned texture, which lasts until eviction or Clear, so callers must not
// destroy it. Failures return a null texture and are not cached.
TextCache::Texture TextCache::Get(const std::string& font, int px, const std::string& text, bool bold,
                                  int outline) {
    Texture none;
    if (text.empty()) return none;
    std::string key = Str(font, "@", px, bold ? "b" : "", "o", outline, "|", text);
    if (auto it = cache_.find(key); it != cache_.end()) {
        // The stored iterator must follow the key to the front, or the next hit would erase
        // through a dead one.
        lru_.erase(it->second.second);
        lru_.push_front(key);
        it->second.second = lru_.begin();
        return it->second.first;
    }
    TTF_Font* f = fonts_->Font(font, px, outline);
    if (!f) return none;
    TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return none;
    Texture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.w = s->w;
    t.h = s->h;
    // An outlined font reports its ascent grown by twice the outline; its glyphs sit one
    // outline below the surface top.
    t.ascent = TTF_FontAscent(f) - outline;
    t.outline = outline;
    SDL_FreeSurface(s);
    if (!t.texture) return none;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    lru_.push_front(key);
    cache_[key] = {t, lru_.begin()};
    // Evicts from the least recently used end; the new entry sits at the front, so it is not the
    // one dropped.
    while (cache_.size() > 800) {
        auto old = lru_.back();
        lru_.pop_back();
        auto it = cache_.find(old);
        if (it != cache_.end()) {
            SDL_DestroyTexture(it->second.first.texture);
            cache_.erase(it);
        }
    }
    return t;
}

void TextCache::Clear() {
    for (auto& [k, v] : cache_)
        if (v.first.texture) SDL_DestroyTexture(v.first.texture);
    cache_.clear();
    lru_.clear();
}

}  // namespace cw::platform

#pragma once
// Sprite textures: every SVG under the sprites folder rasterised at the size it is drawn
// at (rounded up to a few fixed steps, so scale animations reuse the same picture), tinted
// when asked, and kept until the window's scale changes.
#include <SDL.h>

#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/hsv_tint.h"
#include "platform/sdl/svg_raster.h"

namespace cw::platform {

struct SpriteInfo {
    bool found = false;
    double width = 0, height = 0;    // SVG pixels
    float border[4] = {0, 0, 0, 0};  // 9-slice borders in SVG pixels: left, bottom, right, top
};

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::string spritesDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    const SpriteInfo& Info(const std::string& name);
    // Whether the sprite exists (without reporting a missing one).
    bool Has(const std::string& name);
    // A texture at least `pixelW` x `pixelH` (fewer when the picture is smaller than a
    // cache step), or null when the sprite does not exist. outW/outH: the texture's size.
    SDL_Texture* Get(const std::string& name, float pixelW, float pixelH, const HsvTint& tint = {},
                     int* outW = nullptr, int* outH = nullptr);
    // Number of rasterisations so far (a frame that draws only cached sprites adds none).
    long long rasterCount() const { return rasterCount_; }
    size_t textureCount() const { return textures_.size(); }
    // Whether every pixel of a texture from Get is fully opaque.
    bool IsOpaque(SDL_Texture* t) const { return opaque_.count(t) != 0; }
    // A texture that must outlive the next trims (a batch waiting to be drawn); null: none.
    void Pin(SDL_Texture* t) { pinned_ = t; }
    // Exact sizes: a sprite drawn at the same pixel size a few times running gets a picture
    // of exactly that size (a software renderer then copies it without scaling); sizes
    // that keep changing (a scale animation) still use the fixed steps.
    void SetExactSizes(bool on) { exact_ = on; }
    // Bytes of pixels held: untinted rasters kept for tinting, and the textures.
    size_t rasterBytes() const { return pixelBytes_; }
    size_t textureBytes() const { return textureBytes_; }
    // Counts textures destroyed (by trims or Clear): what was made from them is stale.
    long long dropCount() const { return drops_; }
    void Clear();

    // Size step a requested size rounds up to.
    static int StepSize(float pixels);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::list<std::string>::iterator lru;
    };
    SDL_Texture* Upload(const RasterImage& img);
    void Touch(Entry& e, const std::string& key);
    void Trim();

    SDL_Renderer* renderer_;
    std::string dir_;
    std::map<std::string, SpriteInfo> info_;
    void Drop(SDL_Texture* t, int w, int h);
    struct Seen {
        int w = 0, h = 0, runs = 0;
    };

    std::map<std::string, RasterImage> pixels_;  // untinted rasters of tinted sprites, by size key
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_set<SDL_Texture*> opaque_;
    std::list<std::string> lru_;
    std::string key_;  // scratch
    SDL_Texture* pinned_ = nullptr;
    bool exact_ = false;
    std::unordered_map<std::string, Seen> seen_;  // last exact size asked for, by name and tint
    long long rasterCount_ = 0;
    size_t pixelBytes_ = 0;
    size_t textureBytes_ = 0;
    long long drops_ = 0;
};

}  // namespace cw::platform

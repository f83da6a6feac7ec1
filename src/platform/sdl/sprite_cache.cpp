/*
 * Serves sprite textures rasterised from SVG files at about the size they are drawn. Get turns a
 * request into a pixel size, builds a key from name, size and tint, and on a miss rasterises,
 * tints and uploads. textures_ holds the entries and lru_ their order of use; an entry keeps an
 * iterator into lru_, so the two must change together. Trim applies the budgets after an
 * insertion, and drops_ moves on when textures are destroyed.
 */
#include "platform/sdl/sprite_cache.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"

namespace cw::platform {
namespace {
constexpr size_t kMaxTextures = 600;
// Textures beyond this many bytes go, least recently drawn first (at the window's scale
// the farm draws about 40 MB of them).
constexpr size_t kMaxTextureBytes = 64u << 20;
// Untinted rasters are kept only to tint them again without rasterising; a few MB hold
// the chickens' pictures at the sizes drawn.
constexpr size_t kMaxPixelBytes = 12u << 20;

// Hue is rounded to tenths and saturation to hundredths, so nearly equal tints share a texture:
// hue 12.34 with saturation 0.8 appends "|123,80". A tint that changes neither appends nothing and
// shares the untinted key.
void AppendTintKey(std::string& key, const HsvTint& t) {
    if (!t.ChangesHueOrSaturation()) return;
    key += '|';
    key += std::to_string(std::lround(t.hueShift * 10));
    key += ',';
    key += std::to_string(std::lround(t.saturation * 100));
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string dir)
    : renderer_(renderer), dir_(std::move(dir)) {
    // Nine-slice borders of interface pieces.
    std::ifstream f(dir_ + "/slices.json");
    if (!f) return;
    std::stringstream ss;
    ss << f.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(Str("Sprite slices ", dir_, "/slices.json is not a JSON object; ignoring it"));
        return;
    }
    for (auto& [name, v] : j.items()) {
        SpriteInfo& info = info_[name];
        std::string err;
        info.found = SvgSize(dir_ + "/" + name + ".svg", info.width, info.height, &err);
        // A single number sets all four borders, and an array must have exactly four items, a
        // non-number among them counting as 0. Any other value leaves the borders as they were.
        if (v.is_number()) {
            for (float& b : info.border) b = v.get<float>();
        } else if (v.is_array() && v.size() == 4) {
            for (int i = 0; i < 4; ++i) info.border[i] = v[i].is_number() ? v[i].get<float>() : 0.f;
        }
    }
}

SpriteCache::~SpriteCache() {
    Clear();
}

void SpriteCache::Clear() {
    for (auto& [k, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    if (!textures_.empty()) ++drops_;
    textures_.clear();
    opaque_.clear();
    lru_.clear();
    pixels_.clear();
    pixelBytes_ = 0;
    textureBytes_ = 0;
}

// Measures the file before calling Info, so asking about a missing sprite neither logs a warning
// nor stores an entry.
bool SpriteCache::Has(const std::string& name) {
    if (auto it = info_.find(name); it != info_.end()) return it->second.found;
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return false;
    double w, h;
    if (!SvgSize(dir_ + "/" + name + ".svg", w, h, nullptr)) return false;
    return Info(name).found;
}

const SpriteInfo& SpriteCache::Info(const std::string& name) {
    auto it = info_.find(name);
    if (it != info_.end()) return it->second;
    // The entry is made before the file is looked at, so a miss is remembered too and the disk is
    // not tried again for that name.
    SpriteInfo& info = info_[name];
    std::string err;
    info.found = !name.empty() && name.find('/') == std::string::npos &&
                 name.find("..") == std::string::npos &&
                 SvgSize(dir_ + "/" + name + ".svg", info.width, info.height, &err);
    if (!info.found) Log::Once(LogLevel::Warning, Str("Sprite \"", name, "\" not found in ", dir_));
    return info;
}

int SpriteCache::StepSize(float px) {
    if (px <= 8) return 8;
    // Quarter-octave steps: 8, 10, 11, 13, 16, 19, 23, 27, 32, ...
    double k = std::ceil(std::log2(px) * 4 - 1e-6);
    int s = static_cast<int>(std::ceil(std::pow(2.0, k / 4)));
    return std::min(s, 4096);
}

SDL_Texture* SpriteCache::Upload(const RasterImage& img) {
    // ARGB: the layout of the usual window surfaces, so software copies need no swizzle.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       img.width, img.height);
    if (!t) return nullptr;
    std::vector<unsigned char> bgra(img.rgba.begin(), img.rgba.end());
    // The packed ARGB format lies in memory as B, G, R, A on little-endian machines, so red and
    // blue change places.
    for (size_t i = 0; i + 3 < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
    SDL_UpdateTexture(t, nullptr, bgra.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    bool opaque = true;
    // One alpha below 255 ends the scan; a texture that passes is listed in opaque_ until it is
    // dropped.
    for (size_t i = 3; i < img.rgba.size() && opaque; i += 4) opaque = img.rgba[i] == 255;
    if (opaque) opaque_.insert(t);
    textureBytes_ += img.rgba.size();
    return t;
}

void SpriteCache::Drop(SDL_Texture* t, int w, int h) {
    if (!t) return;
    ++drops_;
    opaque_.erase(t);
    SDL_DestroyTexture(t);
    // Takes off what Upload added, four bytes a pixel; the min stops the unsigned total from
    // wrapping below zero.
    textureBytes_ -= std::min(textureBytes_, static_cast<size_t>(w) * h * 4);
}

void SpriteCache::Touch(Entry& e, const std::string&) {
    // Splicing moves the node without invalidating iterators, so the entry's lru stays correct.
    lru_.splice(lru_.begin(), lru_, e.lru);
}

void SpriteCache::Trim() {
    // The newest texture (front) always stays: it is about to be drawn.
    while ((textures_.size() > kMaxTextures || textureBytes_ > kMaxTextureBytes) && lru_.size() > 1) {
        auto key = lru_.back();
        auto it = textures_.find(key);
        // The pinned texture is moved to second place instead of being dropped, and the loop goes
        // on with the next oldest. Once two or fewer remain it must break, or it would pick the
        // pinned one forever while over budget.
        if (it != textures_.end() && it->second.texture == pinned_ && pinned_) {
            lru_.splice(std::next(lru_.begin()), lru_, std::prev(lru_.end()));  // keep it for now
            it->second.lru = std::next(lru_.begin());
            if (lru_.size() <= 2) break;
            continue;
        }
        lru_.pop_back();
        if (it != textures_.end()) {
            Drop(it->second.texture, it->second.w, it->second.h);
            textures_.erase(it);
        }
    }
    if (pixelBytes_ > kMaxPixelBytes) {
        pixels_.clear();
        pixelBytes_ = 0;
    }
}

// Returns a texture the cache owns, or null when the sprite is missing, cannot be rasterised or
// cannot be uploaded; outW and outH are then left unwritten. A later Get may evict it, so callers
// should not hold it without watching for drops.
SDL_Texture* SpriteCache::Get(const std::string& name, float pw, float ph, const HsvTint& tint, int* outW,
                              int* outH) {
    const SpriteInfo& info = Info(name);
    if (!info.found) return nullptr;
    // The larger ratio makes the picture cover the request in both directions while keeping its
    // proportions. A 100 x 50 sprite asked for at 20 x 20 has scale 0.4 and long side 40, stepped
    // up to 46, giving 46 x 23.
    double scale = std::max(pw / info.width, ph / info.height);
    int longSide = StepSize(static_cast<float>(scale * std::max(info.width, info.height)));
    double s = longSide / std::max(info.width, info.height);
    int w = std::max(1, static_cast<int>(std::lround(info.width * s)));
    int h = std::max(1, static_cast<int>(std::lround(info.height * s)));
    if (exact_ && pw >= 1 && ph >= 1 && pw <= 4096 && ph <= 4096) {
        // The size a software copy draws at (it drops the fractions).
        int ew = static_cast<int>(pw), eh = static_cast<int>(ph);
        key_.assign(name);
        AppendTintKey(key_, tint);
        Seen& seen = seen_[key_];
        if (seen.w == ew && seen.h == eh) {
            ++seen.runs;
        } else {
            seen = {ew, eh, 1};
        }
        // The exact size is used from the third request in a row with the same whole-pixel size
        // for this name and tint. A sprite that is growing or shrinking keeps resetting the run
        // and stays on the stepped sizes, which avoids a new raster for each pixel of change.
        if (seen.runs >= 3) {
            w = ew;
            h = eh;
        }
    }
    key_.assign(name);
    key_ += '@';
    key_ += std::to_string(w);
    key_ += 'x';
    key_ += std::to_string(h);
    // The part up to here names the untinted raster in pixels_, which the different tints of one
    // size share.
    size_t sizeKeyLength = key_.size();
    AppendTintKey(key_, tint);
    if (auto it = textures_.find(key_); it != textures_.end()) {
        Touch(it->second, key_);
        if (outW) *outW = it->second.w;
        if (outH) *outH = it->second.h;
        return it->second.texture;
    }
    std::string key = key_;
    std::string sizeKey = key.substr(0, sizeKeyLength);
    bool tinted = tint.ChangesHueOrSaturation();
    auto pit = pixels_.find(sizeKey);
    RasterImage fresh;
    const RasterImage* raster = pit == pixels_.end() ? nullptr : &pit->second;
    if (!raster) {
        std::string err;
        ++rasterCount_;
        if (!RasteriseSvg(dir_ + "/" + name + ".svg", w, h, fresh, &err)) {
            Log::Once(LogLevel::Error, Str("Sprite \"", name, "\" cannot be drawn: ", err));
            return nullptr;
        }
        raster = &fresh;
        // Only a tinted picture is likely to be asked for again in another tint.
        if (tinted) {
            // The size is added before the move, which empties fresh. From here raster points into
            // pixels_, so Trim, which may clear that map, must not run until the upload is done.
            pixelBytes_ += fresh.rgba.size();
            raster = &pixels_.emplace(sizeKey, std::move(fresh)).first->second;
        }
    }
    SDL_Texture* tex;
    if (tinted) {
        // Tinting works in place, so it is done on a copy and the stored raster stays untinted for
        // the next tint.
        RasterImage copy = *raster;
        // The last two fields are fixed at 1 because the key records hue and saturation alone;
        // tints differing just in those fields share this texture.
        HsvTint colourOnly{tint.hueShift, tint.saturation, 1, 1};
        ApplyHsvTint(copy.rgba.data(), copy.rgba.size() / 4, colourOnly);
        tex = Upload(copy);
    } else {
        tex = Upload(*raster);
    }
    if (!tex) return nullptr;
    // The key goes to the front first so that the entry can store its iterator, and Trim then
    // spares it as the newest.
    lru_.push_front(key);
    textures_[key] = Entry{tex, w, h, lru_.begin()};
    if (outW) *outW = w;
    if (outH) *outH = h;
    Trim();
    return tex;
}

}  // namespace cw::platform

#include "platform/sdl/sprite_cache.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace cw::platform {
namespace {
constexpr size_t kMaxTextures = 600;
constexpr size_t kMaxPixelBytes = 96u << 20;

std::string TintKey(const HsvTint& t) {
    if (!t.ChangesHueOrSaturation()) return "";
    return Str("|", std::lround(t.hueShift * 10), ",", std::lround(t.saturation * 100));
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string dir) : renderer_(renderer), dir_(std::move(dir)) {
    // Nine-slice borders of interface pieces.
    std::ifstream f(dir_ + "/slices.json");
    if (!f) return;
    std::stringstream ss;
    ss << f.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(Str("Sprite slices ", dir_, "/slices.json is not a JSON object; ignoring it"));
        return;
    }
    for (auto& [name, v] : j.items()) {
        SpriteInfo& info = info_[name];
        std::string err;
        info.found = SvgSize(dir_ + "/" + name + ".svg", info.width, info.height, &err);
        if (v.is_number()) {
            for (float& b : info.border) b = v.get<float>();
        } else if (v.is_array() && v.size() == 4) {
            for (int i = 0; i < 4; ++i) info.border[i] = v[i].is_number() ? v[i].get<float>() : 0.f;
        }
    }
}

SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::Clear() {
    for (auto& [k, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textures_.clear();
    lru_.clear();
    pixels_.clear();
    pixelBytes_ = 0;
}

bool SpriteCache::Has(const std::string& name) {
    if (auto it = info_.find(name); it != info_.end()) return it->second.found;
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
    double w, h;
    if (!SvgSize(dir_ + "/" + name + ".svg", w, h, nullptr)) return false;
    return Info(name).found;
}

const SpriteInfo& SpriteCache::Info(const std::string& name) {
    auto it = info_.find(name);
    if (it != info_.end()) return it->second;
    SpriteInfo& info = info_[name];
    std::string err;
    info.found = !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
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
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void SpriteCache::Touch(Entry& e, const std::string& key) {
    lru_.erase(e.lru);
    lru_.push_front(key);
    e.lru = lru_.begin();
}

void SpriteCache::Trim() {
    while (textures_.size() > kMaxTextures && !lru_.empty()) {
        auto key = lru_.back();
        lru_.pop_back();
        auto it = textures_.find(key);
        if (it != textures_.end()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            textures_.erase(it);
        }
    }
    if (pixelBytes_ > kMaxPixelBytes) {
        pixels_.clear();
        pixelBytes_ = 0;
    }
}

SDL_Texture* SpriteCache::Get(const std::string& name, float pw, float ph, const HsvTint& tint, int* outW, int* outH) {
    const SpriteInfo& info = Info(name);
    if (!info.found) return nullptr;
    double scale = std::max(pw / info.width, ph / info.height);
    int longSide = StepSize(static_cast<float>(scale * std::max(info.width, info.height)));
    double s = longSide / std::max(info.width, info.height);
    int w = std::max(1, static_cast<int>(std::lround(info.width * s)));
    int h = std::max(1, static_cast<int>(std::lround(info.height * s)));
    std::string sizeKey = Str(name, "@", w, "x", h);
    std::string key = sizeKey + TintKey(tint);
    if (auto it = textures_.find(key); it != textures_.end()) {
        Touch(it->second, key);
        if (outW) *outW = it->second.w;
        if (outH) *outH = it->second.h;
        return it->second.texture;
    }
    auto pit = pixels_.find(sizeKey);
    if (pit == pixels_.end()) {
        RasterImage img;
        std::string err;
        ++rasterCount_;
        if (!RasteriseSvg(dir_ + "/" + name + ".svg", w, h, img, &err)) {
            Log::Once(LogLevel::Error, Str("Sprite \"", name, "\" cannot be drawn: ", err));
            return nullptr;
        }
        pixelBytes_ += img.rgba.size();
        pit = pixels_.emplace(sizeKey, std::move(img)).first;
    }
    SDL_Texture* tex;
    if (tint.ChangesHueOrSaturation()) {
        RasterImage tinted = pit->second;
        HsvTint colourOnly{tint.hueShift, tint.saturation, 1, 1};
        ApplyHsvTint(tinted.rgba.data(), tinted.rgba.size() / 4, colourOnly);
        tex = Upload(tinted);
    } else {
        tex = Upload(pit->second);
    }
    if (!tex) return nullptr;
    lru_.push_front(key);
    textures_[key] = Entry{tex, w, h, lru_.begin()};
    if (outW) *outW = w;
    if (outH) *outH = h;
    Trim();
    return tex;
}

}  // namespace cw::platform

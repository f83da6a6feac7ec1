#pragma once
// Draws one frame of the scene: the camera's background, world sprites and particles in
// sorting order, then every interface canvas (images, sliced and filled images, rich
// text with inline sprites, masks and canvas-group alpha), inside the letterboxed
// viewport.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_render.h"
#include "platform/sdl/viewport.h"

namespace cw {
class Image;
class Text;
class SpriteRenderer;
class ParticleSystem;
struct DrawItem;
}  // namespace cw

namespace cw::platform {

class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, const std::string& spritesDir, std::shared_ptr<FontLibrary> fonts);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void SetViewport(const Viewport& v) { viewport_ = v; }
    const Viewport& viewport() const { return viewport_; }
    // Clears and draws everything (does not present).
    void Draw();

    SpriteCache& sprites() { return sprites_; }
    TextCache& texts() { return texts_; }
    Color letterboxColor{0.16f, 0.10f, 0.06f, 1};

    // Figures of the last Draw: world sprites and particles drawn with a plain copy, batched
    // geometry calls (turned or flipped quads sharing a texture), and whether the camera's
    // background colour was filled in (it is not when the backmost sprite hides it).
    int plainCopies() const { return plainCopies_; }
    int turnedCopies() const { return turnedCopies_; }  // turned by SDL on the copy
    int geometryCalls() const { return geometryCalls_; }
    bool backgroundFilled() const { return backgroundFilled_; }

private:
    // World quads: a plain copy when neither turned nor flipped, else (hardware renderers) a
    // quad in a batch of the same texture, drawn by Flush or when another texture or a
    // plain copy comes; software renderers copy a turned picture kept from earlier frames
    // when `steady` (its angle and colour rarely change; tinted ones too), else let SDL
    // turn it.
    void Copy(SDL_Texture* tex, const SDL_FRect& dst, double angle, SDL_FPoint centre, int flip,
              SDL_Color colour, bool steady);
    bool CopyTurned(SDL_Texture* tex, const SDL_FRect& dst, double angle, SDL_FPoint centre, int flip,
                    SDL_Color colour);
    void DropTurned(bool all);
    // Drops the made pictures when the sprite cache let go of their sources.
    void FollowSpriteDrops();
    // A new w x h picture, cleared, with `src` tinted by `tint` and unblended drawn into it
    // by `draw`; the renderer's target, blending and clip are put back. Null on failure.
    SDL_Texture* MakePicture(int w, int h, SDL_Texture* src, SDL_Color tint,
                             const std::function<void()>& draw);
    bool CopySliced(SDL_Texture* tex, int tw, int th, const SpriteInfo& info, const SDL_FRect& dst,
                    float canvasScale, Color c);
    static constexpr int kSlicedPanel = 1 << 8;  // TurnKey::flip of a put-together panel
    void AddQuad(SDL_Texture* tex, const SDL_FRect& dst, double angle, SDL_FPoint centre, int flip,
                 SDL_Color colour);
    void Flush();
    bool CoversViewport(const SpriteRenderer& r);
    void DrawWorldSprite(const SpriteRenderer& r);
    void DrawParticles(const ParticleSystem& p);
    void DrawImage(const Image& img, const DrawItem& d);
    void DrawText(const Text& t, const DrawItem& d);
    void DrawSliced(SDL_Texture* tex, int tw, int th, const SpriteInfo& info, const SDL_FRect& dst,
                    float canvasScale);
    void DrawRadial(SDL_Texture* tex, const Image& img, const Rect& r, Color c);
    void FillRect(const Rect& screen, Color c);
    void SetClip(bool clipped, const Rect& screen);
    SDL_FRect ToDraw(const Rect& screen) const;

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    std::shared_ptr<FontLibrary> fonts_;
    TextCache texts_;
    Viewport viewport_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVerts_;
    std::vector<int> batchIndices_;
    int plainCopies_ = 0, geometryCalls_ = 0, turnedCopies_ = 0;
    bool backgroundFilled_ = true;
    bool software_ = false;
    bool clipped_ = false;
    SDL_Rect clip_{};
    long long frame_ = 0;
    long long turnedDrops_ = 0;
    struct TurnKey {
        SDL_Texture* texture;
        int w, h;
        float angle;
        int flip;
        uint32_t rgb;  // colour modulation baked in
        bool operator==(const TurnKey&) const = default;
    };
    struct TurnHash {
        size_t operator()(const TurnKey& k) const {
            size_t h = std::hash<const void*>()(k.texture);
            h = h * 31 + static_cast<size_t>(k.w * 4099 + k.h);
            h = h * 31 + std::hash<float>()(k.angle);
            return (h * 31 + static_cast<size_t>(k.flip)) * 31 + k.rgb;
        }
    };
    struct Turned {
        SDL_Texture* texture;
        int w, h;
        long long frame;
    };
    std::unordered_map<TurnKey, Turned, TurnHash> turned_;
};

}  // namespace cw::platform

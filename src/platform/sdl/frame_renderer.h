#pragma once
// Draws one frame of the scene: the camera's background, world sprites and particles in
// sorting order, then every interface canvas (images, sliced and filled images, rich
// text with inline sprites, masks and canvas-group alpha), inside the letterboxed
// viewport.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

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
    int geometryCalls() const { return geometryCalls_; }
    bool backgroundFilled() const { return backgroundFilled_; }

private:
    // World quads: a plain copy when neither turned nor flipped, else a quad in a batch of
    // the same texture (drawn by Flush, or when another texture or a plain copy comes).
    void Copy(SDL_Texture* tex, const SDL_FRect& dst, double angle, SDL_FPoint centre, int flip, SDL_Color colour);
    void AddQuad(SDL_Texture* tex, const SDL_FRect& dst, double angle, SDL_FPoint centre, int flip, SDL_Color colour);
    void Flush();
    bool CoversViewport(const SpriteRenderer& r);
    void DrawWorldSprite(const SpriteRenderer& r);
    void DrawParticles(const ParticleSystem& p);
    void DrawImage(const Image& img, const DrawItem& d);
    void DrawText(const Text& t, const DrawItem& d);
    void DrawSliced(SDL_Texture* tex, int tw, int th, const SpriteInfo& info, const SDL_FRect& dst, float canvasScale);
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
    int plainCopies_ = 0, geometryCalls_ = 0;
    bool backgroundFilled_ = true;
};

}  // namespace cw::platform

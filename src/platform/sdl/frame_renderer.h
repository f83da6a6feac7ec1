#pragma once
// Draws one frame of the scene: the camera's background, world sprites and particles in
// sorting order, then every interface canvas (images, sliced and filled images, rich
// text with inline sprites, masks and canvas-group alpha), inside the letterboxed
// viewport.
#include <SDL.h>

#include <memory>
#include <string>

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

private:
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
};

}  // namespace cw::platform

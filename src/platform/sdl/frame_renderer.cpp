/*
 * Paints one frame through SDL: the bars, the camera's background, the sorted world, then the
 * interface. World pictures go through Copy, which chooses between a plain copy, a cached turned
 * picture and a batch of rotated quads; the interface draws directly, so the batch has to be sent
 * before it starts. For software renderers, finished pictures are kept in turned_, keyed by source
 * texture and emptied when the sprite cache's drop count changes. Positions are in screen
 * coordinates with y upwards until the drawing step turns them into SDL's, where y runs down.
 */
#include "platform/sdl/frame_renderer.h"

#include <cmath>
#include <variant>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_list.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace cw::platform {
namespace {

// Clamped before scaling, because the cast would wrap: 1.2 would become 306 and then 50, but gives
// 255. 0.5 gives 128.
Uint8 U8(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255));
}

void Modulate(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, U8(c.r), U8(c.g), U8(c.b));
    SDL_SetTextureAlphaMod(t, U8(c.a));
}

// Weighted brightness, with green counting most; DrawText compares it with a limit to decide
// whether letters need a dark edge.
float Luma(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

SDL_Color ToColor(Color c) {
    return {U8(c.r), U8(c.g), U8(c.b), U8(c.a)};
}

}  // namespace

// Sends the waiting quads in one call and leaves the batch empty. It has to run before anything is
// drawn directly, or the quads would land on top of later pictures.
void FrameRenderer::Flush() {
    // Undoes the Pin made in AddQuad on both ways out, the early return included.
    sprites_.Pin(nullptr);
    if (!batchTexture_ || batchVerts_.empty()) {
        batchTexture_ = nullptr;
        batchVerts_.clear();
        batchIndices_.clear();
        return;
    }
    // The vertex colours carry each quad's modulation.
    SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture_, 255);
    SDL_RenderGeometry(renderer_, batchTexture_, batchVerts_.data(), static_cast<int>(batchVerts_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    ++geometryCalls_;
    batchTexture_ = nullptr;
    batchVerts_.clear();
    batchIndices_.clear();
}

// Queues one turned quad. A batch holds a single texture, so another texture sends the waiting
// quads first; only direct neighbours are merged, which keeps the drawing order.
void FrameRenderer::AddQuad(SDL_Texture* tex, const SDL_FRect& dst, double angle, SDL_FPoint centre, int flip,
                            SDL_Color colour) {
    if (tex != batchTexture_) {
        Flush();
        batchTexture_ = tex;
        sprites_.Pin(tex);
    }
    // Corners about the centre, turned clockwise on screen as SDL_RenderCopyEx does.
    float rad = static_cast<float>(angle * Mathf::PI / 180.0);
    float c = std::cos(rad), s = std::sin(rad);
    float cx = dst.x + centre.x, cy = dst.y + centre.y;
    float xs[2] = {-centre.x, dst.w - centre.x}, ys[2] = {-centre.y, dst.h - centre.y};
    // A flip swaps the texture coordinates, not the corners: flipped horizontally, us is {1, 0},
    // so the left edge shows the picture's right side.
    float u0 = (flip & SDL_FLIP_HORIZONTAL) ? 1.f : 0.f, v0 = (flip & SDL_FLIP_VERTICAL) ? 1.f : 0.f;
    float us[2] = {u0, 1 - u0}, vs[2] = {v0, 1 - v0};
    int base = static_cast<int>(batchVerts_.size());
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            SDL_Vertex v;
            // With y pointing down this turns clockwise: at 90 degrees, a corner 10 to the right
            // of the centre lands 10 below it.
            v.position = {cx + xs[i] * c - ys[j] * s, cy + xs[i] * s + ys[j] * c};
            v.color = colour;
            v.tex_coord = {us[i], vs[j]};
            batchVerts_.push_back(v);
        }
    // Corners are numbered top left 0, top right 1, bottom left 2, bottom right 3, and the two
    // triangles share the edge from 1 to 2. base skips the quads already queued, so the second
    // quad starts at 4.
    for (int k : {0, 1, 2, 1, 3, 2}) batchIndices_.push_back(base + k);
}

// A direct copy flushes first, so that quads queued earlier stay underneath. Software renderers
// return before the last line and so never queue quads.
void FrameRenderer::Copy(SDL_Texture* tex, const SDL_FRect& dst, double angle, SDL_FPoint centre, int flip,
                         SDL_Color colour, bool steady) {
    bool tinted = colour.r != 255 || colour.g != 255 || colour.b != 255;
    // steady marks a picture likely to look the same next frame. Particles pass false, as a cached
    // picture of each would soon be useless. An unturned sprite without a tint gains nothing from
    // the cache and takes the plain copy.
    if (software_ && steady && tinted && angle == 0 && flip == SDL_FLIP_NONE) {
        if (CopyTurned(tex, dst, angle, centre, flip, colour)) return;
    }
    if (angle == 0 && flip == SDL_FLIP_NONE) {
        Flush();
        SDL_SetTextureColorMod(tex, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(tex, colour.a);
        // An opaque picture drawn opaque needs no blending (a plain copy of its pixels).
        bool opaque = colour.a == 255 && sprites_.IsOpaque(tex);
        SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        // Other draws, such as DrawImage, set no blend mode themselves, so blending has to be
        // switched back on.
        if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        ++plainCopies_;
        return;
    }
    if (software_) {
        Flush();
        // A false answer (size out of bounds, cache full, no texture) only means that the picture
        // is turned during this copy instead.
        if (steady && CopyTurned(tex, dst, angle, centre, flip, colour)) return;
        SDL_SetTextureColorMod(tex, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(tex, colour.a);
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, &centre, static_cast<SDL_RendererFlip>(flip));
        ++turnedCopies_;
        return;
    }
    AddQuad(tex, dst, angle, centre, flip, colour);
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& spritesDir,
                             std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer), sprites_(renderer, spritesDir), fonts_(fonts), texts_(renderer, fonts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Cached pictures are drawn into target textures, so a software renderer without them leaves
    // software_ false and takes the quad path.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                (info.flags & SDL_RENDERER_TARGETTEXTURE);
    sprites_.SetExactSizes(software_);
}

// SDL frees a renderer's textures together with the renderer, so this object has to go first.
FrameRenderer::~FrameRenderer() {
    DropTurned(true);
}

void FrameRenderer::DropTurned(bool all) {
    for (auto it = turned_.begin(); it != turned_.end();) {
        // A picture last used in frame 10 survives frames 11 and 12 and goes in frame 13, since 13
        // - 10 is more than 2. erase already returns the next entry, so only a kept one moves the
        // iterator.
        if (all || frame_ - it->second.frame > 2) {
            SDL_DestroyTexture(it->second.texture);
            it = turned_.erase(it);
        } else {
            ++it;
        }
    }
}

// A software renderer turns a picture pixel by pixel on every copy, and tints it (colour
// modulation) at several times the cost of a plain copy; a sprite that keeps its angle and
// colour (an egg at rest in the pile, a chicken) is turned and tinted once into a texture
// of its own and then copied plainly. Pictures that keep changing are dropped after a few
// frames.
bool FrameRenderer::CopyTurned(SDL_Texture* tex, const SDL_FRect& dst, double angle, SDL_FPoint centre,
                               int flip, SDL_Color colour) {
    // Whole pixels go into the key, so widths of 40.2 and 40.9 share one picture.
    int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w < 1 || h < 1 || w > 1024 || h > 1024) return false;
    // The key holds the source's address, which SDL may give to a new texture once the old one is
    // destroyed, so outdated entries must go before the lookup.
    FollowSpriteDrops();
    // The alpha stays out of the key because it is applied at each copy, so a fading sprite keeps
    // its one picture.
    uint32_t rgb = (static_cast<uint32_t>(colour.r) << 16) | (colour.g << 8) | colour.b;
    TurnKey key{tex, w, h, static_cast<float>(angle), flip, rgb};
    auto it = turned_.find(key);
    if (it == turned_.end()) {
        // A full cache only refuses new pictures; those already in it are still found and drawn.
        if (turned_.size() >= 2048) return false;
        float rad = static_cast<float>(angle * Mathf::PI / 180.0);
        float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
        int pad = angle == 0 ? 0 : 2;
        // Size of the box around the turned picture: 40 by 20 at 30 degrees spans 44.6 by 37.3,
        // rounded up and padded to 47 by 40. The padding leaves room for the turned edges.
        int bw = static_cast<int>(std::ceil(w * c + h * s)) + pad,
            bh = static_cast<int>(std::ceil(w * s + h * c)) + pad;
        // Centred in the texture, since the null centre passed below makes SDL turn the box about
        // its own middle.
        SDL_FRect inner{(bw - dst.w) / 2, (bh - dst.h) / 2, dst.w, dst.h};
        // Unturned, the picture fills its texture exactly, without the shift that the lost
        // fraction of dst.w would cause.
        if (angle == 0) inner = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        SDL_Texture* t = MakePicture(bw, bh, tex, {colour.r, colour.g, colour.b, 255}, [&] {
            SDL_RenderCopyExF(renderer_, tex, nullptr, &inner, angle, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        });
        if (!t) return false;
        it = turned_.emplace(key, Turned{t, bw, bh, frame_}).first;
    }
    it->second.frame = frame_;
    // The picture's centre turns about the pivot as SDL_RenderCopyEx turns the box.
    float rad = static_cast<float>(angle * Mathf::PI / 180.0);
    float c = std::cos(rad), s = std::sin(rad);
    // The way from the pivot to the middle of the box. For a 40 by 20 box turned by 90 degrees
    // about its top left corner, (20, 10) becomes (-10, 20): left of the pivot and below it.
    float mx = dst.w / 2 - centre.x, my = dst.h / 2 - centre.y;
    float cx = dst.x + centre.x + mx * c - my * s, cy = dst.y + centre.y + mx * s + my * c;
    SDL_FRect out{cx - it->second.w / 2.f, cy - it->second.h / 2.f, static_cast<float>(it->second.w),
                  static_cast<float>(it->second.h)};
    if (angle == 0) out = {dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
    SDL_SetTextureColorMod(it->second.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(it->second.texture, colour.a);
    SDL_RenderCopyF(renderer_, it->second.texture, nullptr, &out);
    ++plainCopies_;
    return true;
}

// Repeats the check made at the start of Draw before each cache lookup, so a count that changed
// during the frame empties the cache too.
void FrameRenderer::FollowSpriteDrops() {
    if (sprites_.dropCount() == turnedDrops_) return;
    DropTurned(true);
    turnedDrops_ = sprites_.dropCount();
}

// Runs draw with a new, fully transparent texture as the target and returns it, or null when it
// cannot be created. The caller owns the result; both users store it in turned_, where DropTurned
// destroys it. The source is copied without blending, so its alpha is stored as it is and not
// mixed with the empty ground.
SDL_Texture* FrameRenderer::MakePicture(int w, int h, SDL_Texture* src, SDL_Color tint,
                                        const std::function<void()>& draw) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureColorMod(src, tint.r, tint.g, tint.b);
    // Full whatever tint.a holds, because the users of the finished picture apply the alpha when
    // they copy it.
    SDL_SetTextureAlphaMod(src, 255);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    draw();
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, was);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Set again from the remembered values, so drawing goes on inside the same limits whatever the
    // switch of targets did to them.
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// A screen rectangle grows upwards from its bottom left corner and SDL's grows downwards from the
// top left, so the upper edge, y + height, becomes SDL's y.
SDL_FRect FrameRenderer::ToDraw(const Rect& r) const {
    return {viewport_.ToDrawX(r.x), viewport_.ToDrawY(r.y + r.height), r.width, r.height};
}

// Draws at once without flushing, which is fine for its callers: they run before the world is
// queued or after it has been sent.
void FrameRenderer::FillRect(const Rect& r, Color c) {
    SDL_SetRenderDrawColor(renderer_, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
    SDL_FRect d = ToDraw(r);
    SDL_RenderFillRectF(renderer_, &d);
}

// Keeps the clip inside the viewport, so nothing spills onto the bars, and remembers it in clip_
// for MakePicture to restore.
void FrameRenderer::SetClip(bool clipped, const Rect& r) {
    SDL_Rect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    clipped_ = true;
    if (!clipped) {
        clip_ = vp;
        SDL_RenderSetClipRect(renderer_, &vp);
        return;
    }
    SDL_FRect f = ToDraw(r);
    // Rounded outwards so that partly covered pixels stay visible: from 10.4 to 20.2 the clip
    // opens 10 to 21, a width of 11.
    SDL_Rect c{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
               static_cast<int>(std::ceil(f.x + f.w) - std::floor(f.x)),
               static_cast<int>(std::ceil(f.y + f.h) - std::floor(f.y))};
    SDL_Rect out;
    if (!SDL_IntersectRect(&c, &vp, &out)) out = {vp.x, vp.y, 0, 0};
    // One pixel outside the target hides everything without relying on how SDL treats an empty
    // rectangle.
    if (out.w <= 0 || out.h <= 0) out = {-10, -10, 1, 1};  // nothing open
    clip_ = out;
    SDL_RenderSetClipRect(renderer_, &out);
}

// In doubt the answer is false: a needless fill only costs time, while a wrong true would let the
// bars' colour show through.
bool FrameRenderer::CoversViewport(const SpriteRenderer& r) {
    // Drawn unrotated and opaque over the whole viewport: what was there before is hidden.
    if (r.sprite.empty() || r.gameObject().rotation() != 0) return false;
    HsvTint tint = r.tint();
    if (r.color.a < 1 || tint.alpha < 1) return false;
    Rect box = r.ScreenRect();
    const SpriteInfo& info = sprites_.Info(r.sprite);
    if (!info.found) return false;
    Rect drawn = box;
    if (r.preserveAspect) {
        // The smaller ratio makes the picture fit whole: 200 by 100 in a 300 by 300 box has ratios
        // 1.5 and 3, so it becomes 300 by 150 with 75 free above and below. DrawWorldSprite does
        // the same sum, and the two must agree.
        float s = std::min(box.width / static_cast<float>(info.width),
                           box.height / static_cast<float>(info.height));
        float w = static_cast<float>(info.width) * s, h = static_cast<float>(info.height) * s;
        drawn = {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
    }
    if (drawn.x > 0 || drawn.y > 0 || drawn.x + drawn.width < static_cast<float>(viewport_.w) ||
        drawn.y + drawn.height < static_cast<float>(viewport_.h))
        return false;
    // The same name, size and tint that DrawWorldSprite asks for, so the test is made on the
    // picture that will be drawn.
    SDL_Texture* tex = sprites_.Get(r.sprite, drawn.width, drawn.height, tint);
    return tex && sprites_.IsOpaque(tex);
}

// The order of the steps is the order of the layers, each painted over the one before. frame_
// moves first because DropTurned measures ages against it.
void FrameRenderer::Draw() {
    plainCopies_ = geometryCalls_ = turnedCopies_ = 0;
    ++frame_;
    // Turned pictures are keyed by their source texture, which may since have gone.
    DropTurned(sprites_.dropCount() != turnedDrops_);
    turnedDrops_ = sprites_.dropCount();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The clear reaches the whole target, and this colour stays visible only around the viewport.
    SDL_SetRenderDrawColor(renderer_, U8(letterboxColor.r), U8(letterboxColor.g), U8(letterboxColor.b), 255);
    SDL_RenderClear(renderer_);
    Color bg = Camera::main() ? Camera::main()->backgroundColor : Color{0.98f, 0.89f, 0.69f, 1};
    SetClip(false, {});

    // Without an engine or a list, only the bars and the background are drawn; the interface is
    // skipped as well.
    RenderList* world = Engine::HasCurrent() ? RenderList::Current() : nullptr;
    const std::vector<RenderList::Entry>* items = world ? &world->Sorted() : nullptr;
    // The camera's background, unless the backmost sprite covers it.
    bool covered =
        items && !items->empty() && items->front().sprite && CoversViewport(*items->front().sprite);
    // The list is drawn from front() onwards, so front() is the backmost entry. When that is a
    // particle system, the background is filled.
    backgroundFilled_ = !covered;
    if (!covered)
        FillRect({0, 0, static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)},
                 {bg.r, bg.g, bg.b, 1});

    if (items) {
        // World: sprites and particle systems in one sorted list.
        for (const auto& it : *items) {
            if (it.sprite)
                DrawWorldSprite(*it.sprite);
            else
                DrawParticles(*it.particles);
        }
        // The interface bypasses the batch, so quads still waiting here would otherwise miss their
        // place beneath it.
        Flush();

        // Interface.
        for (const DrawItem& d : BuildDrawList()) {
            if (!d.visible || d.color.a <= 0.001f || !d.graphic) continue;
            // Set anew for each item, so one item's clip cannot carry over to the next; an
            // unclipped item gets the whole viewport.
            SetClip(d.clipped, d.clipRect);
            if (d.graphic->kind() == Graphic::Kind::Image)
                DrawImage(static_cast<const Image&>(*d.graphic), d);
            else
                DrawText(static_cast<const Text&>(*d.graphic), d);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void FrameRenderer::DrawWorldSprite(const SpriteRenderer& r) {
    if (r.sprite.empty()) return;
    Rect box = r.ScreenRect();
    if (box.width < 0.5f || box.height < 0.5f) return;
    const SpriteInfo& info = sprites_.Info(r.sprite);
    if (!info.found) return;
    Rect drawn = box;
    if (r.preserveAspect) {
        float s = std::min(box.width / static_cast<float>(info.width),
                           box.height / static_cast<float>(info.height));
        float w = static_cast<float>(info.width) * s, h = static_cast<float>(info.height) * s;
        drawn = {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
    }
    HsvTint tint = r.tint();
    int tw, th;
    SDL_Texture* tex = sprites_.Get(r.sprite, drawn.width, drawn.height, tint, &tw, &th);
    if (!tex) return;
    // The value darkens through the colour modulation: 0.5 on a white sprite gives 128 in each
    // channel. Clamped, it cannot brighten.
    float v = Mathf::Clamp01(tint.value);
    SDL_Color colour =
        ToColor({r.color.r * v, r.color.g * v, r.color.b * v, r.color.a * Mathf::Clamp01(tint.alpha)});
    SDL_FRect dst = ToDraw(drawn);
    // Rotate about the pivot (the object's position).
    Vec2 pivotScreen = WorldView::Get().WorldToScreen(r.gameObject().position());
    // SDL takes the centre relative to the box; it may lie outside it.
    SDL_FPoint centre{viewport_.ToDrawX(pivotScreen.x) - dst.x, viewport_.ToDrawY(pivotScreen.y) - dst.y};
    Vec3 ls = r.gameObject().lossyScale();
    int flip = SDL_FLIP_NONE;
    // A negative scale mirrors just as flipX does, and the two cancel out: flipX with an x scale
    // of -1 is drawn unflipped.
    if (r.flipX != (ls.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (r.flipY != (ls.y < 0)) flip |= SDL_FLIP_VERTICAL;
    // Negated because rotation runs counter-clockwise and SDL turns clockwise.
    Copy(tex, dst, -r.gameObject().rotation(), centre, flip, colour, true);
}

void FrameRenderer::DrawParticles(const ParticleSystem& p) {
    if (p.particles().empty()) return;
    float ppu = 1;
    {
        // Pixels per world unit, measured by mapping two points one unit apart, so particle sizes
        // follow the current view.
        Vec2 a = WorldView::Get().WorldToScreen({0, 0, 0});
        Vec2 b = WorldView::Get().WorldToScreen({1, 0, 0});
        ppu = std::fabs(b.x - a.x);
    }
    // One texture at the largest particle's size serves them all. Asking for each size separately
    // could change the texture between particles and split the batch.
    float maxSize = 0;
    for (auto& q : p.particles()) maxSize = std::max(maxSize, q.size);
    int tw, th;
    SDL_Texture* tex = sprites_.Get(p.sprite, maxSize * ppu, maxSize * ppu, {}, &tw, &th);
    if (!tex) return;
    float aspect = static_cast<float>(tw) / std::max(th, 1);
    for (auto& q : p.particles()) {
        Vec2 s = WorldView::Get().WorldToScreen(p.WorldPosition(q));
        float h = q.size * ppu, w = h * aspect;
        // The size is the longer side: at 20 pixels, an aspect of 2 gives 20 by 10 and an aspect
        // of 0.5 gives 10 by 20.
        if (aspect > 1) {
            w = q.size * ppu;
            h = w / aspect;
        }
        SDL_FRect dst{viewport_.ToDrawX(s.x) - w / 2, viewport_.ToDrawY(s.y) - h / 2, w, h};
        Copy(tex, dst, -q.rotation, {w / 2, h / 2}, SDL_FLIP_NONE, ToColor(q.color), false);
    }
}

// Software renderers: a nine-sliced panel is put together once at its size (nine scaled
// copies) and then drawn with one plain copy while its size holds.
bool FrameRenderer::CopySliced(SDL_Texture* tex, int tw, int th, const SpriteInfo& info, const SDL_FRect& dst,
                               float canvasScale, Color c) {
    int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w < 1 || h < 1 || w > 2048 || h > 2048) return false;
    FollowSpriteDrops();
    // Shares the map with CopyTurned. canvasScale takes the angle's place, since the border widths
    // depend on it, and kSlicedPanel takes the flip's, to mark the entry as a panel.
    TurnKey key{tex, w, h, canvasScale, kSlicedPanel, 0};
    auto it = turned_.find(key);
    if (it == turned_.end()) {
        if (turned_.size() >= 2048) return false;
        // The nine pieces do not overlap, so drawing them unblended is exact.
        SDL_Texture* t = MakePicture(w, h, tex, {255, 255, 255, 255}, [&] {
            DrawSliced(tex, tw, th, info, {0, 0, dst.w, dst.h}, canvasScale);
        });
        if (!t) return false;
        it = turned_.emplace(key, Turned{t, w, h, frame_}).first;
    }
    it->second.frame = frame_;
    // The panel was put together untinted, so one picture of a size serves every colour and alpha.
    Modulate(it->second.texture, c);
    SDL_FRect out{dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, it->second.texture, nullptr, &out);
    return true;
}

// Cuts the picture into three columns and three rows along its borders. Corners follow canvasScale
// alone, edges stretch along one axis and the middle along both. It only copies, so the texture's
// colour has to be set beforehand.
void FrameRenderer::DrawSliced(SDL_Texture* tex, int tw, int th, const SpriteInfo& info, const SDL_FRect& dst,
                               float canvasScale) {
    // Borders in texture pixels and on screen.
    float sx = tw / static_cast<float>(info.width), sy = th / static_cast<float>(info.height);
    // Stored as left, bottom, right, top. The rows below run from the top, so the last one takes
    // the bottom border.
    float bl = info.border[0], bb = info.border[1], br = info.border[2], bt = info.border[3];
    float srcL = bl * sx, srcR = br * sx, srcT = bt * sy, srcB = bb * sy;
    float dL = bl * canvasScale, dR = br * canvasScale, dT = bt * canvasScale, dB = bb * canvasScale;
    // Shrink the borders when the box is smaller than them.
    float fx = (dL + dR) > dst.w ? dst.w / (dL + dR) : 1, fy = (dT + dB) > dst.h ? dst.h / (dT + dB) : 1;
    // Opposite borders shrink by one factor: 30 and 10 in a box 20 wide become 15 and 5, and the
    // middle column disappears.
    dL *= fx;
    dR *= fx;
    dT *= fy;
    dB *= fy;
    float sxs[4] = {0, srcL, tw - srcR, static_cast<float>(tw)};
    float sys[4] = {0, srcT, th - srcB, static_cast<float>(th)};
    float dxs[4] = {dst.x, dst.x + dL, dst.x + dst.w - dR, dst.x + dst.w};
    float dys[4] = {dst.y, dst.y + dT, dst.y + dst.h - dB, dst.y + dst.h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect s{static_cast<int>(std::lround(sxs[i])), static_cast<int>(std::lround(sys[j])),
                       static_cast<int>(std::lround(sxs[i + 1] - sxs[i])),
                       static_cast<int>(std::lround(sys[j + 1] - sys[j]))};
            SDL_FRect d{dxs[i], dys[j], dxs[i + 1] - dxs[i], dys[j + 1] - dys[j]};
            // A side without a border, or a box used up by its borders, leaves empty pieces.
            if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            SDL_RenderCopyF(renderer_, tex, &s, &d);
        }
}

// Draws the filled part as a fan of triangles from the sweep's centre to the edge of the box.
// Angles are in degrees with 0 to the right and 90 up.
void FrameRenderer::DrawRadial(SDL_Texture* tex, const Image& img, const Rect& r, Color c) {
    float amount = Mathf::Clamp01(img.fillAmount);
    if (amount <= 0) return;
    float sweep = img.fillMethod == Image::FillMethod::Radial360   ? 360.f
                  : img.fillMethod == Image::FillMethod::Radial180 ? 180.f
                                                                   : 90.f;
    Vec2 centre = r.center();
    float start = 0;
    // Brings any origin into 0 to 3: -1 % 4 is -1 in C++, and adding 4 gives 3.
    int o = ((img.fillOrigin % 4) + 4) % 4;
    if (img.fillMethod == Image::FillMethod::Radial90) {
        // A quarter turns about a corner, in the order bottom left, top left, top right, bottom
        // right. From the bottom left, clockwise runs from 90, straight up, to 0.
        static const float cwStart[4] = {90, 0, -90, -180};
        Vec2 corners[4] = {
            {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        centre = corners[o];
        start = cwStart[o];
    } else {
        static const float originAngle[4] = {-90, 180, 90, 0};  // bottom, left, top, right
        if (img.fillMethod == Image::FillMethod::Radial180) {
            Vec2 mids[4] = {{r.x + r.width / 2, r.y},
                            {r.x, r.y + r.height / 2},
                            {r.x + r.width / 2, r.y + r.height},
                            {r.x + r.width, r.y + r.height / 2}};
            centre = mids[o];
            // A half turns about the middle of one side. For the bottom the start is -180, to the
            // left, and clockwise passes over the top to the right.
            start = originAngle[o] - 90;
        } else {
            start = originAngle[o];
        }
    }
    // Clockwise runs down from `start`; counter-clockwise runs up from the other end of the
    // range (a full circle starts at the origin either way).
    float dir = -1;
    if (!img.fillClockwise) {
        dir = 1;
        // The quarter at the bottom left then starts at 0 instead of 90 and runs up to 90.
        if (img.fillMethod != Image::FillMethod::Radial360) start -= sweep;
    }
    float total = sweep * amount;
    // Follows a ray from the centre to the nearest side: in a 100 by 100 box, 0 degrees from the
    // middle gives t = 50. The small limits skip sides the ray runs along, where the division
    // would blow up. Without a usable side the point falls back to the centre.
    auto edgePoint = [&](float deg) {
        float a = deg * Mathf::PI / 180;
        Vec2 d{std::cos(a), std::sin(a)};
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
        if (t > 1e8f || t < 0) t = 0;
        return centre + d * t;
    };
    std::vector<float> angles;
    // 97 angles bound 96 triangles, each 3.75 degrees wide for a full circle.
    const int steps = 96;
    for (int i = 0; i <= steps; ++i) angles.push_back(start + dir * total * i / steps);
    SDL_Color col{U8(c.r), U8(c.g), U8(c.b), U8(c.a)};
    auto vert = [&](Vec2 p) {
        SDL_Vertex v;
        v.position = {viewport_.ToDrawX(p.x), viewport_.ToDrawY(p.y)};
        v.color = col;
        // Taken from the point's place in the box, so the sweep uncovers the picture without
        // distorting it. v is turned over because textures run downwards.
        v.tex_coord = {r.width > 0 ? (p.x - r.x) / r.width : 0,
                       r.height > 0 ? 1 - (p.y - r.y) / r.height : 0};
        return v;
    };
    std::vector<SDL_Vertex> verts;
    SDL_Vertex cv = vert(centre);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        verts.push_back(cv);
        verts.push_back(vert(edgePoint(angles[i])));
        verts.push_back(vert(edgePoint(angles[i + 1])));
    }
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

void FrameRenderer::DrawImage(const Image& img, const DrawItem& d) {
    Rect r = d.worldRect;
    if (r.width <= 0 || r.height <= 0) return;
    Color c = d.color;
    auto* rt = img.rectTransform();
    float rotation = img.gameObject().transform.localRotation;
    Vec2 ws = rt ? rt->WorldScale() : Vec2{1, 1};
    // Without its sign, as it scales border widths; mirroring is left to the flips further down.
    float canvasScale = std::fabs(ws.y);
    if (img.sprite.empty()) {
        if (img.type == Image::Type::Filled && (img.fillMethod == Image::FillMethod::Horizontal ||
                                                img.fillMethod == Image::FillMethod::Vertical)) {
            // The part is given in fractions of the box: x 0.25 and width 0.5 in a box 200 wide
            // start 50 in and cover 100.
            Rect f = img.FilledFraction();
            r = {r.x + r.width * f.x, r.y + r.height * f.y, r.width * f.width, r.height * f.height};
        }
        FillRect(r, c);
        return;
    }
    const SpriteInfo& info = sprites_.Info(img.sprite);
    if (!info.found) {
        FillRect(r, {c.r, c.g, c.b, c.a * 0.5f});
        return;
    }
    if (img.preserveAspect && img.type != Image::Type::Sliced) {
        float s =
            std::min(r.width / static_cast<float>(info.width), r.height / static_cast<float>(info.height));
        float w = static_cast<float>(info.width) * s, h = static_cast<float>(info.height) * s;
        // The free space is shared out by the pivot, not halved as for world sprites: with 100 to
        // spare in width, a pivot x of 0.25 leaves 25 on the left.
        Vec2 piv = rt ? rt->pivot : Vec2{0.5f, 0.5f};
        r = {r.x + (r.width - w) * piv.x, r.y + (r.height - h) * piv.y, w, h};
    }
    int tw = 0, th = 0;
    SDL_Texture* tex;
    bool sliced = img.type == Image::Type::Sliced &&
                  (info.border[0] + info.border[1] + info.border[2] + info.border[3]) > 0;
    // Asked for at the sprite's own size times the canvas scale, not at the box's size, so the
    // borders come at the scale they are drawn at.
    if (sliced)
        tex = sprites_.Get(img.sprite, static_cast<float>(info.width * canvasScale),
                           static_cast<float>(info.height * canvasScale), {}, &tw, &th);
    else
        tex = sprites_.Get(img.sprite, r.width, r.height, {}, &tw, &th);
    if (!tex) return;
    // Modulation stays on a texture until it is set again, so it has to be set before each use.
    Modulate(tex, c);
    SDL_FRect dst = ToDraw(r);
    if (sliced) {
        if (!software_ || !CopySliced(tex, tw, th, info, dst, canvasScale, c))
            DrawSliced(tex, tw, th, info, dst, canvasScale);
        return;
    }
    if (img.type == Image::Type::Filled) {
        if (img.fillMethod == Image::FillMethod::Horizontal ||
            img.fillMethod == Image::FillMethod::Vertical) {
            Rect f = img.FilledFraction();  // fractions of the whole, bottom-left origin
            // Texture rows run from the top: the lowest 0.3 of a texture 100 high (y 0, height
            // 0.3) starts at row 70 and takes 30 rows.
            SDL_Rect src{static_cast<int>(std::lround(f.x * tw)),
                         static_cast<int>(std::lround((1 - f.y - f.height) * th)),
                         static_cast<int>(std::lround(f.width * tw)),
                         static_cast<int>(std::lround(f.height * th))};
            Rect part{r.x + r.width * f.x, r.y + r.height * f.y, r.width * f.width, r.height * f.height};
            if (src.w <= 0 || src.h <= 0 || part.width <= 0 || part.height <= 0) return;
            SDL_FRect pd = ToDraw(part);
            SDL_RenderCopyF(renderer_, tex, &src, &pd);
        } else {
            DrawRadial(tex, img, r, c);
        }
        return;
    }
    int flip = SDL_FLIP_NONE;
    if (ws.x < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (ws.y < 0) flip |= SDL_FLIP_VERTICAL;
    if (rotation != 0 || flip != SDL_FLIP_NONE) {
        // The element's own pivot is measured from the drawn box, so an image made smaller by
        // preserveAspect still turns about the same point.
        Vec2 pivot = rt ? rt->WorldPivot() : r.center();
        SDL_FPoint centre{viewport_.ToDrawX(pivot.x) - dst.x, viewport_.ToDrawY(pivot.y) - dst.y};
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -rotation, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    } else {
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    }
}

void FrameRenderer::DrawText(const Text& t, const DrawItem& d) {
    for (const auto& sr : t.RenderRuns()) {
        const TextRun& run = sr.run;
        if (run.color.a <= 0.001f) continue;
        if (run.isSprite) {
            // Inline sprites by name ("coin" finds icon_coin too) or by bare index.
            std::string name = run.spriteName.empty() ? Str("sprite_", run.spriteIndex) : run.spriteName;
            if (!sprites_.Has(name) && sprites_.Has("icon_" + name)) name = "icon_" + name;
            Rect box{run.x, run.boxBottom, run.width, run.height};
            const SpriteInfo& info = sprites_.Info(name);
            if (!info.found) continue;
            float s = std::min(box.width / static_cast<float>(info.width),
                               box.height / static_cast<float>(info.height));
            float w = static_cast<float>(info.width) * s, h = static_cast<float>(info.height) * s;
            Rect fit{box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
            SDL_Texture* tex = sprites_.Get(name, fit.width, fit.height);
            if (!tex) continue;
            // Inline sprites keep their own colours; only the alpha follows the text.
            Modulate(tex, {1, 1, 1, run.color.a});
            SDL_FRect dst = ToDraw(fit);
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
            continue;
        }
        // Letters are rendered at a whole size of at least 4 and scaled to the exact one: 18.4 is
        // rendered at 18 and drawn 1.022 times as large.
        int px = std::max(4, static_cast<int>(std::lround(sr.fontPixels)));
        float scale = sr.fontPixels / px;
        // Light text gets a dark edge so it reads on any background.
        if (Luma(run.color) > 0.72f) {
            // The edge grows with the text: 1 pixel below a size of 28, then 2 from 28 on.
            int outline = std::max(1, px / 14);
            auto o = texts_.Get(t.font, px, run.text, run.bold, outline);
            if (o.texture) {
                // Drawn first, so it lies beneath the letters; the shift by the outline's width
                // lines the two up.
                SDL_FRect dst{viewport_.ToDrawX(run.x) - o.outline * scale,
                              viewport_.ToDrawY(run.baseline) - o.ascent * scale, o.w * scale, o.h * scale};
                Modulate(o.texture, {0.29f, 0.16f, 0.09f, run.color.a * 0.9f});
                SDL_RenderCopyF(renderer_, o.texture, nullptr, &dst);
            }
        }
        auto tx = texts_.Get(t.font, px, run.text, run.bold, 0);
        if (!tx.texture) continue;
        // Placing the top one ascent above the baseline lets runs of different sizes stand on the
        // same line.
        SDL_FRect dst{viewport_.ToDrawX(run.x), viewport_.ToDrawY(run.baseline) - tx.ascent * scale,
                      tx.w * scale, tx.h * scale};
        Modulate(tx.texture, run.color);
        if (run.italic) {
            SDL_RenderCopyExF(renderer_, tx.texture, nullptr, &dst, -4, nullptr, SDL_FLIP_NONE);
        } else {
            SDL_RenderCopyF(renderer_, tx.texture, nullptr, &dst);
        }
    }
}

}  // namespace cw::platform

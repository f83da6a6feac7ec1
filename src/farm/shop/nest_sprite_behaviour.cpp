/*
 * Picks a nest picture and its tint from a level and puts them on an Image. ChangeNestSprite
 * checks the input and settles picture and tint, then hands both to Apply, directly or through the
 * delayed ApplyLater. The level and tint state change only in Apply, so during the delay they
 * still describe the picture on screen.
 */
#include "farm/shop/nest_sprite_behaviour.h"

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "farm/slots/farm_services.h"

namespace cw {

void NestSpriteBehaviour::Awake() {
    if (!nestImage) nestImage = GetComponent<Image>();
    if (Image* img = nestImage.get()) originalColor_ = img->color;
}

Color NestSpriteBehaviour::TintForLevel(int nestLevel) {
    // Only green drops, by 0.19 a level from 5 on: level 5 gives 1, level 7 gives 0.62, and from
    // level 11 the clamp holds it at 0.
    return Color{1, Mathf::Clamp(1.f - 0.19f * static_cast<float>(nestLevel - 5), 0.f, 1.f), 1, 1};
}

void NestSpriteBehaviour::ChangeNestSprite(int nestLevel, bool useParticleEffect) {
    const NestHost* host = FarmServices::Host();
    std::vector<std::string> sprites = host ? host->NestSprites() : std::vector<std::string>{};
    if (sprites.empty()) {
        Log::Error("WARNING. NestSpriteBehaviour.ChangeNestSprite: nestSprites array has no items!");
        return;
    }
    if (nestLevel < 0) {
        Log::Error(
            Str("WARNING. NestSpriteBehaviour.ChangeNestSprite: given nestLevel:", nestLevel, " invalid."));
        return;
    }
    // Levels count from 0: with five pictures, level 4 shows the last one plain and level 5 shows
    // it tinted.
    bool tint = nestLevel >= static_cast<int>(sprites.size());
    std::string sprite = tint ? sprites.back() : sprites[static_cast<size_t>(nestLevel)];
    if (useParticleEffect) {
        const Template* fx = host ? host->NestLevelUpParticlePrefab() : nullptr;
        if (!fx)
            Log::Error("nest particle effect is null");
        else
            Publish(ParticlesRequested{fx, gameObject().position()});
        if (isActiveAndEnabled()) {
            // The routine takes its own copy of the sprite name, because this local is gone before
            // the wait ends.
            StartRoutine(ApplyLater(sprite, nestLevel, tint));
            return;
        }
    }
    Apply(sprite, nestLevel, tint);
}

Routine NestSpriteBehaviour::ApplyLater(std::string sprite, int nestLevel, bool tint) {
    co_await Wait::Seconds(0.25);
    Apply(sprite, nestLevel, tint);
}

void NestSpriteBehaviour::Apply(const std::string& sprite, int nestLevel, bool tint) {
    level_ = nestLevel;
    tint_ = tint;
    Image* img = nestImage.get();
    if (!img) return;
    img->sprite = sprite;
    img->color = tint ? TintForLevel(nestLevel) : originalColor_;
}

}  // namespace cw

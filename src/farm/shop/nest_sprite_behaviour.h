#pragma once
// NestSpriteBehaviour: the nest picture, chosen by the nest's star level from the play
// view's list of nest pictures; levels past the list use the last picture, reddened.
#include <string>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace cw {

class Image;

class NestSpriteBehaviour : public Component {
public:
    Handle<Image> nestImage;

    void ChangeNestSprite(int nestLevel, bool useParticleEffect);

    int levelInUse() const { return level_; }
    bool tinted() const { return tint_; }
    // The tint of a level past the end of the picture list.
    static Color TintForLevel(int nestLevel);

    void Awake() override;

private:
    void Apply(const std::string& sprite, int nestLevel, bool tint);
    Routine ApplyLater(std::string sprite, int nestLevel, bool tint);

    Color originalColor_ = Color::White();
    int level_ = -1;
    bool tint_ = false;
};

}  // namespace cw

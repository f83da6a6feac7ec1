#pragma once
// SaveFailureBanner: tells the player, once, that the game cannot save ("Your progress
// can't be saved: No space left on device"). It follows SaveStatus (core/save): the banner
// comes up when saving starts to fail, stays until the player closes it with "OK", and
// goes by itself when a save works again. A later failure (after saves worked) shows it
// again. The game keeps running underneath; nothing is blocked.
#include <cstdint>
#include <string>

#include "engine/handle.h"
#include "engine/object.h"

namespace cw {

class Text;

class SaveFailureBanner : public Component {
public:
    static inline SaveFailureBanner* instance = nullptr;

    Handle<GameObject> panel;  // shown and hidden
    Handle<Text> message;

    // "Your progress can't be saved: <reason>" with the reason's first letter as given.
    static std::string MessageFor(const std::string& reason);

    // The banner under a canvas, hidden until a save fails.
    static SaveFailureBanner* Create(GameObject* canvas);

    bool showing() const;
    // The OK button.
    void Dismiss();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    uint64_t shownEpisode_ = 0;  // the failure last shown (0: none yet)
};

}  // namespace cw

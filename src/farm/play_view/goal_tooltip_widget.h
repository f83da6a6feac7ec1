#pragma once
// GoalTooltipWidget: the goal bubble and the pointing hand of the goal tooltip.
#include <string>

#include "engine/handle.h"
#include "engine/object.h"

namespace cw {

class Image;
class Text;

class GoalTooltipWidget : public Component {
public:
    Handle<GameObject> bubble;
    Handle<Text> label;
    Handle<Image> hand;

    void SetVisible(bool visible);
    void SetText(const std::string& text, bool hidden);
    // Points the hand at an object (none: the hand stays where it is).
    void PointAt(GameObject* target, bool mirrored);
    void SetHandShown(bool shown);
    // The bubble sits on the room browser's header line or just under it.
    void SetHeaderUnderRoomBrowser(bool under);

    bool visible() const { return visible_; }
    const std::string& text() const { return text_; }
    bool handShown() const { return handShown_; }
    GameObject* target() const { return target_.get(); }

    void LateUpdate() override;

private:
    bool visible_ = false, handShown_ = false, mirrored_ = false;
    std::string text_;
    Handle<GameObject> target_;
};

}  // namespace cw

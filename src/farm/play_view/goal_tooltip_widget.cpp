/*
 * Keeps the wanted visibility, text and hand state in members and derives from them which objects
 * are active, so the setters work in any order. Once per frame the hand is placed beside its
 * target.
 */
#include "farm/play_view/goal_tooltip_widget.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/ui.h"

namespace cw {

void GoalTooltipWidget::SetVisible(bool visible) {
    visible_ = visible;
    // An empty text hides the bubble but not the hand, which allows a hand on its own.
    if (GameObject* b = bubble.get()) b->SetActive(visible && !text_.empty());
    if (Image* h = hand.get()) h->gameObject().SetActive(visible && handShown_);
}

void GoalTooltipWidget::SetText(const std::string& text, bool hidden) {
    text_ = hidden ? std::string() : text;
    if (Text* l = label.get()) l->SetText(text_);
    SetVisible(visible_);
}

void GoalTooltipWidget::PointAt(GameObject* target, bool mirrored) {
    // A null target keeps the old one; mirrored is still updated.
    if (target) target_ = target;
    mirrored_ = mirrored;
}

void GoalTooltipWidget::SetHandShown(bool shown) {
    handShown_ = shown;
    SetVisible(visible_);
}

void GoalTooltipWidget::SetHeaderUnderRoomBrowser(bool under) {
    if (RectTransform* rt = RectOf(bubble.get())) rt->anchoredPosition.y = under ? -150.f : -96.f;
}

void GoalTooltipWidget::LateUpdate() {
    Image* h = hand.get();
    GameObject* t = target_.get();
    if (!h || !t || !h->gameObject().activeSelf()) return;
    RectTransform* rt = h->rectTransform();
    if (!rt) return;
    const Vec2 at = ScreenPositionOf(*t);
    // A gentle bob towards the target.
    const float bob = 6.f * std::sin(Time::time() * 6.f);
    // The bob runs from -6 to 6 about once a second, so the hand sits 12 to 24 units to the side
    // of and below the target, on the left when mirrored.
    rt->SetWorldPivot({at.x + (mirrored_ ? -1.f : 1.f) * (18.f + bob), at.y - 18.f - bob});
    h->gameObject().transform.localScale = {mirrored_ ? -1.f : 1.f, 1, 1};
}

}  // namespace cw

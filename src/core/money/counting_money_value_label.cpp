/*
 * Turns each new amount into a timed count. SetValue fixes the start, target and clock, Update
 * interpolates between them on each call, and Show writes the text when the rounded number has
 * changed. Amounts are compared and shown rounded, so a change too small to see starts nothing.
 */
#include "core/money/counting_money_value_label.h"

#include <algorithm>

#include "engine/engine.h"

namespace cw {

void CountingMoneyValueLabel::SetValue(const MoneyValue& val) {
    if (working_ && working_->currency() != val.currency()) {
        working_ = MoneyValue(val.currency(), 0);
        lastShownRounded_.reset();  // the icon changes even if the number does not
    }
    float rounded = val.RoundedAmount();
    if (rounded == lastSetAmount_) return;
    if (counting_) {
        // A value arriving mid-count only moves the target; the clock and start value stay, so
        // steady gains do not keep restarting the count.
        targetValue_ = rounded;
    } else {
        // Nothing set yet (-1): the first count starts from 0, so a label never flashes
        // "-1" before its first value.
        const float from = hasValue_ ? lastSetAmount_ : 0.f;
        working_ = MoneyValue(val.currency(), from);
        startTime_ = Time::timeAsDouble();
        startValue_ = from;
        targetValue_ = rounded;
        counting_ = true;
    }
    lastSetAmount_ = rounded;
    hasValue_ = true;
}

void CountingMoneyValueLabel::Update() {
    if (!counting_ || !working_) return;
    float duration = startValue_ > targetValue_ ? countdownEffectDuration : effectDuration;
    float phase = duration > 0 ? static_cast<float>((Time::timeAsDouble() - startTime_) / duration) : 1.0f;
    if (phase >= 1) {
        phase = 1;
        counting_ = false;
    }
    // From 100 to 200 in 0.75 s, 0.375 s gives phase 0.5 and shows 150.
    working_->amount = startValue_ + std::clamp(phase, 0.0f, 1.0f) * (targetValue_ - startValue_);
    Show();
}

void CountingMoneyValueLabel::Show() {
    float rounded = working_->RoundedAmount();
    // Skips frames with an unchanged number, so the bounce does not fire on every update.
    if (lastShownRounded_ && *lastShownRounded_ == rounded) return;
    lastShownRounded_ = rounded;
    lastText_ = working_->ToString();
    if (Text* t = textComponent.get()) t->SetText(lastText_);
    if (bounceHook && gameObjectPtr()) bounceHook(gameObject());
}

}  // namespace cw

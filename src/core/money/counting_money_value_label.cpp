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
        targetValue_ = rounded;
    } else {
        working_ = MoneyValue(val.currency(), lastSetAmount_);
        startTime_ = Time::timeAsDouble();
        startValue_ = lastSetAmount_;
        targetValue_ = rounded;
        counting_ = true;
    }
    lastSetAmount_ = rounded;
}

void CountingMoneyValueLabel::Update() {
    if (!counting_ || !working_) return;
    float duration = startValue_ > targetValue_ ? countdownEffectDuration : effectDuration;
    float phase = duration > 0 ? static_cast<float>((Time::timeAsDouble() - startTime_) / duration) : 1.0f;
    if (phase >= 1) {
        phase = 1;
        counting_ = false;
    }
    working_->amount = startValue_ + std::clamp(phase, 0.0f, 1.0f) * (targetValue_ - startValue_);
    Show();
}

void CountingMoneyValueLabel::Show() {
    float rounded = working_->RoundedAmount();
    if (lastShownRounded_ && *lastShownRounded_ == rounded) return;
    lastShownRounded_ = rounded;
    lastText_ = working_->ToString();
    if (Text* t = textComponent.get()) t->SetText(lastText_);
    if (bounceHook && gameObjectPtr()) bounceHook(gameObject());
}

}  // namespace cw

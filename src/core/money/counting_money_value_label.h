#pragma once
// A money label that counts the shown amount towards each new value: upward in
// effectDuration seconds, downward in countdownEffectDuration seconds of scene time.
#include <functional>
#include <optional>
#include <string>

#include "core/money/money_value.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace cw {

class CountingMoneyValueLabel : public Component {
public:
    Handle<Text> textComponent;  // the label that shows the value (designer-set)
    float effectDuration = 0.75f;
    float countdownEffectDuration = 0.5f;

    // Called with the label's object each time a new amount is written, so the object's
    // bounce effect (when it has one) can play. Installed by the effects code.
    static inline std::function<void(GameObject&)> bounceHook;

    // Shows val, counting from the amount set last.
    void SetValue(const MoneyValue& val);
    const std::string& LastTextComponentValue() const { return lastText_; }
    bool IsCounting() const { return counting_; }

    void Update() override;

private:
    void Show();

    std::optional<MoneyValue> working_;
    float lastSetAmount_ = -1;
    bool hasValue_ = false;
    bool counting_ = false;
    double startTime_ = 0;
    float startValue_ = 0;
    float targetValue_ = 0;
    std::optional<float> lastShownRounded_;
    std::string lastText_;
};

}  // namespace cw

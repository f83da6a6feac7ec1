/*
 * Keeps the sell button's figure in step with the pile and passes presses on to PlayView. Enabling
 * starts a routine that reads the pile's value about five times a second, and disabling clears
 * updating_, the condition of its loop. Label, glow and button state change together, and only
 * when the rounded value does.
 */
#include "farm/play_view/sell_all_button_behaviour.h"

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/money/counting_money_value_label.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "farm/play_view/play_view.h"
#include "farm/slots/farm_services.h"

namespace cw {

void SellAllButtonBehaviour::OnSellAllPressed() {
    if (!PlayView::Instance) {
        Log::Error("PlayView.Instance is null in SellAllButtonBehaviour.OnSellAllPressed");
        return;
    }
    PlayView::OnCollectPilePressed(true, false);
}

void SellAllButtonBehaviour::OnEnable() {
    if (updating_) {
        Log::Warning("SellAllButtonBehaviour UpdateTotalValue already running");
        return;
    }
    StartRoutine(UpdateTotalValue());
}

Routine SellAllButtonBehaviour::UpdateTotalValue() {
    updating_ = true;
    while (updating_) {
        if (!PlayView::Instance) {
            Log::Once(LogLevel::Warning, "SellAllButtonBehaviour UpdateTotalValue PlayView.Instance is null");
            co_await Wait::Seconds(1);
            continue;
        }
        // While a mission overlay is open the value becomes the reward: a pile of 100 with factor
        // 2 and base 50 shows 250.
        float value = PlayView::CalculateCurrentEggPileValue().amount;
        if (OnTop::MissionOverlayOpen())
            if (GameSession* gc = GameSession::Current())
                value = value * gc->economy.missionBaseRewardFactor + gc->economy.missionBaseValue;
        const float rounded = MoneyValue::RoundedAmount(value);
        // lastValue_ starts below zero, so the first pass also writes a value of 0 and turns the
        // glow and the button off.
        if (rounded != lastValue_) {
            lastValue_ = rounded;
            if (CountingMoneyValueLabel* l = totalValueLabel.get())
                l->SetValue(MoneyValue(Currency::SOFT, rounded));
            const bool worth = rounded > 0;
            if (GameObject* g = glow.get()) g->SetActive(worth);
            if (Button* b = button.get()) b->SetInteractable(worth);
        }
        co_await Wait::Seconds(0.2);
    }
}

}  // namespace cw

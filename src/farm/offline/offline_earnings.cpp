#include "farm/offline/offline_earnings.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "farm/nest/item_slot_behaviour.h"
#include "farm/offline/offline_earnings_dialog.h"
#include "farm/play_view/play_view.h"
#include "farm/play_view/play_view_seams.h"
#include "farm/slots/farm_seams.h"
#include "progression/reward/collect_reward_dialog.h"
#include "progression/reward_item.h"
#include "session/game_controller.h"

namespace cw {

using platform::DateTime;

namespace {
// The controller whose cooldown routine holds the flag (a new controller starts clear).
Handle<GameController> cooldownOwner;
bool alreadySentSimulateProfitsErrorMessage = false;

void ReportOnce(const std::string& text) {
    if (alreadySentSimulateProfitsErrorMessage) return;
    alreadySentSimulateProfitsErrorMessage = true;
    Log::Error(text);
}

double AdBoostSecondsLeft(GameController& gc) {
    if (Seams().adBoostSecondsLeft) return Seams().adBoostSecondsLeft();
    const GameState* s = gc.gameState.get();
    if (!s || !s->isAdBoostEnabled) return 0;
    return ((s->adBoostStartTime() + s->adBoostDuration()) - DateTime::UtcNow()).TotalSeconds();
}
}  // namespace

bool OfflineEarnings::CooldownRunning() { return static_cast<bool>(cooldownOwner); }

void OfflineEarnings::ResetClassValues() {
    EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS = 0;
    pendingExtraAwakeSeconds = 0;
    cooldownOwner.reset();
    alreadySentSimulateProfitsErrorMessage = false;
}

MoneyValue OfflineEarnings::SimulateProfitsDuringTime(const ItemSlot& slot, double duration, bool ignoreSleep,
                                                      bool ignoreProfitBoost, int room, float extra) {
    MoneyValue zero(Currency::SOFT, 0);
    GameController* gc = GameController::Instance;
    const std::shared_ptr<ChickItem>& chick = slot.item();
    if (!gc || !gc->gameState || !chick) return zero;
    if (!chick->type) {
        ReportOnce("Chick item type not set! Setting data from saved index to fix the situation...");
        chick->SetTypeFromDB();
    }
    const ChickData* type = gc->GetChickData(chick->chickDataIndex);
    if (!type) return zero;
    const double A = ignoreSleep ? 1e13 : static_cast<double>(type->sleepDelayMinutes) * 60.0 * gc->CalculatedEnergyBoost();
    double T = 0;
    if (!ignoreSleep) {
        T = (gc->gameState->lastPlayTime() - chick->state.lastTapTime()).TotalSeconds();
        if (T < 0) {
            ReportOnce(
                "ERROR ChickItem.SimulateProfitsDuringTime: timePassedAfterLastTapUntilWeWentOffline.TotalSeconds < 0. "
                "This should not happen but setting to TimeSpan.Zero");
            T = 0;
        }
    }
    if (duration < 0) {
        ReportOnce("ERROR ChickItem.SimulateProfitsDuringTime: duration.TotalSeconds < 0 ");
        return zero;
    }
    double W = 0;
    bool mayUseExtra = false;
    if (A > T) {
        W = A - T;
        mayUseExtra = extra > 0;
    } else {
        if (extra <= 0) return zero;
        mayUseExtra = true;
    }
    double B = ignoreProfitBoost ? 0 : AdBoostSecondsLeft(*gc);
    if (B < 0) {
        ReportOnce("ERROR ChickItem.SimulateProfitsDuringTime: adBoostTimeLeftSec < 0. Setting to 0.");
        B = 0;
    }
    const double D = duration;
    double X = 0;
    if (mayUseExtra && W < D) {
        X = std::min(D - W, static_cast<double>(extra));
        EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS =
            std::max(EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS, static_cast<float>(X));
    }
    const double P = std::min(W + X, D);
    const double v = type->eggValue.amount;
    const double L = type->layEggFreq;
    if (L <= 0) return zero;
    const double boost = gc->economy.adProfitBoostMultiplier;
    double coins = B >= P ? v * P / L * boost : v * B / L * boost + v * (P - B) / L;
    coins += gc->economy.CalculateGoldenEggIdleProfits(&slot, static_cast<float>(P));
    const float m = gc->economy.CurrentProfitBoostsTotal(true) * gc->economy.GetRoomProfitMultiplier(room);
    coins *= std::max(1.f, m);
    if (coins < 0) {
        ReportOnce("ERROR ChickItem.SimulateProfitsDuringTime: final profit.amount < 0. This should never happen. "
                   "Setting to 0.");
        coins = 0;
    }
    return MoneyValue(Currency::SOFT, static_cast<float>(coins));
}

MoneyValue OfflineEarnings::CalculateIdleProfits(double duration, bool ignoreSleepEffects, bool ignoreProfitBoost) {
    GameController* gc = GameController::Instance;
    MoneyValue total(Currency::SOFT, 0);
    if (!gc || !gc->gameState) return total;
    const auto& dq = gc->gameState->dailyQuestData;
    const float extra = dq ? dq->questRewardChickenAwakeSecondsLeft : 0.f;
    if (!ignoreSleepEffects) EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS = 0;
    double sum = 0;
    for (auto& room : gc->gameState->rooms) {
        if (!room) continue;
        for (auto& slot : room->itemSlots)
            if (slot && slot->item())
                sum += SimulateProfitsDuringTime(*slot, duration, ignoreSleepEffects, ignoreProfitBoost,
                                                 room->roomIndex, extra)
                           .RoundedAmount();
    }
    if (!ignoreSleepEffects) {
        pendingExtraAwakeSeconds = std::ceil(EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS);
        EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS = 0;
    }
    total.amount = static_cast<float>(sum);
    total.RoundCurrentAmount();
    return total;
}

void OfflineEarnings::SpendPendingExtraAwakeSeconds() {
    const float u = pendingExtraAwakeSeconds;
    pendingExtraAwakeSeconds = 0;
    GameController* gc = GameController::Instance;
    if (u <= 0 || !gc || !gc->gameState || !gc->gameState->dailyQuestData) return;
    float& left = gc->gameState->dailyQuestData->questRewardChickenAwakeSecondsLeft;
    left = std::max(0.f, left - u);
}

Routine OfflineEarnings::OfflineEarningsCooldown(GameController& gcRef) {
    Handle<GameController> gc(&gcRef);
    if (cooldownOwner) co_return;
    cooldownOwner = gc;
    if (!gc->gameState) {
        Log::Error("GameController.OfflineEarningsCooldown: gameState.cheatPrevention null");
        co_await Wait::Seconds(30);
        cooldownOwner.reset();
        co_return;
    }
    gc->gameState->cheatPrevention.ResetOfflineEarningsCooldown();
    while (gc && gc->gameState && gc->gameState->cheatPrevention.offlineEarningsCooldownLeft > 0) {
        co_await Wait::Seconds(1);
        if (!gc || !gc->gameState) break;
        float& left = gc->gameState->cheatPrevention.offlineEarningsCooldownLeft;
        left = std::max(0.f, left - 1.f);
    }
    cooldownOwner.reset();
}

void OfflineEarnings::HandleOfflineEarnings(bool wasGamePaused) {
    GameController* gc = GameController::Instance;
    if (!gc || !gc->gameState) return;
    GameState& s = *gc->gameState;
    const double S = wasGamePaused ? (DateTime::UtcNow() - s.LastPauseTime()).TotalSeconds()
                                   : (DateTime::Now() - s.lastPlayTime()).TotalSeconds();
    if (wasGamePaused && S < 10) return;

    // The saved cooldown counts from the last payout in wall-clock time: the time away
    // since the state was saved has passed too.
    float& cooldown = s.cheatPrevention.offlineEarningsCooldownLeft;
    if (cooldown > 0 && S > 0) cooldown = std::max(0.f, cooldown - static_cast<float>(S));
    if (cooldown > 0) {
        if (!CooldownRunning()) {
            Log::Warning("GameController.HandleOfflineEarnings: Restarting cooldown counter without offline earnings "
                         "given to prevent cheating.");
            gc->StartRoutine(OfflineEarningsCooldown(*gc));
        }
        return;
    }
    if (CooldownRunning()) return;
    gc->StartRoutine(OfflineEarningsCooldown(*gc));

    // A tutorial that is (or may be) running keeps the dialog away. A scene without its
    // quest manager blocks too; a game built without the tutorial system has no tutorial
    // to interrupt, so nothing blocks there.
    auto& pv = PlayViewHooks();
    bool tutorialBlock = static_cast<bool>(pv.questManagerExists);
    if (pv.questManagerExists && pv.questManagerExists()) {
        if (wasGamePaused) tutorialBlock = pv.tutorialRunning && pv.tutorialRunning();
        else tutorialBlock = pv.checkForNextTutorialStep && pv.checkForNextTutorialStep();
    }
    if (S < 0)
        Log::Error(Str("GameController.HandleOfflineEarnings: timePassedSinceLastPlay < 0. wasGamePaused: ",
                       wasGamePaused ? "True" : "False"));
    const bool prestigeLoad = GameController::controlState == GameController::ControlState::LOAD_PRESTIGE;
    if (!prestigeLoad) gc->softCurrencyEarnedSinceLastPlay = CalculateIdleProfits(S, false, false);
    if (S < 5 || prestigeLoad) {
        if (!wasGamePaused && !prestigeLoad) Log::Warning("No offline earnings due to very recent lastPlayTime");
        pendingExtraAwakeSeconds = 0;
        return;
    }
    const float amount = gc->softCurrencyEarnedSinceLastPlay.amount;
    if (amount > 10) {
        const bool wanted = amount >= 25 && !tutorialBlock && !(wasGamePaused && S < 120);
        if (wanted && !CollectRewardDialog::IsOpen()) {
            OfflineEarningsDialog::Show();
        } else {
            gc->AddMoney(gc->softCurrencyEarnedSinceLastPlay);
            SpendPendingExtraAwakeSeconds();
            CallSeam(Seams().logGainSoftCurrency, "logGainSoftCurrency", amount, std::string("OfflineEarnings"));
        }
    } else {
        pendingExtraAwakeSeconds = 0;
        if (!GameController::firstPlaySession && !wasGamePaused)
            Log::Warning("Not giving offline earnings due to <= 10 coin amount.");
    }
}

std::shared_ptr<RewardItem> OfflineEarnings::GetOfflineEarningsAsReward(bool doubled) {
    GameController* gc = GameController::Instance;
    if (!gc) {
        Log::Error("GetOfflineEarningsAsReward: GameController.Instance null");
        return std::make_shared<RewardItem>();
    }
    MoneyValue v = gc->softCurrencyEarnedSinceLastPlay;
    if (doubled) v.amount *= 2;
    auto r = std::make_shared<RewardItem>(v);
    r->canDoubleWithAd = false;
    r->rewardTypeForAnalytics = doubled ? "OfflineEarningsDoubled" : "OfflineEarnings";
    r->rewardRevealTitle = "Profits!";
    if (gc->gameState) gc->gameState->statistics.lifetimeOfflineEarnings += v.amount;
    SpendPendingExtraAwakeSeconds();
    return r;
}

void OfflineEarnings::CheckChickenSleepingStatuses(bool wasGamePaused) {
    GameController* gc = GameController::Instance;
    if (!gc || !gc->gameState) return;
    GameState& s = *gc->gameState;
    const double away = wasGamePaused ? (DateTime::UtcNow() - s.LastPauseTime()).TotalSeconds()
                                      : (DateTime::Now() - s.lastPlayTime()).TotalSeconds();
    for (auto& room : s.rooms) {
        if (!room || !room->unlocked) continue;
        for (auto& slot : room->itemSlots) {
            if (!slot || !slot->item()) continue;
            ChickItem& c = *slot->item();
            const ChickData* type = gc->GetChickData(c.chickDataIndex);
            if (!type || static_cast<double>(type->sleepDelayMinutes) * 60.0 > away) continue;
            if (auto* nest = dynamic_cast<ItemSlotBehaviour*>(slot->itemSlotBehaviour.get())) {
                nest->SetSleeping(true);
            } else {
                c.state.sleeping = true;
                c.state.processing = false;
            }
        }
    }
    CallFarm(FarmHooks().refreshSleepingParticles, "refreshSleepingParticles", gc->RoomIndex());
}

void OfflineEarnings::InstallHooks() {
    auto& s = Seams();
    s.handleOfflineEarnings = [](bool paused) { HandleOfflineEarnings(paused); };
    s.checkChickenSleepingStatuses = [](bool paused) { CheckChickenSleepingStatuses(paused); };
}

}  // namespace cw

/*
 * Estimates what the chickens earned over a span of time and pays it when the player returns.
 * HandleOfflineEarnings measures the time away, lets the saved cooldown refuse the payout, and
 * stores the estimate in the session's softCurrencyEarnedSinceLastPlay. That sum is either added
 * as money at once or left for the dialog, which fetches it through GetOfflineEarningsAsReward.
 * The estimate also leaves pendingExtraAwakeSeconds behind, to be spent with a payout or zeroed
 * when nothing is paid. A separate pass puts chickens to sleep after a long absence.
 */
#include "farm/offline/offline_earnings.h"

#include <algorithm>
#include <cmath>

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/game/reward_item.h"
#include "economy/game_session.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "farm/nest/item_slot_behaviour.h"
#include "farm/offline/offline_earnings_dialog.h"
#include "farm/play_view/play_view.h"
#include "farm/slots/farm_services.h"
#include "progression/reward/collect_reward_dialog.h"

namespace cw {

using platform::DateTime;

namespace {
// Set while a cooldown routine runs; the routine runs on the session's object, so it
// clears the mark when it ends or goes with its session (a new session starts clear). A
// reset forgets the running one: its mark then clears nothing when it ends.
bool cooldownRunning = false;
// A routine started under generation 0 that ends after a reset finds 1 here, so it leaves alone
// the flag a newer routine may have set.
int cooldownGeneration = 0;
struct CooldownMark {
    int generation = cooldownGeneration;
    CooldownMark() { cooldownRunning = true; }
    ~CooldownMark() {
        if (generation == cooldownGeneration) cooldownRunning = false;
    }
    CooldownMark(const CooldownMark&) = delete;
    CooldownMark& operator=(const CooldownMark&) = delete;
};
bool alreadySentSimulateProfitsErrorMessage = false;

// One flag serves every text passed here: after the first report, different messages are dropped
// too until ResetClassValues clears it.
void ReportOnce(const std::string& text) {
    if (alreadySentSimulateProfitsErrorMessage) return;
    alreadySentSimulateProfitsErrorMessage = true;
    Log::Error(text);
}

// Without an advert service the time comes from the saved start and duration. It turns negative
// when the boost has run out but is still marked enabled, so the caller clamps it.
double AdBoostSecondsLeft(GameSession& gc) {
    if (const Adverts* ads = FindGameService<Adverts>()) return ads->AdBoostSecondsLeft();
    const GameState* s = gc.gameState.get();
    if (!s || !s->isAdBoostEnabled) return 0;
    return ((s->adBoostStartTime() + s->adBoostDuration()) - DateTime::UtcNow()).TotalSeconds();
}
}  // namespace

bool OfflineEarnings::CooldownRunning() {
    return cooldownRunning;
}

void OfflineEarnings::ResetClassValues() {
    EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS = 0;
    pendingExtraAwakeSeconds = 0;
    cooldownRunning = false;
    ++cooldownGeneration;
    alreadySentSimulateProfitsErrorMessage = false;
}

MoneyValue OfflineEarnings::SimulateProfitsDuringTime(const ItemSlot& slot, double duration, bool ignoreSleep,
                                                      bool ignoreProfitBoost, int room, float extra) {
    MoneyValue zero(Currency::SOFT, 0);
    GameSession* gc = GameSession::Current();
    const std::shared_ptr<ChickItem>& chick = slot.item();
    if (!gc || !gc->gameState || !chick) return zero;
    if (!chick->type) {
        ReportOnce("Chick item type not set! Setting data from saved index to fix the situation...");
        chick->SetTypeFromDB();
    }
    const ChickData* type = gc->GetChickData(chick->chickDataIndex);
    if (!type) return zero;
    // Ignoring sleep gives a practically endless awake time and leaves T at 0, so the whole
    // duration is paid and no extra awake time is used.
    const double A = ignoreSleep
                         ? 1e13
                         : static_cast<double>(type->sleepDelayMinutes) * 60.0 * gc->CalculatedEnergyBoost();
    double T = 0;
    if (!ignoreSleep) {
        // T is how long the chicken had gone untapped when play stopped. That part of its awake
        // time was used up before the absence began.
        T = (gc->gameState->lastPlayTime() - chick->state.lastTapTime()).TotalSeconds();
        if (T < 0) {
            ReportOnce(
                "ERROR ChickItem.SimulateProfitsDuringTime: "
                "timePassedAfterLastTapUntilWeWentOffline.TotalSeconds < 0. "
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
    // W is the awake time left at the start of the absence. A chicken that had already used it all
    // keeps W at 0 and earns only through the extra seconds.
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
    // Extra time is drawn on only when the chicken would fall asleep before the duration ends. The
    // static keeps the largest need, not the sum, because each chicken is offered the same quest
    // seconds: needs of 100 and 300 cost 300.
    if (mayUseExtra && W < D) {
        X = std::min(D - W, static_cast<double>(extra));
        EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS =
            std::max(EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS, static_cast<float>(X));
    }
    // P is the number of seconds that earn. With A = 600, T = 200, a duration of 1000 and 300
    // extra, W is 400, X is 300 and P is 700.
    const double P = std::min(W + X, D);
    const double v = type->eggValue.amount;
    const double L = type->layEggFreq;
    if (L <= 0) return zero;
    const double boost = gc->economy.adProfitBoostMultiplier;
    // The advert boost covers only the first B seconds. With v = 10, L = 5, P = 700, B = 100 and a
    // boost of 2, the boosted part gives 400 and the rest 1200, so 1600 coins.
    double coins = B >= P ? v * P / L * boost : v * B / L * boost + v * (P - B) / L;
    // Added after the advert boost, so that boost does not multiply this part here, while the
    // multiplier below does.
    coins += gc->economy.CalculateGoldenEggIdleProfits(&slot, static_cast<float>(P));
    const float m = gc->economy.CurrentProfitBoostsTotal(true) * gc->economy.GetRoomProfitMultiplier(room);
    // The combined multiplier can raise the profit but not lower it: a product of 0.5 counts as 1.
    coins *= std::max(1.f, m);
    if (coins < 0) {
        ReportOnce(
            "ERROR ChickItem.SimulateProfitsDuringTime: final profit.amount < 0. This should never happen. "
            "Setting to 0.");
        coins = 0;
    }
    return MoneyValue(Currency::SOFT, static_cast<float>(coins));
}

MoneyValue OfflineEarnings::CalculateIdleProfits(double duration, bool ignoreSleepEffects,
                                                 bool ignoreProfitBoost) {
    GameSession* gc = GameSession::Current();
    MoneyValue total(Currency::SOFT, 0);
    if (!gc || !gc->gameState) return total;
    const auto& dq = gc->gameState->dailyQuestData;
    const float extra = dq ? dq->questRewardChickenAwakeSecondsLeft : 0.f;
    // Clears the maximum left by an earlier run, which would otherwise be charged to this
    // estimate. An estimate that ignores sleep leaves both this and the pending seconds untouched,
    // so it can be made between an estimate and its payout.
    if (!ignoreSleepEffects) EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS = 0;
    // Each chicken's profit is rounded before it is added. The sum stays in double and is narrowed
    // to float once, at the end.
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
        // Part of a second is charged as a whole one: 12.2 seconds used become 13 pending.
        pendingExtraAwakeSeconds = std::ceil(EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS);
        EXTRA_AWAKE_SECONDS_USED_FOR_OFFLINE_EARNINGS = 0;
    }
    total.amount = static_cast<float>(sum);
    total.RoundCurrentAmount();
    return total;
}

void OfflineEarnings::SpendPendingExtraAwakeSeconds() {
    const float u = pendingExtraAwakeSeconds;
    // Cleared before the checks, so a second call spends nothing, and seconds that could not be
    // charged do not linger for a later payout.
    pendingExtraAwakeSeconds = 0;
    GameSession* gc = GameSession::Current();
    if (u <= 0 || !gc || !gc->gameState || !gc->gameState->dailyQuestData) return;
    float& left = gc->gameState->dailyQuestData->questRewardChickenAwakeSecondsLeft;
    // Rounding up can ask for more than is left: 12.5 seconds left and 13 pending end at 0, not
    // below.
    left = std::max(0.f, left - u);
}

Routine OfflineEarnings::OfflineEarningsCooldown(GameSession& gcRef) {
    // A second start ends here, before it makes a mark. Were the mark made first, its destructor
    // would clear the flag of the routine that is still counting.
    if (cooldownRunning) co_return;
    CooldownMark mark;
    GameSession* gc = &gcRef;  // the routine runs on the session's object and goes with it
    if (!gc->gameState) {
        Log::Error("GameController.OfflineEarningsCooldown: gameState.cheatPrevention null");
        // The mark lives through this wait, so payouts stay refused for 30 seconds even without a
        // state to count in.
        co_await Wait::Seconds(30);
        co_return;
    }
    gc->gameState->cheatPrevention.ResetOfflineEarningsCooldown();
    while (gc->gameState && gc->gameState->cheatPrevention.offlineEarningsCooldownLeft > 0) {
        co_await Wait::Seconds(1);
        // The state may have gone during the wait, so it is tested again and the reference is
        // taken anew in each round.
        if (!gc->gameState) break;
        float& left = gc->gameState->cheatPrevention.offlineEarningsCooldownLeft;
        left = std::max(0.f, left - 1.f);
    }
}

void OfflineEarnings::HandleOfflineEarnings(bool wasGamePaused) {
    GameSession* gc = GameSession::Current();
    if (!gc || !gc->gameState) return;
    GameState& s = *gc->gameState;
    // After a pause the time runs from the pause in UTC, after a load from the last play in local
    // time. Each clock has to match the one its saved time was taken with.
    const double S = wasGamePaused ? (DateTime::UtcNow() - s.LastPauseTime()).TotalSeconds()
                                   : (DateTime::Now() - s.lastPlayTime()).TotalSeconds();
    // Returns before the cooldown is touched, so pauses under 10 seconds neither shorten it nor
    // start one.
    if (wasGamePaused && S < 10) return;

    // The saved cooldown counts from the last payout in wall-clock time: the time away
    // since the state was saved has passed too.
    float& cooldown = s.cheatPrevention.offlineEarningsCooldownLeft;
    // The reference writes the shortened cooldown back to the state. With 60 seconds left, 45 away
    // leave 15 and the payout is refused; 60 or more away leave 0 and it may go on.
    if (cooldown > 0 && S > 0) cooldown = std::max(0.f, cooldown - static_cast<float>(S));
    if (cooldown > 0) {
        if (!CooldownRunning()) {
            Log::Warning(
                "GameController.HandleOfflineEarnings: Restarting cooldown counter without offline earnings "
                "given to prevent cheating.");
            gc->StartSessionRoutine(OfflineEarningsCooldown(*gc));
        }
        return;
    }
    // The subtraction above can bring the cooldown to 0 while its routine is still waiting. The
    // running routine then refuses the payout by itself.
    if (CooldownRunning()) return;
    // Started before the amount is known, so a return that turns out to pay nothing begins a
    // cooldown as well.
    gc->StartSessionRoutine(OfflineEarningsCooldown(*gc));

    // A tutorial that is (or may be) running keeps the dialog away; without the
    // tutorial's quest manager there is no tutorial to interrupt.
    bool tutorialBlock = false;
    if (Tutorials* tutorials = FindGameService<Tutorials>())
        tutorialBlock = wasGamePaused ? tutorials->Running(Tutorial::ANY) : tutorials->CheckForNextStep();
    if (S < 0)
        Log::Error(Str("GameController.HandleOfflineEarnings: timePassedSinceLastPlay < 0. wasGamePaused: ",
                       wasGamePaused ? "True" : "False"));
    const bool prestigeLoad = gc->IsPrestigeLoad();
    if (!prestigeLoad) gc->softCurrencyEarnedSinceLastPlay = CalculateIdleProfits(S, false, false);
    // A negative S ends here too, after an estimate of zero. On a resume only the prestige case
    // can apply, since short pauses have already returned.
    if (S < 5 || prestigeLoad) {
        if (!wasGamePaused && !prestigeLoad)
            Log::Warning("No offline earnings due to very recent lastPlayTime");
        pendingExtraAwakeSeconds = 0;
        return;
    }
    const float amount = gc->softCurrencyEarnedSinceLastPlay.amount;
    // Up to 10 coins are dropped, 18 are added silently, and 40 open the dialog unless a tutorial,
    // a pause under 120 seconds or an open reward dialog stands in the way; then they are added
    // silently too.
    if (amount > 10) {
        const bool wanted = amount >= 25 && !tutorialBlock && !(wasGamePaused && S < 120);
        if (wanted && !CollectRewardDialog::IsOpen()) {
            // Nothing is spent in this branch: the pending seconds are charged when the dialog
            // asks for the reward.
            OfflineEarningsDialog::Show();
        } else {
            gc->AddMoney(gc->softCurrencyEarnedSinceLastPlay);
            SpendPendingExtraAwakeSeconds();
            Publish(CurrencyGained{Currency::SOFT, amount, "OfflineEarnings"});
        }
    } else {
        pendingExtraAwakeSeconds = 0;
        if (!gc->IsFirstPlaySession() && !wasGamePaused)
            Log::Warning("Not giving offline earnings due to <= 10 coin amount.");
    }
}

// Call this once per payout. Each call adds to the lifetime statistic, while the session's
// estimate stays as it was, so a second call would count the same earnings again.
std::shared_ptr<RewardItem> OfflineEarnings::GetOfflineEarningsAsReward(bool doubled) {
    GameSession* gc = GameSession::Current();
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
    GameSession* gc = GameSession::Current();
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
            // Only the time away is compared with the delay: a delay of 10 minutes lets the
            // chicken sleep from 600 seconds on, while 599 leave it as it is.
            if (!type || static_cast<double>(type->sleepDelayMinutes) * 60.0 > away) continue;
            // A slot with a nest in the scene goes through that nest. Without one there is no
            // display to tell, so the saved state is changed directly.
            if (auto* nest = dynamic_cast<ItemSlotBehaviour*>(slot->itemSlotBehaviour.get())) {
                nest->SetSleeping(true);
            } else {
                c.state.sleeping = true;
                c.state.processing = false;
            }
        }
    }
    // Sent once after the loop, so listeners see every chicken already updated.
    Publish(SleepingChickensChanged{gc->RoomIndex()});
}

void OfflineEarningsWatcher::Awake() {
    returned_ = Subscribe<ReturnedToGame>(
        [](const ReturnedToGame& e) { OfflineEarnings::HandleOfflineEarnings(e.wasGamePaused); });
    sleeping_ = Subscribe<SleepingChickensCheckDue>([](const SleepingChickensCheckDue& e) {
        OfflineEarnings::CheckChickenSleepingStatuses(e.wasGamePaused);
    });
}

OfflineEarningsWatcher* OfflineEarningsWatcher::Create() {
    return CreateObject("OfflineEarnings")->AddComponent<OfflineEarningsWatcher>();
}

}  // namespace cw

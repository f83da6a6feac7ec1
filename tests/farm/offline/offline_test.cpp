/*
 * Checks what a player is paid for time spent away from the farm, and when. The fixture plays the
 * real scene, puts one chicken in nest 0 and moves the saved times into the past. Tests then
 * either ask for an estimate, which pays nothing, or run the full handling, which adds coins
 * silently, opens the dialog or refuses. The saved cooldown, the last play and pause times and
 * each chicken's last tap decide the result, so they are set before the handling is called.
 */
#include "core/state/progress_records.h"
#include "farm/offline/offline_earnings_dialog.h"
#include "farm/play_view/play_fixture.h"

namespace cw::test {

using platform::DateTime;

// One white chicken (egg value 1, an egg every 5 s, awake 5 minutes after a tap) in nest 0
// of the barn, and a player who left `away` seconds ago having tapped it `tappedBefore`
// seconds before leaving.
class OfflineTest : public PlayTest {
protected:
    GameController* gc = nullptr;
    void SetUp() override {
        gc = Play();
        ASSERT_NE(gc, nullptr);
        auto& slot = gc->GetRoom(0)->itemSlots[0];
        slot->SetItem(std::make_shared<ChickItem>(gc->GetChickData(0)));
        slot->item()->state.eggState = false;
        // A plain pointer that does not own the chicken: it is good only while nest 0 keeps this
        // item. A test that puts another item there must not use Left afterwards, since Left
        // writes through it.
        chick = slot->item().get();
        OfflineEarnings::ResetClassValues();
        // Tests start without a saved cooldown; those about the cooldown set their own value
        // before the handling runs.
        gc->gameState->cheatPrevention.offlineEarningsCooldownLeft = 0;
    }
    // The play time is kept in local time and the pause time in UTC, so each is counted back from
    // its own clock; mixing them would shift the absence by the time zone offset. The tap is
    // counted back from the leaving time, so 300 - tappedBefore is the awake time that remained.
    void Left(double away, double tappedBefore) {
        const DateTime left = DateTime::Now().AddSeconds(-away);
        gc->gameState->SetLastPlayTime(left);
        gc->gameState->SetLastPauseTime(DateTime::UtcNow().AddSeconds(-away));
        chick->state.SetLastTapTime(left.AddSeconds(-tappedBefore));
    }
    float Estimate(double away) { return OfflineEarnings::CalculateIdleProfits(away, false, false).amount; }
    void ExtraAwake(float seconds) {
        gc->gameState->dailyQuestData = std::make_shared<DailyQuestSaveData>();
        gc->gameState->dailyQuestData->questRewardChickenAwakeSecondsLeft = seconds;
    }
    // Reads through the record that ExtraAwake creates, so ExtraAwake comes first in a test.
    float ExtraLeft() { return gc->gameState->dailyQuestData->questRewardChickenAwakeSecondsLeft; }
    ChickItem* chick = nullptr;
};

TEST_F(OfflineTest, AChickenEarnsUntilItsAwakeTimeRunsOut) {
    Left(3600, 300 - 90);  // 90 s of awake time were left
    EXPECT_FLOAT_EQ(Estimate(3600), 90.f / 5);
    Left(60, 0);  // away for less than the awake time
    EXPECT_FLOAT_EQ(Estimate(60), 60.f / 5);
    // Tapped long before leaving: asleep already, nothing earned.
    Left(3600, 400);
    EXPECT_FLOAT_EQ(Estimate(3600), 0);
    // The shop's products count every chicken for the whole time.
    EXPECT_FLOAT_EQ(OfflineEarnings::CalculateIdleProfits(3600, true, true).amount, 3600.f / 5);
}

TEST_F(OfflineTest, ExtraAwakeTimeWakesSleepersAndIsSpentOnlyWhenPaid) {
    ExtraAwake(600);
    Left(3600, 400);
    EXPECT_FLOAT_EQ(Estimate(3600), 600.f / 5);
    EXPECT_FLOAT_EQ(ExtraLeft(), 600);  // an estimate spends nothing
    // A second asleep chicken uses the same extra time; it is spent once.
    auto& other = gc->GetRoom(0)->itemSlots[1];
    other->SetItem(std::make_shared<ChickItem>(gc->GetChickData(0)));
    other->item()->state.SetLastTapTime(gc->gameState->lastPlayTime().AddSeconds(-400));
    // A tutorial step about to start keeps the dialog away: paid silently.
    FakeTutorials tutorials;
    tutorials.nextStep = true;
    // Both sleepers earn 600 / 5 = 120 coins from the same 600 extra seconds, 240 together, and
    // the extra time then drops to 0, not below.
    OfflineEarnings::HandleOfflineEarnings(false);
    EXPECT_FLOAT_EQ(gc->softCurrencyEarnedSinceLastPlay.amount, 2 * 120);
    EXPECT_FLOAT_EQ(ExtraLeft(), 0);
}

TEST_F(OfflineTest, WithoutTheTutorialSystemTheDialogOffersTheEarnings) {
    Left(3600, 0);  // 300 awake seconds: 60 coins
    OfflineEarnings::HandleOfflineEarnings(false);
    EXPECT_TRUE(OfflineEarningsDialog::IsOpen());
}

TEST_F(OfflineTest, ExtraAwakeTimeStaysWhenNothingIsPaid) {
    ExtraAwake(600);
    // Three seconds is too short an absence to be paid, so the 600 extra seconds must survive for
    // a later, paid one.
    Left(3, 400);  // a restart right after playing pays nothing
    OfflineEarnings::HandleOfflineEarnings(false);
    EXPECT_TRUE(log.Contains("No offline earnings due to very recent lastPlayTime"));
    EXPECT_FLOAT_EQ(ExtraLeft(), 600);
}

TEST_F(OfflineTest, AdvertBoostTimeIsPaidAtTheBoostedRate) {
    FakeAdverts ads;
    ads.boostLeft = 30;
    Left(3600, 300 - 90);
    // Of the 90 awake seconds the first 30 fall in the boost: 6 coins times the multiplier, plus
    // 60 / 5 = 12 coins at the plain rate.
    EXPECT_FLOAT_EQ(Estimate(3600), 30.f / 5 * gc->economy.adProfitBoostMultiplier + 60.f / 5);
}

TEST_F(OfflineTest, ReturnsFromTheBackground) {
    struct Case {
        const char* name;
        double away;
        int chickens;  // white chickens tapped as the player left
        bool tutorialRunning;
        bool paidSilently;
        bool dialog;
    } cases[] = {
        {"8 s changes nothing", 8, 9, false, false, false},
        {"60 s with 40 coins: silently", 60, 4, false, true, false},          // 4 x 12 = 48 coins
        {"3 minutes with 40 coins: the dialog", 180, 1, false, false, true},  // 36 coins
        {"3 minutes while a tutorial runs: silently", 180, 1, true, true, false},
        {"10 coins are not paid", 50, 1, false, false, false},  // 10 coins
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 9; ++i) {
            auto& s = gc->GetRoom(0)->itemSlots[static_cast<size_t>(i)];
            s->SetItem(i < c.chickens ? std::make_shared<ChickItem>(gc->GetChickData(0)) : nullptr);
        }
        const double away = c.away;
        // The times are set by hand here, not with Left, because the loop has replaced the chicken
        // that Left writes to. Every tap equals the leaving time, so the 300 awake seconds outlast
        // each absence and the earnings are away / 5 for each chicken.
        gc->gameState->SetLastPlayTime(DateTime::Now().AddSeconds(-away));
        gc->gameState->SetLastPauseTime(DateTime::UtcNow().AddSeconds(-away));
        for (int i = 0; i < c.chickens; ++i)
            gc->GetRoom(0)->itemSlots[static_cast<size_t>(i)]->item()->state.SetLastTapTime(
                gc->gameState->lastPlayTime());
        gc->gameState->cheatPrevention.offlineEarningsCooldownLeft = 0;
        OfflineEarnings::ResetClassValues();
        FakeTutorials tutorials;
        tutorials.running[Tutorial::ANY] = c.tutorialRunning;
        const float before = Coins();
        OfflineEarnings::HandleOfflineEarnings(true);
        // Read before anything is collected: an open dialog has not handed its coins over yet, so
        // only a silent payment shows here.
        EXPECT_EQ(Coins() > before, c.paidSilently) << c.name;
        EXPECT_EQ(OfflineEarningsDialog::IsOpen(), c.dialog) << c.name;
        if (OfflineEarningsDialog::IsOpen()) {
            // An open dialog is collected through to the end, so that the next case starts with
            // both dialogs done and takes its own coin balance.
            OfflineEarningsDialog::Instance->OnCollectPressed();
            Frame();
            CollectRewardDialog::Instance->OnCollectPressed();
            Advance(1.2);
        }
        Advance(7);  // the cooldown runs out
    }
}

TEST_F(OfflineTest, AFreshStartRightAfterPlayingPaysNothing) {
    Left(3, 0);
    const float before = Coins();
    OfflineEarnings::HandleOfflineEarnings(false);
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No offline earnings due to very recent lastPlayTime"));
}

TEST_F(OfflineTest, ARestartWithinTheCooldownPaysNothingAndRestartsIt) {
    // Paid, then the app closed 2 s later with 4 s of cooldown saved, reopened 2 s later.
    gc->gameState->cheatPrevention.offlineEarningsCooldownLeft = 4;
    Left(2, 0);
    const float before = Coins();
    OfflineEarnings::HandleOfflineEarnings(false);
    EXPECT_TRUE(
        log.Contains("Restarting cooldown counter without offline earnings given to prevent cheating."));
    EXPECT_EQ(Coins(), before);
    // The cooldown goes back to its full 6 s instead of carrying on from the 4 s saved or the 2 s
    // that would be left of them.
    EXPECT_FLOAT_EQ(gc->gameState->cheatPrevention.offlineEarningsCooldownLeft, 6);
    EXPECT_TRUE(OfflineEarnings::CooldownRunning());
    Advance(6.5);
    EXPECT_FALSE(OfflineEarnings::CooldownRunning());
    EXPECT_EQ(gc->gameState->cheatPrevention.offlineEarningsCooldownLeft, 0);
}

TEST_F(OfflineTest, ALongAbsenceSoonAfterAPayoutIsStillPaid) {
    gc->gameState->cheatPrevention.offlineEarningsCooldownLeft = 4;  // saved 2 s after a payout
    // An hour away far outlasts the 4 s saved, so the cooldown does not hold back the payment.
    Left(3600, 0);
    FakeTutorials tutorials;
    tutorials.running[Tutorial::ANY] = true;  // keep it silent
    const float before = Coins();
    OfflineEarnings::HandleOfflineEarnings(true);
    EXPECT_FLOAT_EQ(Coins(), before + 300.f / 5);
}

TEST_F(OfflineTest, TheDialogHandsTheRewardOverOnceAndDoublesItWithTheAdvert) {
    Left(3600, 0);  // 60 coins
    FakeAdverts ads;
    const std::vector<std::string>& requested = ads.requested;
    OfflineEarnings::HandleOfflineEarnings(false);
    ASSERT_TRUE(OfflineEarningsDialog::IsOpen());
    EXPECT_EQ(OfflineEarningsDialog::Instance->softEarnedText->text,
              MoneyValue(Currency::SOFT, 60).ToString());
    OfflineEarningsDialog::Instance->OnWatchAdPressed();
    EXPECT_EQ(requested, std::vector<std::string>{"offlineEarningsDoubleReward"});
    OfflineEarningsDialog::Instance->OnCollectPressed();  // on cooldown: ignored
    EXPECT_TRUE(OfflineEarningsDialog::IsOpen());
    // Only the finished advert closes the dialog; the doubled 2 x 60 = 120 coins then wait in the
    // reward dialog, already revealed, until they are collected there.
    OfflineEarningsDialog::Instance->OnAdFinished();
    Frame();
    EXPECT_FALSE(OfflineEarningsDialog::IsOpen());
    ASSERT_TRUE(CollectRewardDialog::IsOpen());
    auto* d = CollectRewardDialog::Instance;
    EXPECT_TRUE(d->revealed);
    EXPECT_FLOAT_EQ(d->reward->Amount(), 120);
    EXPECT_EQ(d->reward->rewardTypeForAnalytics, "OfflineEarningsDoubled");
    EXPECT_EQ(d->reward->rewardRevealTitle, "Profits!");
    const float before = Coins();
    Advance(1.1);
    d->OnCollectPressed();
    Advance(1.2);
    EXPECT_FLOAT_EQ(Coins(), before + 120);
    // The lifetime total holds the doubled amount once, not 60 and 120 added up.
    EXPECT_FLOAT_EQ(gc->gameState->statistics.lifetimeOfflineEarnings, 120);
}

TEST_F(OfflineTest, ChickensWhoseAwakeTimeRanOutFallAsleep) {
    auto& other = gc->GetRoom(0)->itemSlots[1];
    other->SetItem(std::make_shared<ChickItem>(gc->GetChickData(10)));
    const float longest = gc->GetChickData(10)->sleepDelayMinutes;
    // The two types need different sleep delays, or the second chicken would show nothing that the
    // first does not.
    ASSERT_NE(longest, gc->GetChickData(0)->sleepDelayMinutes);
    Left(gc->GetChickData(0)->sleepDelayMinutes * 60 + 1, 0);
    OfflineEarnings::CheckChickenSleepingStatuses(false);
    EXPECT_TRUE(chick->state.sleeping || View()->IsAnyChickenAsleepInGivenRoom(0));
    // The expected state is worked out from the chicken's own delay, so the check follows the
    // balance data if a delay changes.
    EXPECT_EQ(other->item()->state.sleeping, longest * 60 <= gc->GetChickData(0)->sleepDelayMinutes * 60 + 1);
}

}  // namespace cw::test

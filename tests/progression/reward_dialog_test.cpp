/*
 * Opens the reward dialog in a running game, calls its button handlers directly and checks the
 * panels, the log and the coin balance. A reward is handed over before the dialog is shown; it
 * opens on a picture and then reveals the amount, or starts with the amount when the first phase
 * is skipped. The tests move time on themselves, by more than a second where a button's cooldown
 * or an effect has to end. The last test leaves the dialog out and pays rewards through
 * CollectReward.
 */
#include "core/money/counting_money_value_label.h"
#include "farm/play_view/play_fixture.h"
#include "progression/reward/collect_reward.h"

namespace cw::test {

class RewardDialogTest : public PlayTest {
protected:
    GameController* gc = nullptr;
    void SetUp() override { gc = Play(); }
    // SetRewardItem must come before Show, because a dialog that opens without a reward closes
    // again. The multiplier is set even when doubleable is false; canDoubleWithAd alone decides
    // whether the advert is offered.
    CollectRewardDialog* Open(float coins, bool doubleable, bool skipFirstPhase = false,
                              Currency c = Currency::SOFT) {
        auto r = std::make_shared<RewardItem>(MoneyValue(c, coins));
        r->canDoubleWithAd = doubleable;
        r->rewardAdMultiplier = 3;
        r->rewardTitle = "Egg!";
        r->rewardRevealTitle = "Coins!";
        CollectRewardDialog::SetRewardItem(r, skipFirstPhase);
        CollectRewardDialog::Show();
        return CollectRewardDialog::Instance;
    }
    // An empty handle counts as inactive, so EXPECT_FALSE(Active(...)) also passes for a panel
    // that does not exist.
    static bool Active(Handle<GameObject>& h) { return h && h->activeSelf(); }
};

TEST_F(RewardDialogTest, OpensOnThePictureAndRevealsTheAmountCountingUp) {
    auto* d = Open(500, false);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title->text, "Egg!");
    EXPECT_TRUE(Active(d->rewardIconPanel));
    EXPECT_FALSE(Active(d->rewardInfoPanel));
    EXPECT_TRUE(Active(d->revealRewardPanel));
    d->OnRevealRewardValuePressed();
    EXPECT_EQ(d->title->text, "Coins!");
    EXPECT_FALSE(Active(d->rewardIconPanel));
    EXPECT_TRUE(Active(d->rewardInfoPanel));
    EXPECT_TRUE(Active(d->tapToCollectPanel));
    EXPECT_FALSE(Active(d->canDoubleCollectPanel));
    // 500 coins get the full second, so the 1.1 s below take the label to its final text.
    EXPECT_FLOAT_EQ(d->rewardAmountLabel->effectDuration, 1.f);
    Advance(1.1);
    EXPECT_EQ(d->rewardAmountLabel->LastTextComponentValue(), MoneyValue(Currency::SOFT, 500).ToString());
}

TEST_F(RewardDialogTest, SmallRewardsCountUpFaster) {
    RewardItem four(MoneyValue(Currency::SOFT, 4)), many(MoneyValue(Currency::SOFT, 500));
    // 4 coins take 0.4 s, a tenth of a second each. At that rate 500 coins would need 50 s, but
    // the duration stops at 1 s, which is also the answer for a missing reward.
    EXPECT_FLOAT_EQ(CollectRewardDialog::CalculateOptimalRewardEffectDuration(&four, 1), 0.4f);
    EXPECT_FLOAT_EQ(CollectRewardDialog::CalculateOptimalRewardEffectDuration(&many, 1), 1);
    EXPECT_FLOAT_EQ(CollectRewardDialog::CalculateOptimalRewardEffectDuration(nullptr, 3), 1);
}

TEST_F(RewardDialogTest, TheAdvertMultipliesOnceAndCollectPaysOnce) {
    FakeAdverts ads;
    const std::vector<std::string>& requested = ads.requested;
    auto* d = Open(40, true, true);
    EXPECT_TRUE(Active(d->canDoubleCollectPanel));
    EXPECT_EQ(d->canDoubleCollectMultiplierText->text, "3X");
    d->OnWatchAdPressed();
    d->OnWatchAdPressed();  // within the 1 s button cooldown: ignored
    EXPECT_EQ(requested, std::vector<std::string>{"collectRewardDoubleReward"});
    ASSERT_EQ(ads.listener, d);
    ads.listener->OnAdFinished();
    // The listener is the dialog itself, so this is a second report of the same advert. The amount
    // must stay at 40 * 3 = 120 and not become 360.
    d->OnAdFinished();
    EXPECT_TRUE(log.Contains("CollectRewardDialog.OnAdFinished: Reward already doubled!"));
    EXPECT_FLOAT_EQ(d->reward->Amount(), 120);
    EXPECT_TRUE(Active(d->tapToCollectPanel));
    // Waits out the 1 s button cooldown, or the press on collect could be ignored like the second
    // advert press.
    Advance(1.05);
    const float before = Coins();
    d->OnCollectPressed();
    d->OnCollectPressed();
    // The coins are booked at the press, while the dialog is still closing. The same check after
    // it has closed shows that the closing pays nothing more.
    EXPECT_FLOAT_EQ(Coins(), before + 120);
    Advance(1.1);
    EXPECT_FALSE(CollectRewardDialog::IsOpen());
    EXPECT_FLOAT_EQ(Coins(), before + 120);
}

TEST_F(RewardDialogTest, AFailedAdvertLeavesTheRewardAsItWas) {
    FakeAdverts ads;
    auto* d = Open(40, true, true);
    Advance(1.05);
    d->OnWatchAdPressed();
    d->OnWatchAdFailed();
    // A failed advert withdraws the offer and leaves plain collecting, so 40 coins are paid below
    // instead of 120.
    EXPECT_FALSE(Active(d->canDoubleCollectPanel));
    EXPECT_TRUE(Active(d->tapToCollectPanel));
    Advance(1.05);
    const float before = Coins();
    d->OnCollectPressed();
    EXPECT_FLOAT_EQ(Coins(), before + 40);
}

TEST_F(RewardDialogTest, TheCollectEffectSpawnsAtMostOneParticlePerCoin) {
    int particles = 0;
    // The subscription is kept in a variable so that it lasts until the effect has run.
    Subscription effects =
        Subscribe<CurrencyParticleRequested>([&](const CurrencyParticleRequested&) { ++particles; });
    auto* d = Open(3, false, true);
    Advance(1.05);
    d->OnCollectPressed();
    Advance(1.2);
    // The exact number is left open: at least one particle, at most one for each of the 3 coins.
    EXPECT_GE(particles, 1);
    EXPECT_LE(particles, 3);
    EXPECT_FALSE(CollectRewardDialog::IsOpen());
}

TEST_F(RewardDialogTest, AnEmptyIconKeepsTheDialogsPictureAndNoRewardClosesAtOnce) {
    auto* d = Open(10, false);
    // Open sets no icon on the reward, so this is the dialog's own picture.
    EXPECT_EQ(d->rewardIcon->sprite, "icon_coin");
    d->OnCollectPressed();
    CollectRewardDialog::Hide();
    Frame();
    // Clears the values kept from the first opening, so that this Show finds no reward.
    CollectRewardDialog::ResetClassValues();
    CollectRewardDialog::Show();
    Frame();
    EXPECT_TRUE(log.Contains("opened reward dialog with no reward item set"));
    EXPECT_FALSE(CollectRewardDialog::IsOpen());
}

TEST_F(RewardDialogTest, PayingRewardsByCurrency) {
    std::vector<std::string> hard;
    Subscription gains = Subscribe<CurrencyGained>([&](const CurrencyGained& g) {
        // Coin gains are left out, so the list holds just the sources of gems.
        if (g.currency == Currency::HARD) hard.push_back(g.source);
    });
    RewardItem gems(MoneyValue(Currency::HARD, 2));
    gems.rewardTypeForAnalytics = "DailyGift";
    const float gemsBefore = gc->gameState->hardMoneyAmount.amount;
    CollectReward(*gc, gems);
    EXPECT_FLOAT_EQ(gc->gameState->hardMoneyAmount.amount, gemsBefore + 2);
    EXPECT_EQ(hard, std::vector<std::string>{"DailyGift"});
    RewardItem prestige(MoneyValue(Currency::PRESTIGE, 2));
    CollectReward(*gc, prestige);
    // This currency has no branch in the reward logging and ends in its error message.
    EXPECT_TRUE(log.Contains("ERROR GameController.LogCurrencyReward UNKNOWN CURRENCY TYPE"));
    // Another kind pays itself and is reported as such.
    struct AbilityUses : RewardItem {
        int paid = 0;
        Kind kind() const override { return Kind::ABILITY; }
        // The comma counts the call and then returns true, which tells CollectReward that the
        // reward has paid itself. The 50 coins set below would show up in the balance if it were
        // paid as money too.
        bool PayOwnKind() override { return ++paid, true; }
        // Reported as howMany in the event below.
        int AbilityCount() const override { return 3; }
    } ability;
    ability.rewardValue = MoneyValue(Currency::SOFT, 50);  // not paid as coins
    ability.rewardTypeForAnalytics = "Ability";
    Heard<AbilitiesGained> abilitiesGained;
    const float coins = Coins();
    CollectReward(*gc, ability);
    EXPECT_EQ(ability.paid, 1);
    EXPECT_EQ(Coins(), coins);
    ASSERT_EQ(abilitiesGained.size(), 1u);
    EXPECT_EQ(abilitiesGained.events[0].howMany, 3);
    EXPECT_EQ(abilitiesGained.events[0].source, "Ability");
}

}  // namespace cw::test

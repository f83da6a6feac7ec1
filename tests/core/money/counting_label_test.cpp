/*
 * Drives a CountingMoneyValueLabel frame by frame in a headless engine and checks its text, its
 * timing and which new values start a count. SetValue begins or redirects a count, frames advance
 * it, and TimeToSettle runs frames until it stops and reports how long that took. The number
 * separators and the bounce hook are static, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include "core/money/counting_money_value_label.h"
#include "core/money/number_locale.h"
#include "support/headless.h"

namespace cw {
namespace {

class CountingLabelTest : public test::HeadlessTest {
protected:
    CountingLabelTest() {
        NumberLocale::SetLookup([] { return NumberLocale::Invariant(); });
        GameObject* obj = engine.CreateObject("CoinLabel");
        text = obj->AddComponent<Text>();
        label = obj->AddComponent<CountingMoneyValueLabel>();
        label->textComponent = text;
        Frame();
    }
    // Both statics outlive the fixture. A hook left set would call a lambda holding a reference to
    // a local of a finished test.
    ~CountingLabelTest() override {
        NumberLocale::SetLookup(nullptr);
        CountingMoneyValueLabel::bounceHook = nullptr;
    }
    // Seconds of frames until the count stops.
    double TimeToSettle() {
        double t = 0;
        // The five second cap stops a count that never ends from hanging the run; the time checks
        // then fail on the large result.
        while (label->IsCounting() && t < 5) {
            Frame();
            t += 1.0 / 60;
        }
        return t;
    }
    static std::string Coins(const char* n) { return std::string("<sprite=\"coin\" index=\"0\"> ") + n; }

    Text* text = nullptr;
    CountingMoneyValueLabel* label = nullptr;
};

TEST_F(CountingLabelTest, CountsUpFromMinusOneAndEndsOnTheTarget) {
    int bounces = 0;
    CountingMoneyValueLabel::bounceHook = [&](GameObject&) { ++bounces; };
    label->SetValue(MoneyValue(Currency::SOFT, 99.6f));
    Frames(20);  // a third of the way
    ASSERT_TRUE(label->IsCounting());
    // Coins("") is just the icon tag and its space, so cutting that length leaves the digits for
    // stof.
    float shown = std::stof(label->LastTextComponentValue().substr(Coins("").size()));
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 80);
    TimeToSettle();
    EXPECT_EQ(label->LastTextComponentValue(), Coins("100"));
    EXPECT_EQ(text->text, Coins("100"));
    EXPECT_GT(bounces, 5);  // once per new number shown
}

// The direction picks the duration, as both measured counts cover the same 50 coins. The first
// count only gives them a settled start. The 0.02 s tolerance is a little over one frame of 1/60
// s.
TEST_F(CountingLabelTest, UpTakesThreeQuartersOfASecondAndDownHalfASecond) {
    label->SetValue(MoneyValue(Currency::SOFT, 50));
    TimeToSettle();
    label->SetValue(MoneyValue(Currency::SOFT, 100));
    EXPECT_NEAR(TimeToSettle(), 0.75, 0.02);
    label->SetValue(MoneyValue(Currency::SOFT, 50));
    EXPECT_NEAR(TimeToSettle(), 0.5, 0.02);
    EXPECT_EQ(label->LastTextComponentValue(), Coins("50"));
}

TEST_F(CountingLabelTest, TheSameValueTwiceStartsNoSecondCount) {
    label->SetValue(MoneyValue(Currency::SOFT, 10));
    TimeToSettle();
    label->SetValue(MoneyValue(Currency::SOFT, 10.2f));  // rounds to the same amount
    EXPECT_FALSE(label->IsCounting());
}

// 15 frames use up 0.25 s, leaving 0.5 s of the 0.75 s. A count restarted by the second target
// would need the full 0.75 s again.
TEST_F(CountingLabelTest, ANewTargetDuringACountKeepsItsStart) {
    label->SetValue(MoneyValue(Currency::SOFT, 0));
    TimeToSettle();
    label->SetValue(MoneyValue(Currency::SOFT, 1000));
    Frames(15);  // a quarter second in
    label->SetValue(MoneyValue(Currency::SOFT, 2000));
    // The count still ends 0.75 s after it began, now on the new target.
    EXPECT_NEAR(TimeToSettle(), 0.5, 0.03);
    EXPECT_EQ(label->LastTextComponentValue(), Coins("2000"));
}

// The check for a repeated value compares rounded amounts and not currencies, so 5 coins to 5 gems
// starts nothing. Going on to 8 starts a count, which ends with the gem icon.
TEST_F(CountingLabelTest, AnotherCurrencyShowsItsOwnIcon) {
    label->SetValue(MoneyValue(Currency::SOFT, 5));
    TimeToSettle();
    label->SetValue(MoneyValue(Currency::HARD, 5));
    EXPECT_FALSE(label->IsCounting());  // same rounded amount as set last
    label->SetValue(MoneyValue(Currency::HARD, 8));
    TimeToSettle();
    EXPECT_EQ(label->LastTextComponentValue(), "<sprite=\"gem\" index=\"0\"> 8");
}

}  // namespace
}  // namespace cw

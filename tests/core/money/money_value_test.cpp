/*
 * Fixes how money amounts are rounded, stored as JSON and written as text, together with the
 * duration and multiplier formats. Rounding comes first in the display path: ToString rounds the
 * amount, formats it compactly and puts the currency's icon in front. Separators and currency data
 * are static state, so the MoneyText fixture sets a known locale before each test and resets both
 * afterwards.
 */
#include "core/money/money_value.h"

#include <gtest/gtest.h>

#include "core/money/number_locale.h"
#include "core/money/string_format_utility.h"

namespace cw {
namespace {

TEST(MoneyRounding, HalvesGoToEvenAndResultsSaturate) {
    struct Case {
        float in;
        float out;
    };
    // Besides ties, the table covers inputs that trip simpler methods. Adding 0.5 to 0.49999997f
    // in float gives 1, so flooring that sum would wrongly round up. The upper limit 2147483647
    // becomes 2147483648 as a float, and 16777217 already becomes 16777216 as a literal, because
    // floats that large cannot hold every integer.
    const Case cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-1.5f, -2},
        {-2.5f, -2},
        {-0.5f, 0},
        {0.49999997f, 0},
        {1.2f, 1},
        {-1.7f, -2},
        {12345.6f, 12346},
        {3e9f, static_cast<float>(2147483647)},
        {-3e9f, static_cast<float>(-2147483648.0)},
        {16777217.0f, 16777216.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(MoneyValue::RoundedAmount(c.in), c.out) << c.in;
    EXPECT_EQ(RoundToInt32Saturated(3e9), 2147483647);
    EXPECT_EQ(RoundToInt32Saturated(-3e9), -2147483647 - 1);
    // This tie goes to the even neighbour just below the limit, so it tests rounding rather than
    // clamping. It needs a double, as a float cannot hold the half.
    EXPECT_EQ(RoundToInt32Saturated(2147483646.5), 2147483646);
}

TEST(MoneyValue, IsChangedInPlaceAndCopiesBothFields) {
    MoneyValue gems(Currency::HARD, 2.5f);
    MoneyValue& ref = gems;
    ref.amount += 1;
    EXPECT_FLOAT_EQ(gems.amount, 3.5f);
    MoneyValue copy(gems);
    EXPECT_EQ(copy.currency(), Currency::HARD);
    copy.RoundCurrentAmount();
    EXPECT_EQ(copy.amount, 4);
    EXPECT_FLOAT_EQ(gems.amount, 3.5f);  // the copy is its own object
    // A balance may grow past the 32-bit limit as a float but rounds to the limit.
    MoneyValue big(Currency::SOFT, 5e9f);
    EXPECT_EQ(big.RoundedAmount(), static_cast<float>(2147483647));
}

TEST(MoneyValue, JsonHasAmountThenCurrency) {
    MoneyValue v(Currency::PRESTIGE, 12.25f);
    Json j = v;
    // The currency is stored as its number, so renumbering the enum would change what existing
    // JSON means. 12.25 is exact in binary, which allows the exact comparisons here.
    EXPECT_EQ(j.dump(), R"({"amount":12.25,"currency":2})");
    MoneyValue back = j.get<MoneyValue>();
    EXPECT_EQ(back.currency(), Currency::PRESTIGE);
    EXPECT_EQ(back.amount, 12.25f);
    // A currency outside the three keeps the default; a missing amount keeps its value.
    MoneyValue odd(Currency::HARD, 7);
    // Calling from_json on an existing object shows which fields stay untouched; get would start
    // from a new one.
    from_json(Json::parse(R"({"currency":9})"), odd);
    EXPECT_EQ(odd.currency(), Currency::HARD);
    EXPECT_EQ(odd.amount, 7);
}

class MoneyText : public ::testing::Test {
protected:
    void SetUp() override {
        NumberLocale::SetLookup([] { return NumberLocale::Invariant(); });
    }
    void TearDown() override {
        NumberLocale::SetLookup(nullptr);
        Currencies::Reset();
    }
};

TEST_F(MoneyText, CompactForms) {
    struct Case {
        float in;
        const char* out;
    };
    // Amounts below 10000 stay plain, and so do negative ones of any size shown here, such as
    // -50000. From 10000 the value is divided by 1000, from a million by a million and from a
    // billion by a billion, with three decimals. B is the last step, so larger values grow in
    // front of it with grouping: 1,234.568B.
    const Case cases[] = {
        {0, "0"},
        {25, "25"},
        {9999, "9999"},
        {9999.4f, "9999.4"},
        {-1, "-1"},
        {-50000, "-50000"},
        {10000, "10.000k"},
        {12345, "12.345k"},
        {999999, "999.999k"},
        {1000000, "1.000M"},
        {2500000, "2.500M"},
        {1000000000, "1.000B"},
        {1234567890123.0f, "1,234.568B"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringFormatUtility::MoneyFormat(c.in), c.out) << c.in;
}

TEST_F(MoneyText, CompactFormsTakeTheDeviceSeparators) {
    // The decimal separator comes first, then the grouping one.
    NumberLocale::SetLookup([] { return NumberSeparators{",", "."}; });
    EXPECT_EQ(StringFormatUtility::MoneyFormat(1234567890123.0f), "1.234,568B");
    EXPECT_EQ(StringFormatUtility::MoneyFormat(12345), "12,345k");
    // The plain form is invariant everywhere.
    EXPECT_EQ(StringFormatUtility::MoneyFormat(9999.5f), "9999.5");
    NumberLocale::SetLookup([] { return NumberSeparators{".", ""}; });
    EXPECT_EQ(StringFormatUtility::MoneyFormat(1234567890123.0f), "1234.568B");
}

TEST_F(MoneyText, ToStringShowsTheRoundedAmountBehindTheIcon) {
    MoneyValue coins(Currency::SOFT, 12345.6f);
    EXPECT_EQ(coins.ToString(), "<sprite=\"coin\" index=\"0\"> 12.346k");
    Currencies::Set(Currency::HARD, {"Gems", "gem_icons", "gems_fx"});
    // The replaced entry's second field names the sprite, and 2.5 rounds to the even 2.
    EXPECT_EQ(MoneyValue(Currency::HARD, 2.5f).ToString(), "<sprite=\"gem_icons\" index=\"0\"> 2");
    EXPECT_EQ(MoneyValue(Currency::PRESTIGE, 1).currencyData().title, "Prestige");
    // An unknown currency value shows the coin icon.
    EXPECT_EQ(Currencies::Get(static_cast<Currency>(7)).textSpriteAsset, "coin");
}

TEST(DurationText, WordAndClockForms) {
    using platform::TimeSpan;
    auto span = [](int d, int h, int m, int s) {
        // Widening the days to 64 bits first keeps the whole tick product out of int range limits.
        return TimeSpan(((static_cast<int64_t>(d) * 24 + h) * 3600 + m * 60 + s) * kTicksPerSecond);
    };
    struct Case {
        TimeSpan t;
        const char* analog;
        const char* digital;
    };
    // The word form skips zero days, hours and minutes. Seconds appear only below one day, even
    // when zero, so two hours give "2h 0s " but three days give "3d ". A space follows each unit,
    // the last included. The clock form drops whole days: 26 hours read "02:00:00".
    const Case cases[] = {
        {span(1, 2, 3, 4), "1d 2h 3m ", "02:03:04"}, {span(0, 0, 5, 7), "5m 7s ", "00:05:07"},
        {span(0, 2, 0, 0), "2h 0s ", "02:00:00"},    {span(0, 0, 0, 0), "0s ", "00:00:00"},
        {span(3, 0, 0, 0), "3d ", "00:00:00"},       {span(0, 0, 0, 59), "59s ", "00:00:59"},
        {span(0, 1, 5, 9), "1h 5m 9s ", "01:05:09"}, {span(0, 26, 0, 0), "1d 2h ", "02:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringFormatUtility::AnalogTime(c.t), c.analog);
        EXPECT_EQ(StringFormatUtility::DigitalTime(c.t), c.digital);
    }
}

TEST(NumberText, MultiplierAsPlainNumber) {
    // The input counts thousandths, so 1500 becomes 1.5, with no percent sign or trailing zeros.
    EXPECT_EQ(StringFormatUtility::MultiplierToPercent(1500), "1.5");
    EXPECT_EQ(StringFormatUtility::MultiplierToPercent(1100), "1.1");
    EXPECT_EQ(StringFormatUtility::MultiplierToPercent(0), "0");
    EXPECT_EQ(StringFormatUtility::GeneralNumber(0.25f), "0.25");
}

}  // namespace
}  // namespace cw

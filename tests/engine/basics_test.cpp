/*
 * Checks four engine basics on their own: random draws, logging, clocks and hex colours. Fixed
 * seeds, scripted draws, a log capture and a fake clock make results repeatable; the system clock
 * is only held to a lower bound.
 */
#include <set>

#include "support/headless.h"

namespace cw {
namespace {

TEST(RandomTest, RangesFollowTheirConventions) {
    Random r(1);
    std::set<int> ints;
    float lo = 1, hi = 0;
    // Integers stop short of the top, while floats may reach it. The many draws let all three
    // integers turn up and bring the floats within 0.01 of both ends.
    for (int i = 0; i < 20000; ++i) {
        ints.insert(r.Range(0, 3));
        float f = r.Range(2.f, 4.f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 4.f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));  // top excluded
    // An empty range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_LT(lo, 2.01f);
    EXPECT_GT(hi, 3.99f);
}

TEST(RandomTest, SameSeedSameDrawsAndScriptsComeFirst) {
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    a.ScriptInts({7, 99});
    a.ScriptFloats({0.25f});
    EXPECT_EQ(a.Range(0, 10), 7);
    EXPECT_EQ(a.Range(0, 10), 9);  // clamped into the range
    EXPECT_FLOAT_EQ(a.Value(), 0.25f);
}

TEST(LogTest, OnceDevAndCapture) {
    LogCapture cap;
    Log::SetStderr(false);
    // Forgets messages already logged once, so an earlier test cannot swallow the first of these
    // two.
    Log::ResetOnce();
    Log::Once(LogLevel::Warning, "no audio device");
    Log::Once(LogLevel::Warning, "no audio device");
    Log::Error("boom");
    Log::Dev("dev detail");
    Log::SetStderr(true);
    EXPECT_EQ(cap.Count("no audio device"), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "boom"));
#ifndef CW_RELEASE_LOG
    EXPECT_TRUE(cap.Contains(LogLevel::Dev, "dev detail"));
#else
    EXPECT_FALSE(cap.Contains("dev detail"));
#endif
}

TEST(ClockTest, FakeAndShiftedClocks) {
    auto fake = std::make_shared<FakeClock>(kUnixEpochTicks, 2 * kTicksPerHour, "EET");
    EXPECT_EQ(fake->LocalNowTicks() - fake->UtcNowTicks(), 2 * kTicksPerHour);
    // The shift is added to whatever the wrapped clock reports.
    ShiftedClock away(fake, 3600 * kTicksPerSecond);
    EXPECT_EQ(away.UtcNowTicks(), kUnixEpochTicks + 3600 * kTicksPerSecond);
    SystemClock sys;
    EXPECT_GT(sys.UtcNowTicks(), kUnixEpochTicks + 1'700'000'000LL * kTicksPerSecond);
}

TEST(ColorTest, ParsesHex) {
    Color c;
    // Digits run red, green, blue, alpha: 0x80 is 128 and 0x40 is 64.
    EXPECT_TRUE(Color::FromHex("#FF800040", c));
    EXPECT_FLOAT_EQ(c.r, 1.f);
    EXPECT_NEAR(c.g, 128 / 255.f, 1e-6);
    EXPECT_NEAR(c.a, 64 / 255.f, 1e-6);
    EXPECT_FALSE(Color::FromHex("#12", c));
    EXPECT_FALSE(Color::FromHex("12345G", c));
}

}  // namespace
}  // namespace cw

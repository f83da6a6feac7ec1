/*
 * Checks dates and time spans counted in ticks of a ten-millionth of a second: calendar fields,
 * the 64-bit saved form, zone conversion and arithmetic. Most cases run on a fake clock whose zone
 * offset the test sets, so results do not depend on the machine. One test removes that clock and
 * changes the process time zone instead. The central rule is that a local date is saved as its UTC
 * instant plus a marker bit, so reading it in another zone changes the clock reading but not the
 * instant.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/clock.h"

namespace cw::platform {
namespace {

// Shifted as unsigned and then cast, because 2^63 does not fit in int64_t. The result is the sign
// bit alone, which is why saved local dates are negative.
constexpr int64_t kLocalBit = static_cast<int64_t>(uint64_t{1} << 63);
constexpr int64_t kUtcBit = int64_t{1} << 62;

// Installs a fake clock for each test and takes it out afterwards. The clock member is initialised
// before the constructor body runs, so Set receives a live object.
class DateTimeTest : public ::testing::Test {
protected:
    DateTimeTest() { Clock::Set(clock); }
    // The clock is global state; left in place, it would also serve later tests that do not use
    // this fixture.
    ~DateTimeTest() override { Clock::Set(nullptr); }
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

TEST_F(DateTimeTest, CivilFieldsFollowTheGregorianCalendar) {
    struct Case {
        int y, m, d, h, mi, s;
        // Weekdays count from Sunday as 0, so Thursday 1970-01-01 is 4. Days of the year count
        // from 1, so 31 December is 366 in 2024 and 365 in 9999.
        int dayOfWeek, dayOfYear;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 1, 1},                                            // a Monday
        {1970, 1, 1, 0, 0, 0, 4, 1},      {2000, 2, 29, 23, 59, 58, 2, 60},  // century leap year
        {2100, 3, 1, 6, 7, 8, 1, 60},                                        // 2100 is not a leap year
        {2024, 12, 31, 12, 0, 0, 2, 366}, {9999, 12, 31, 23, 59, 59, 5, 365},
    };
    for (auto& c : cases) {
        DateTime t = DateTime::FromCivil(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek) << t.ToString();
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << t.ToString();
        // Date() must drop the time of day, leaving the same ticks as the civil date built with
        // its default time of midnight.
        EXPECT_EQ(t.Date().ticks, DateTime::FromCivil(c.y, c.m, c.d).ticks);
    }
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, kUnixEpochTicks);
    // A second has 10,000,000 ticks, so adding 9,999,999 to the last whole second reaches the last
    // tick of year 9999.
    EXPECT_EQ(DateTime::FromCivil(9999, 12, 31, 23, 59, 59).ticks + 9'999'999, DateTime::kMaxTicks);
    EXPECT_EQ(DateTime::FromCivil(2026, 3, 1, 14, 5, 9).ToString(), "2026-03-01 14:05:09");
}

TEST_F(DateTimeTest, BinaryFormKeepsTheKindInTheTopBits) {
    DateTime utc = DateTime::FromCivil(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // A UTC date sets bit 62 above its ticks. An unspecified one, checked next, sets neither
    // marker and is saved as the bare tick count.
    EXPECT_EQ(utc.ToBinary(), 630'822'816'000'000'000 | kUtcBit);
    DateTime plain = DateTime::FromCivil(2000, 1, 1);
    EXPECT_EQ(plain.ToBinary(), 630'822'816'000'000'000);
    for (DateTime d : {utc, plain}) {
        DateTime back = DateTime::FromBinary(d.ToBinary());
        EXPECT_EQ(back.ticks, d.ticks);
        EXPECT_EQ(back.kind, d.kind);
    }
    EXPECT_EQ(DateTime::FromBinary(0).ticks, 0);
    EXPECT_EQ(DateTime::FromBinary(0).kind, DateTimeKind::Unspecified);
    // Out-of-range ticks are held at the last representable moment.
    EXPECT_EQ(DateTime::FromBinary(kUtcBit | (kUtcBit - 1)).ticks, DateTime::kMaxTicks);
}

TEST_F(DateTimeTest, ALocalDateReadsBackAsTheSameInstantInAnotherZone) {
    clock->SetOffset(2 * kTicksPerHour, "EET");
    // Now() gives wall time: the fake UTC ticks plus the two-hour offset, marked Local.
    DateTime local = DateTime::Now();
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    EXPECT_EQ(local.ticks, clock->UtcNowTicks() + 2 * kTicksPerHour);
    DateTime instant = local.ToUniversalTime();
    int64_t saved = local.ToBinary();
    EXPECT_LT(saved, 0);  // bit 63 set
    // With the marker masked off, what remains is the UTC instant and not the local ticks.
    EXPECT_EQ(saved & ~kLocalBit, clock->UtcNowTicks());

    // The zone changes between saving and reading, as if the player had travelled. Only the offset
    // moves; the fake UTC time is the same before and after.
    clock->SetOffset(-5 * kTicksPerHour, "EST");
    DateTime read = DateTime::FromBinary(saved);
    EXPECT_EQ(read.kind, DateTimeKind::Local);
    EXPECT_EQ(read.ticks, clock->UtcNowTicks() - 5 * kTicksPerHour);
    EXPECT_EQ(read.ToUniversalTime().ticks, instant.ticks);
    // Subtraction compares raw ticks: UTC+2 against UTC-5 gives 7 hours, although both dates name
    // one instant.
    EXPECT_EQ((local - read).TotalHours(), 7.0);  // ticks as written, no zone conversion
}

TEST_F(DateTimeTest, LocalDatesNearTheStartOfTheCalendarSurviveTheBinaryForm) {
    clock->SetOffset(9 * kTicksPerHour);
    // 01:00 on the first day at UTC+9 is 8 hours before tick 0. The saved form must carry that
    // negative instant and still give back the same local ticks.
    DateTime early(kTicksPerHour, DateTimeKind::Local);  // its UTC instant lies before 0001-01-01
    int64_t saved = early.ToBinary();
    EXPECT_LT(saved, 0);
    EXPECT_EQ(DateTime::FromBinary(saved).ticks, early.ticks);
}

TEST_F(DateTimeTest, ConversionsUseTheOffsetAtThatInstant) {
    // An offset of +1 h in winter and +2 h from April to October (UTC instants).
    int64_t summerStart = DateTime::FromCivil(2026, 4, 1).ticks,
            summerEnd = DateTime::FromCivil(2026, 10, 1).ticks;
    // The rule is asked with a UTC instant, and the summer range includes its start but not its
    // end.
    clock->SetOffsetRule(
        [=](int64_t utc) { return (utc >= summerStart && utc < summerEnd ? 2 : 1) * kTicksPerHour; });
    DateTime julyLocal = DateTime::FromCivil(2026, 7, 1, 12, 0, 0, DateTimeKind::Local);
    DateTime janLocal = DateTime::FromCivil(2026, 1, 1, 12, 0, 0, DateTimeKind::Local);
    // Noon in July loses 2 hours and noon in January loses 1, although the clock's current time is
    // the same for both. The offset must come from the date being converted.
    EXPECT_EQ(julyLocal.ToUniversalTime().Hour(), 10);
    EXPECT_EQ(janLocal.ToUniversalTime().Hour(), 11);
    EXPECT_EQ(DateTime::FromBinary(julyLocal.ToBinary()).ticks, julyLocal.ticks);
    DateTime utc = DateTime::FromCivil(2026, 7, 1, 10, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToLocalTime().ticks, julyLocal.ticks);
    // Converting a date to the kind it already has must leave it alone; shifting again would count
    // the offset twice.
    EXPECT_EQ(utc.ToUniversalTime().ticks, utc.ticks);
    EXPECT_EQ(julyLocal.ToLocalTime().ticks, julyLocal.ticks);
}

TEST(DateTimeSystemClockTest, ALocalDateSurvivesARealChangeOfZone) {
    Clock::Set(nullptr);  // the machine clock and the process zone
    const char* old = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    std::string saved = old ? old : "";
    // The sign in a POSIX TZ value is reversed: JST-9 is 9 hours ahead of UTC, and EST+5 below is
    // 5 hours behind.
    setenv("TZ", "JST-9", 1);
    // Makes the C library read TZ again, so the new zone takes effect for the calls that follow.
    tzset();
    DateTime tokyo = DateTime::Now();
    DateTime instant = tokyo.ToUniversalTime();
    int64_t stored = tokyo.ToBinary();

    setenv("TZ", "EST+5", 1);
    tzset();
    DateTime newYork = DateTime::FromBinary(stored);
    DateTime newYorkInstant = newYork.ToUniversalTime();
    // The zone is put back before the checks. A variable that was not set is removed rather than
    // set to empty, since TZ treats the two differently.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    EXPECT_EQ(newYorkInstant.ticks, instant.ticks);
    // From UTC+9 to UTC-5 the wall clocks differ by 14 hours, while the instants compared above
    // are equal.
    EXPECT_EQ((tokyo - newYork).TotalHours(), 14.0);
    EXPECT_EQ(instant.kind, DateTimeKind::Utc);
}

TEST(TimeSpanTest, UnitsAndComponents) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).ticks, 15'000'000);
    EXPECT_EQ(TimeSpan::FromMinutes(2).ticks, 2 * kTicksPerMinute);
    EXPECT_EQ(TimeSpan::FromHours(0.25).TotalMinutes(), 15.0);
    EXPECT_EQ(TimeSpan::FromDays(1).TotalHours(), 24.0);
    // A millisecond is 10,000 ticks, so this is half a tick, and the half rounds up.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).ticks, 1);  // rounded to the nearest tick
    TimeSpan t = TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) +
                 TimeSpan::FromSeconds(4.5);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 500);
    // Components carry the sign of the whole span, so negating it gives -2 hours rather than a
    // borrow from the day.
    EXPECT_EQ((-t).Hours(), -2);
    EXPECT_LT(-t, TimeSpan::Zero());
}

TEST_F(DateTimeTest, ArithmeticStaysInsideTheCalendar) {
    DateTime d = DateTime::FromCivil(2024, 2, 28, 23, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(d.AddHours(2).ToString(), "2024-02-29 01:00:00");  // a leap year
    // A day and a half is 36 hours: 28 February 23:00 passes through the leap day and ends on 1
    // March at 11:00.
    EXPECT_EQ(d.AddDays(1.5).ToString(), "2024-03-01 11:00:00");
    EXPECT_EQ(d.AddSeconds(-60).Minute(), 59);
    // Ten million days is more than 27,000 years, so the result stops at the last tick, or at 0
    // going backwards.
    EXPECT_EQ(d.AddDays(1e7).ticks, DateTime::kMaxTicks);
    EXPECT_EQ(d.AddDays(-1e7).ticks, 0);
    // A plain sum of these ticks would overflow int64_t, so the limit has to be applied without
    // first computing it.
    EXPECT_EQ(d.AddTicks(INT64_MAX).ticks, DateTime::kMaxTicks);
    EXPECT_EQ(d.AddDays(1).kind, DateTimeKind::Utc);
    EXPECT_TRUE(d < d.AddTicks(1));
    EXPECT_EQ((d.AddMinutes(90) - d).TotalMinutes(), 90.0);
    EXPECT_EQ(d + TimeSpan::FromHours(1), d.AddHours(1));
}

}  // namespace
}  // namespace cw::platform

/*
 * Converts between ticks, calendar dates, time zones and the saved 64-bit form. Calendar work goes
 * through a day number counted from 1970, which kDaysTo1970 shifts to the tick origin in year 1.
 * Zone work asks cw::Clock for the offset at a UTC instant. Results that become a DateTime are
 * clamped on the way, because intermediate UTC values can fall just outside the range.
 */
#include "platform/date_time.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace cw::platform {
namespace {

constexpr int64_t kKindUtcBit = int64_t{1} << 62;
constexpr uint64_t kLocalBit = uint64_t{1} << 63;
constexpr int64_t kTicksMask = (int64_t{1} << 62) - 1;
// One more than the largest value the tick bits can hold; adding it wraps a negative UTC value
// into those bits.
constexpr int64_t kTicksCeiling = int64_t{1} << 62;
constexpr int64_t kDaysTo1970 = 719'162;  // 0001-01-01 .. 1970-01-01

int64_t Clamp(int64_t t) {
    return t < 0 ? 0 : (t > DateTime::kMaxTicks ? DateTime::kMaxTicks : t);
}

// Spans may be negative, so this saturates at the integer limits instead of clamping to the date
// range. The limit lies just below 2^63, about 9.223e18, beyond which llround has no defined
// result.
int64_t RoundTicks(double units, double ticksPerUnit) {
    double t = units * ticksPerUnit;
    if (std::isnan(t)) return 0;
    constexpr double kLimit = 9.2e18;
    if (t >= kLimit) return std::numeric_limits<int64_t>::max();
    if (t <= -kLimit) return std::numeric_limits<int64_t>::min();
    return std::llround(t);
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last and lets one formula give the
    // month starts. 1970-01-01 becomes year 1969, era 4, year of era 369, day of year 306, and the
    // sum 584388 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    unsigned month, day;
};

// The inverse of DaysFromCivil, on the same March-based year. Day 0 gives day of era 135080, year
// of era 369 and month index 10, which turns into January and moves the year on to 1970.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), m, d};
}

Civil CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / kTicksPerDay - kDaysTo1970);
}

// The UTC instant of a local time. Near a change of the clocks (no such local time, or two)
// the offset in force just before the change is taken.
int64_t LocalToUtc(int64_t local) {
    const WallClock& clock = Clock::Get();
    // The offset is wanted for a UTC instant that is not known yet, so the local value stands in
    // for it and the result is checked. If the offset goes from +1 to +2 hours at 01:00 UTC, local
    // 01:30 first gets +2, giving 23:30 the day before, where +1 holds. The retry gives 00:30,
    // which also has +1, so it is kept. A retry that is not confirmed leaves the first result.
    int64_t first = clock.UtcOffsetTicks(local);
    int64_t utc = local - first;
    int64_t second = clock.UtcOffsetTicks(utc);
    if (second != first) {
        int64_t other = local - second;
        if (clock.UtcOffsetTicks(other) == second) utc = other;
    }
    return utc;
}

int64_t UtcToLocal(int64_t utc) {
    return utc + Clock::Get().UtcOffsetTicks(utc);
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return TimeSpan(RoundTicks(ms, kTicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double s) {
    return TimeSpan(RoundTicks(s, kTicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double m) {
    return TimeSpan(RoundTicks(m, kTicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double h) {
    return TimeSpan(RoundTicks(h, kTicksPerHour));
}
TimeSpan TimeSpan::FromDays(double d) {
    return TimeSpan(RoundTicks(d, kTicksPerDay));
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    // Days and hours past their end roll over: April 31 becomes May 1, and hour 24 the next
    // midnight.
    int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    int64_t t =
        days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond;
    return DateTime(Clamp(t), kind);
}

DateTime DateTime::Now() {
    return DateTime(Clamp(Clock::Get().LocalNowTicks()), DateTimeKind::Local);
}
DateTime DateTime::UtcNow() {
    return DateTime(Clamp(Clock::Get().UtcNowTicks()), DateTimeKind::Utc);
}
DateTime DateTime::Today() {
    return Now().Date();
}

int64_t DateTime::ToBinary() const {
    if (kind == DateTimeKind::Local) {
        int64_t stored = LocalToUtc(ticks);
        // One hour below zero is stored as 2^62 minus an hour. kMaxTicks is far below that, so
        // FromBinary can tell it from a real date.
        if (stored < 0) stored += kTicksCeiling;  // just after 0001-01-01 in a zone east of UTC
        stored &= kTicksMask;
        return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalBit);
    }
    int64_t t = Clamp(ticks);
    return kind == DateTimeKind::Utc ? (t | kKindUtcBit) : t;
}

DateTime DateTime::FromBinary(int64_t data) {
    // Tested first, so a value with both kind bits set is read as local.
    if (static_cast<uint64_t>(data) & kLocalBit) {
        int64_t utc = data & kTicksMask;
        if (utc > kTicksCeiling - kTicksPerDay) utc -= kTicksCeiling;
        // Only the instant used for the lookup is clamped. The sum keeps the negative value, so
        // 00:30 on the first day in a zone at +1 hour comes back as 00:30.
        return DateTime(Clamp(utc + Clock::Get().UtcOffsetTicks(Clamp(utc))), DateTimeKind::Local);
    }
    DateTimeKind kind = (data & kKindUtcBit) ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    return DateTime(Clamp(data & kTicksMask), kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(LocalToUtc(ticks)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return DateTime(Clamp(UtcToLocal(ticks)), DateTimeKind::Local);
}

int DateTime::Year() const {
    return CivilOf(ticks).year;
}
int DateTime::Month() const {
    return static_cast<int>(CivilOf(ticks).month);
}
int DateTime::Day() const {
    return static_cast<int>(CivilOf(ticks).day);
}

int DateTime::DayOfYear() const {
    int64_t days = ticks / kTicksPerDay - kDaysTo1970;
    // Counts from January 1 of the same year: February 1 is 31 days on, hence day 32.
    return static_cast<int>(days - DaysFromCivil(CivilOf(ticks).year, 1, 1)) + 1;
}

// Compares against the room left instead of the sum, so a span that saturated at the largest
// integer ends at kMaxTicks.
DateTime DateTime::AddTicks(int64_t t) const {
    // Hold the sum in range without overflowing.
    if (t > 0 && ticks > kMaxTicks - t) return DateTime(kMaxTicks, kind);
    if (t < 0 && ticks < -t) return DateTime(0, kind);
    return DateTime(Clamp(ticks + t), kind);
}

std::string DateTime::ToString() const {
    Civil c = CivilOf(ticks);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(),
                  Second());
    return buf;
}

}  // namespace cw::platform

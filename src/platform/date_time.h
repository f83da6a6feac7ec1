#pragma once
// Wall-clock dates and durations in ticks of 100 ns, dates counted from 0001-01-01 00:00.
//
// A DateTime carries a kind: Utc, Local (in the zone of cw::Clock) or Unspecified. The
// saved form (ToBinary/FromBinary) is a signed 64-bit value: bits 0-61 the ticks, bits
// 62-63 the kind (01 UTC, 10 local, 00 unspecified). A local date is saved as its UTC ticks
// and read back as local time in the zone current at reading, so the same instant comes
// back after a change of zone; its saved value has bit 63 set and is negative.
//
// Arithmetic and comparison look at the ticks only, never at the kind (as written: a
// local and a UTC date are compared digit by digit, not as instants). Results that would
// leave the range 0001-01-01 .. 9999-12-31 are held at its ends.
#include <compare>
#include <cstdint>
#include <string>

#include "engine/clock.h"

namespace cw::platform {

struct TimeSpan {
    int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t t) : ticks(t) {}

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
    // From a number of units, rounded to the nearest tick.
    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m);
    static TimeSpan FromHours(double h);
    static TimeSpan FromDays(double d);

    constexpr int64_t Ticks() const { return ticks; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
    // Whole components, with the sign of the span: 1 day 2:03:04 has Days 1, Hours 2, ...
    constexpr int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    TimeSpan& operator+=(TimeSpan o) {
        ticks += o.ticks;
        return *this;
    }
    TimeSpan& operator-=(TimeSpan o) {
        ticks -= o.ticks;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    constexpr DateTime() = default;
    constexpr DateTime(int64_t t, DateTimeKind k) : ticks(t), kind(k) {}
    // A civil date and time (no check beyond holding the result in range; month 1-12).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();     // local time from cw::Clock
    static DateTime UtcNow();  // UTC from cw::Clock
    static DateTime Today();   // local midnight

    int64_t ToBinary() const;
    // Any 64-bit value gives a date; ticks beyond the range are held at its ends.
    static DateTime FromBinary(int64_t data);

    // UTC dates stay as they are; local and unspecified ones are taken as local time.
    DateTime ToUniversalTime() const;
    // Local dates stay as they are; UTC and unspecified ones are taken as UTC.
    DateTime ToLocalTime() const;

    int Year() const;
    int Month() const;  // 1-12
    int Day() const;    // 1-31
    int Hour() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }
    int DayOfWeek() const {
        return static_cast<int>((ticks / kTicksPerDay + 1) % 7);
    }                       // 0 Sunday .. 6 Saturday
    int DayOfYear() const;  // 1-366
    DateTime Date() const { return DateTime(ticks - ticks % kTicksPerDay, kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % kTicksPerDay); }

    DateTime AddTicks(int64_t t) const;
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    DateTime Add(TimeSpan s) const { return AddTicks(s.ticks); }

    // "2026-03-01 14:05:09" (no zone).
    std::string ToString() const;

    DateTime operator+(TimeSpan s) const { return AddTicks(s.ticks); }
    DateTime operator-(TimeSpan s) const { return AddTicks(-s.ticks); }
    // The difference of the ticks as written; the kinds are not converted.
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks - o.ticks); }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

}  // namespace cw::platform

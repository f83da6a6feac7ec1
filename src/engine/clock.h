#pragma once
// The wall clock as a service: UTC now, the local offset and the zone name, in ticks of
// 100 ns since 0001-01-01. Tests replace or shift it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cw {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t UtcNowTicks() const = 0;
    // Local time minus UTC at the given UTC instant.
    virtual int64_t UtcOffsetTicks(int64_t utcTicks) const = 0;
    virtual std::string ZoneName() const = 0;

    int64_t LocalNowTicks() const {
        int64_t u = UtcNowTicks();
        return u + UtcOffsetTicks(u);
    }
};

// The machine clock with the process's time zone (TZ).
class SystemClock final : public WallClock {
public:
    int64_t UtcNowTicks() const override;
    int64_t UtcOffsetTicks(int64_t utcTicks) const override;
    std::string ZoneName() const override;
};

// A settable clock for tests and simulations; the offset is fixed unless a rule is given.
class FakeClock final : public WallClock {
public:
    explicit FakeClock(int64_t utcTicks = kUnixEpochTicks + 1'750'000'000LL * kTicksPerSecond,
                       int64_t offsetTicks = 0, std::string zone = "UTC")
        : utc_(utcTicks), offset_(offsetTicks), zone_(std::move(zone)) {}
    int64_t UtcNowTicks() const override { return utc_; }
    int64_t UtcOffsetTicks(int64_t utcTicks) const override { return rule_ ? rule_(utcTicks) : offset_; }
    std::string ZoneName() const override { return zone_; }

    void SetUtc(int64_t ticks) { utc_ = ticks; }
    void Advance(int64_t ticks) { utc_ += ticks; }
    void AdvanceSeconds(double s) { utc_ += static_cast<int64_t>(s * kTicksPerSecond); }
    void SetOffset(int64_t ticks, std::string zone = "") {
        offset_ = ticks;
        rule_ = nullptr;
        if (!zone.empty()) zone_ = std::move(zone);
    }
    void SetOffsetRule(std::function<int64_t(int64_t)> rule) { rule_ = std::move(rule); }

private:
    int64_t utc_, offset_;
    std::string zone_;
    std::function<int64_t(int64_t)> rule_;
};

// Another clock moved by a fixed amount (tests use it to move a fake clock along).
class ShiftedClock final : public WallClock {
public:
    ShiftedClock(std::shared_ptr<WallClock> base, int64_t shiftTicks)
        : base_(std::move(base)), shift_(shiftTicks) {}
    int64_t UtcNowTicks() const override { return base_->UtcNowTicks() + shift_; }
    int64_t UtcOffsetTicks(int64_t t) const override { return base_->UtcOffsetTicks(t); }
    std::string ZoneName() const override { return base_->ZoneName(); }

private:
    std::shared_ptr<WallClock> base_;
    int64_t shift_;
};

namespace Clock {
WallClock& Get();
std::shared_ptr<WallClock> Shared();
void Set(std::shared_ptr<WallClock> clock);  // null restores the system clock
}  // namespace Clock

}  // namespace cw

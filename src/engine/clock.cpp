/*
 * Reads UTC, the local offset and the zone name from the operating system, and keeps the one
 * replaceable clock that the whole process shares.
 */
#include "engine/clock.h"

#include <chrono>
#include <ctime>

namespace cw {

int64_t SystemClock::UtcNowTicks() const {
    using namespace std::chrono;
    auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // A microsecond is ten ticks of 100 ns, so 1,500 microseconds add 15,000 ticks.
    return kUnixEpochTicks + us * 10;
}

int64_t SystemClock::UtcOffsetTicks(int64_t utcTicks) const {
    std::time_t t = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::string SystemClock::ZoneName() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_zone ? local.tm_zone : "";
}

namespace Clock {
namespace {
std::shared_ptr<WallClock>& Slot() {
    static std::shared_ptr<WallClock> c = std::make_shared<SystemClock>();
    return c;
}
}  // namespace
WallClock& Get() {
    // This reference is good until Set replaces the clock; hold Shared() to keep a clock longer.
    return *Slot();
}
std::shared_ptr<WallClock> Shared() {
    return Slot();
}
void Set(std::shared_ptr<WallClock> clock) {
    Slot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}
}  // namespace Clock

}  // namespace cw

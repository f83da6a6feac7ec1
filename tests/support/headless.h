#pragma once
// The headless scene harness: a fresh engine per test, a fake wall clock and a seeded
// random source, and helpers that advance frames and game time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"

namespace cw::test {

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() : clock(std::make_shared<FakeClock>()) {
        Clock::Set(clock);
        Random::Global().Seed(12345);
        Random::Global().ClearScript();
        Log::ResetOnce();
        Log::SetStderr(false);
    }
    ~HeadlessTest() override {
        Clock::Set(nullptr);
        Log::SetStderr(true);
    }

    // One frame of 1/fps seconds; the wall clock moves with it.
    void Frame(double seconds = 1.0 / 60) {
        clock->AdvanceSeconds(seconds);
        engine.Frame(seconds);
    }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    // Frames until `seconds` of game time have passed.
    void Advance(double seconds, double frame = 1.0 / 60) {
        double end = engine.gameClock() + seconds;
        while (engine.gameClock() < end - 1e-9) Frame(frame);
    }

    std::shared_ptr<FakeClock> clock;
    Engine engine;
    LogCapture log;
};

}  // namespace cw::test

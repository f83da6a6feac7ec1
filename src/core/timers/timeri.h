#pragma once
// A countdown on game time (seconds since the scene was loaded). Timers do not call back:
// their owners poll `done`, Progress() and TimeLeft(). The scene's TimerController marks a
// running timer done in the first physics step in which more than `delay` seconds have
// passed since `startTime`.
//
// A timer registers itself with the scene's controller when it is made (a timer made while
// there is no controller is never marked done) and unregisters itself when it is destroyed,
// so an owner that goes away takes its timers with it. A timer may also name an owner
// object (SetOwner): once that object is destroyed the controller drops the timer.
// Timers stay where they were made: they cannot be copied or moved.
#include <memory>

#include "engine/handle.h"

namespace cw {

class TimerController;

class Timeri {
public:
    Timeri();  // delay 1 second
    explicit Timeri(float sec);
    ~Timeri();
    Timeri(const Timeri&) = delete;
    Timeri& operator=(const Timeri&) = delete;

    bool running = false;
    float delay = 1;
    float startTime = 0;  // may lie in the past or the future after StartAt, SetProgress, SpeedUp
    bool done = false;
    float doneTime = 0;  // startTime + delay, set when marked done

    void Start();                 // startTime = now, running, not done
    void StartAt(float prog);     // as Start, resumed at a fraction of the duration
    void Restart();               // as Start
    void Stop();                  // not running, not done
    void SetDuration(float sec);  // does not restart
    void SetProgress(float val);  // startTime = now - delay * val; running and done unchanged
    void SpeedUp(float amt);      // moves the countdown on by amt seconds
    float Progress() const;       // (now - startTime) / delay, not clamped
    float TimeLeft() const;       // delay - (now - startTime), negative after the end
    bool Running() const { return running; }

    // The controller's step: marks a running timer done once its time has passed.
    void Process();

    // Ties the timer to an object: when it is destroyed the controller forgets the timer.
    void SetOwner(const Object& owner) { owner_ = owner.token(); }
    bool registered() const;

private:
    friend class TimerController;
    static float Now();
    void RegisterWithScene();

    Handle<TimerController> controller_;
    std::shared_ptr<LifeToken> owner_;
};

}  // namespace cw

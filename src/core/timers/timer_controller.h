#pragma once
// The scene's list of countdown timers, advanced every physics step in list order.
#include <vector>

#include "engine/object.h"

namespace cw {

class Timeri;

class TimerController : public SingletonComponent<TimerController> {
public:
    ~TimerController() override;

    // Appends a timer (a timer already in the list stays where it is; one registered with
    // another controller moves here).
    void Register(Timeri* t);
    // Removes the timer if it is listed.
    void Unregister(Timeri* t);
    const std::vector<Timeri*>& timers() const { return timers_; }

    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ReleaseAll();
    std::vector<Timeri*> timers_;
};

}  // namespace cw

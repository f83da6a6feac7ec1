#pragma once
// The profit multiplier shown on the play screen ("x1.5"), with a glow while a
// temporary boost runs.
#include "engine/object.h"
#include "engine/routine.h"

namespace cw {

class Text;

class ProfitMultiplierLabelBehaviour : public Component {
public:
    GameObject* profitMultiplierPanel = nullptr;
    Text* profitMultiplierText = nullptr;
    GameObject* profitBoostParticleObject = nullptr;

    void Start() override;
    // Starts the 0.1-second check; a second start while it runs only logs.
    void StartChecking();
    bool checking() const { return check_.running(); }

private:
    Routine CheckProfitMultiplier();
    void Refresh();
    RoutineHandle check_;
};

}  // namespace cw

/*
 * Polls the current profit boost ten times a second and turns it into the label text, the panel,
 * the glow and a ProfitBoostShown event. Start launches one endless routine, and Refresh reads the
 * economy afresh on each pass. Without a session the boost counts as 1, which hides the panel and
 * the glow.
 */
#include "economy/profit_multiplier_label.h"

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/money/cluckwerk_utility.h"
#include "economy/game_economy.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/ui/text.h"

namespace cw {

void ProfitMultiplierLabelBehaviour::Start() {
    StartChecking();
}

void ProfitMultiplierLabelBehaviour::StartChecking() {
    if (check_.running()) {
        Log::Warning("CheckProfitMultiplier already running!");
        return;
    }
    check_ = StartRoutine(CheckProfitMultiplier());
}

Routine ProfitMultiplierLabelBehaviour::CheckProfitMultiplier() {
    while (true) {
        Refresh();
        co_await Wait::Seconds(0.1);
    }
}

void ProfitMultiplierLabelBehaviour::Refresh() {
    GameSession* session = GameSession::Current();
    GameEconomy* economy = session ? &session->economy : nullptr;
    const float v = economy ? economy->CurrentProfitBoostsTotal(false) : 1.f;
    const float r = CluckwerkUtility::Round(v, 1);
    auto setActive = [](GameObject* o, bool on) {
        if (o) o->SetActive(on);
    };
    auto boostActive = [](bool on) { Publish(ProfitBoostShown{on}); };
    // Tests the rounded value, so 1.04 becomes 1.0 and hides the panel.
    if (r >= 1.1f) {
        if (profitMultiplierText) profitMultiplierText->SetText(Str("x", r));
        setActive(profitMultiplierPanel, true);
        if (economy && economy->IsAnyTemporaryProfitBoostRunning()) {
            boostActive(true);
            setActive(profitBoostParticleObject, true);
        } else {
            boostActive(false);
            // From 2 up, without a temporary boost, the glow keeps the state it had.
            if (v < 2.f) setActive(profitBoostParticleObject, false);
        }
    } else {
        boostActive(false);
        setActive(profitMultiplierPanel, false);
        setActive(profitBoostParticleObject, false);
    }
    // Comes last because it overrides the choices above: no glow while the play view is covered or
    // absent.
    const FarmFloor* floor = FindGameService<FarmFloor>();
    if (!floor || !floor->PlayViewOnTop()) setActive(profitBoostParticleObject, false);
}

}  // namespace cw

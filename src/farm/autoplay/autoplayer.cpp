/*
 * Plays the farm by sending pointer events to the same objects a player would press. Update counts
 * frames and calls Act, which tries dialogs, upgrades, selling, buying and tapping in that order
 * and ends the turn once one of them takes it. Multi-step jobs are spread over turns: one turn
 * presses a button, and a later turn finds the opened dialog or view and deals with it. The run's
 * baseline and play time are kept at file level, so they outlive the component, and FiguresJson
 * subtracts that baseline from the current lifetime totals. Install has to run before the play
 * scene is built.
 */
#include "farm/autoplay/autoplayer.h"

#include <algorithm>

#include "core/game/play_scene_builders.h"
#include "economy/game_session.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "farm/eggs/egg_pile.h"
#include "farm/nest/item_slot_behaviour.h"
#include "farm/offline/offline_earnings_dialog.h"
#include "farm/play_view/play_view.h"
#include "farm/play_view/sell_all_button_behaviour.h"
#include "farm/play_view/slot_grid.h"
#include "farm/shop/select_egg_dialog.h"
#include "platform/json_record.h"
#include "progression/reward/collect_reward_dialog.h"

namespace cw {

namespace {
GameSession* GC() {
    return GameSession::Current();
}

// An object without a Selectable, such as a plain panel, only has to be active; one with a
// Selectable must also be interactable.
bool Usable(GameObject* o) {
    if (!o || !o->activeInHierarchy() || o->isBeingDestroyed()) return false;
    if (auto* s = o->GetComponent<Selectable>()) return s->IsInteractable();
    return true;
}

// Snapshot of the lifetime counters. Two snapshots subtracted give what one run added.
struct Totals {
    double coins = 0;
    int eggs = 0, roasts = 0, taps = 0;
};
// Without a session or game state this gives zeros, so callers need no check of their own.
Totals Read() {
    Totals t;
    GameSession* gc = GC();
    if (!gc || !gc->gameState) return t;
    const auto& s = gc->gameState->statistics;
    t.coins = s.lifetimeSoftMoneyEarned;
    t.eggs = s.lifetimeEggsSold;
    t.roasts = s.lifetimeRoastsSold;
    t.taps = s.lifetimeTaps;
    return t;
}
// Figures kept across scene loads (a prestige reload makes a new autoplayer).
Totals runStart;
// Keeps the baseline from being read again when a reloaded scene starts another autoplayer, which
// would drop everything earned before the reload.
bool runStarted = false;
double playSeconds = 0;
}  // namespace

// Clears the run's figures but reads no baseline; the first Start after this does that.
void Autoplayer::Install() {
    runStarted = false;
    playSeconds = 0;
    AddPlaySceneBuilder("autoplay", [] { CreateObject("Autoplayer")->AddComponent<Autoplayer>(); });
}

void Autoplayer::Awake() {
    Instance = this;
}
void Autoplayer::OnDestroy() {
    // Another autoplayer may have registered itself already, so only its own entry is cleared.
    if (Instance == this) Instance = nullptr;
}

void Autoplayer::Start() {
    if (!runStarted) {
        runStart = Read();
        runStarted = true;
    }
    startTime_ = Time::timeAsDouble();
}

void Autoplayer::Update() {
    playSeconds += Time::deltaTime();
    // With the default of 6, five updates return here and the sixth acts.
    if (++frame_ < framesBetweenActions) return;
    frame_ = 0;
    Act();
}

// Sends down, up and click in the order of a real press. The result and the action count depend on
// the click alone, so a press that nothing handled leaves the turn free for something else.
bool Autoplayer::Click(GameObject* obj) {
    if (!Usable(obj)) return false;
    ExecuteEvents::PointerDown(obj);
    ExecuteEvents::PointerUp(obj);
    const bool taken = ExecuteEvents::PointerClick(obj);
    if (taken) ++actions_;
    return taken;
}

// True means the turn is used up, either by a click or by waiting, and Act then leaves the farm
// alone.
bool Autoplayer::HandleDialogs() {
    if (OfflineEarningsDialog::IsOpen()) {
        if (GameObject* b = OfflineEarningsDialog::Instance->gameObject().FindChild("Box/Collect"))
            return Click(b);
        return false;
    }
    if (CollectRewardDialog::IsOpen()) {
        CollectRewardDialog* d = CollectRewardDialog::Instance;
        if (d->collectRewardEffectStarted) return true;  // counting down; it closes itself
        if (GameObject* reveal = d->revealRewardPanel.get(); reveal && reveal->activeInHierarchy())
            return Click(reveal);
        // Only the panel that is showing has a button to press. With neither up, the turn is held
        // and the dialog is looked at again next time.
        for (GameObject* panel : {d->tapToCollectPanel.get(), d->canDoubleCollectPanel.get()})
            if (panel && panel->activeInHierarchy())
                if (GameObject* b = panel->FindChild("Collect")) return Click(b);
        return true;
    }
    if (SelectEggDialog::IsOpen()) {
        const auto& rows = SelectEggDialog::Instance->rows();
        // Goes from the last row to the first; a row whose click is not taken falls through to the
        // one before it.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (SelectEggListItemBehaviour* row = it->get(); row && row->CanBuy() && row->buyButton)
                if (Click(row->buyButton->gameObjectPtr())) return true;
        Input::PressBackKey();  // nothing affordable: leave the shop
        return true;
    }
    // Something else covers the play view, so wait until it is back on top.
    return !PlayView::IsOnTop();
}

// Only presses the plus button of the first empty slot that takes the click. The row is chosen in
// HandleDialogs on a later turn, once the egg dialog is open. The price check comes first because
// a shop with nothing affordable would just be closed again.
bool Autoplayer::BuyChicken() {
    PlayView* v = PlayView::Instance;
    GameSession* gc = GC();
    if (!v || !v->grid || !gc || !gc->gameState) return false;
    const ChickData* cheapest = gc->GetChickData(0);
    if (!cheapest || !gc->CanAfford(gc->economy.CalculateEggPrice(gc->RoomIndex(), cheapest))) return false;
    for (ItemSlotBehaviour* n : v->grid->GetItemSlotBehaviours())
        if (n->IsEmptySlot() && n->plusButton && Click(n->plusButton->gameObjectPtr())) return true;
    return false;
}

// Taps one chicken per call. The cursor is kept between calls, so taps go round the nests: with 5
// nests and the cursor at 3, the order tried is 3, 4, 0, 1, 2.
bool Autoplayer::TapChickens() {
    PlayView* v = PlayView::Instance;
    if (!v || !v->grid) return false;
    auto nests = v->grid->GetItemSlotBehaviours();
    if (nests.empty()) return false;
    for (size_t k = 0; k < nests.size(); ++k) {
        ItemSlotBehaviour* n = nests[static_cast<size_t>(tapCursor_++) % nests.size()];
        ChickItem* c = n->Chick();
        // Stress above the limit rules a chicken out unless it is asleep; a sleeper is tapped
        // whatever its stress.
        if (!c || (c->state.stressProgress > maxTapStress && !c->state.sleeping)) continue;
        GameObject* o = n->gameObjectPtr();
        if (!o->activeInHierarchy()) continue;
        ExecuteEvents::PointerDown(o);
        ExecuteEvents::PointerUp(o);
        ++actions_;
        return true;
    }
    return false;
}

// Works as two states across turns. With the view closed it opens it, at most once per interval
// and only if some upgrade is affordable. With the view open it buys the cheapest upgrade each
// turn, then presses the toggle again to close it.
bool Autoplayer::Upgrade() {
    PlayView* v = PlayView::Instance;
    GameSession* gc = GC();
    if (!v || !v->grid || !gc) return false;
    const float now = Time::time();
    if (!PlayView::upgradesViewVisible) {
        if (now - lastUpgrade_ < upgradeEverySeconds) return false;
        // Worth a look only when some nest's next level is affordable.
        bool any = false;
        for (ItemSlotBehaviour* n : v->grid->GetItemSlotBehaviours())
            if (n->HasChickenInNest() && !n->HasNestReachedMaxLevel() &&
                gc->CanAfford(MoneyValue(Currency::SOFT, n->NextNestLevelPrice())))
                any = true;
        if (!any) return false;
        // Both times are set before the click, so a click that is not taken also waits out the
        // full interval.
        lastUpgrade_ = now;
        upgradeOpenedAt_ = now;
        return v->upgradesToggle && Click(v->upgradesToggle->gameObjectPtr());
    }
    ItemSlotBehaviour* best = nullptr;
    for (ItemSlotBehaviour* n : v->grid->GetItemSlotBehaviours())
        if (n->upgradeButton && Usable(n->upgradeButton->gameObjectPtr()) &&
            gc->CanAfford(MoneyValue(Currency::SOFT, n->NextNestLevelPrice())) &&
            (!best || n->NextNestLevelPrice() < best->NextNestLevelPrice()))
            best = n;
    // Buying stops 6 seconds after opening. Opened at 100, a turn at 104 still buys, while one at
    // 106 closes the view even if more is affordable.
    if (best && now - upgradeOpenedAt_ < 6) return Click(best->upgradeButton->gameObjectPtr());
    return v->upgradesToggle && Click(v->upgradesToggle->gameObjectPtr());
}

void Autoplayer::Act() {
    if (HandleDialogs()) return;
    PlayView* v = PlayView::Instance;
    if (!v) return;
    const float now = Time::time();
    if (Upgrade()) return;
    // The view is open but no click was taken; selling, buying and tapping wait until it has
    // closed.
    if (PlayView::upgradesViewVisible) return;
    if (now - lastSell_ >= sellEverySeconds && EggPile::Count() > 0) {
        // Restarted before the click, so a failed attempt is not repeated every turn; the turn
        // then goes on to buying.
        lastSell_ = now;
        if (GameObject* b = v->collectPileButtonObject.get(); b && Click(b)) return;
    }
    if (BuyChicken()) return;
    TapChickens();
}

// Coins, eggs, roasts and taps are differences from the baseline, while chickens and nest levels
// describe the farm as it is now.
std::string Autoplayer::FiguresJson() {
    const Totals now = Read();
    Json j;
    j["coinsEarned"] = now.coins - runStart.coins;
    j["eggsSold"] = now.eggs - runStart.eggs;
    j["roasts"] = now.roasts - runStart.roasts;
    j["taps"] = now.taps - runStart.taps;
    int chickens = 0;
    Json levels = Json::array();
    if (GameSession* gc = GC(); gc && gc->gameState)
        for (auto& room : gc->gameState->rooms) {
            // An empty or null room still adds its empty array, so a position in nestLevels
            // matches the room's index: [[3,1],[]] is two nests in room 0 and none in room 1.
            Json r = Json::array();
            if (room)
                for (auto& slot : room->itemSlots)
                    if (slot && slot->item()) {
                        ++chickens;
                        r.push_back(slot->upgradeLevel);
                    }
            levels.push_back(r);
        }
    j["chickensOwned"] = chickens;
    j["nestLevels"] = levels;
    // Rounded to one decimal: 12.34 becomes 123.4, then 123, then 12.3.
    j["playSeconds"] = std::round(playSeconds * 10) / 10;
    return j.dump();
}

// The times are moved between pausing and resuming, so the resume already sees the longer absence.
// All of them move by the same amount, which keeps the gaps between them: 3600 puts each one hour
// further back.
void Autoplayer::SimulateAway(Engine& engine, double seconds) {
    engine.SetPaused(true);
    if (GameSession* gc = GC(); gc && gc->gameState) {
        GameState& s = *gc->gameState;
        s.SetLastPlayTime(s.lastPlayTime().AddSeconds(-seconds));
        s.SetLastPauseTime(s.LastPauseTime().AddSeconds(-seconds));
        // The chickens were last tapped before the absence too.
        for (auto& room : s.rooms)
            if (room)
                for (auto& slot : room->itemSlots)
                    if (slot && slot->item()) {
                        auto& st = slot->item()->state;
                        st.SetLastTapTime(st.lastTapTime().AddSeconds(-seconds));
                    }
    }
    engine.SetPaused(false);
}

}  // namespace cw

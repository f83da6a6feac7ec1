/*
 * Runs the farm's main view: it fills the slot grids with nests from the game state, switches
 * rooms, toggles the upgrades view and sells the egg pile. At start it builds the nests and
 * launches two routines; one samples the chicken count, the other handles tap rate, coin changes
 * and the goal tooltip twice a second. The shown room and its grid are set together when a room is
 * shown, and nest lookups and updates work on that grid. Changes are announced to the rest of the
 * game through published events.
 */
#include "farm/play_view/play_view.h"

#include <algorithm>
#include <exception>

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/game/session_flags.h"
#include "core/money/counting_money_value_label.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "farm/eggs/egg_pile.h"
#include "farm/eggs/egg_templates.h"
#include "farm/eggs/phys_egg_behaviour.h"
#include "farm/nest/item_slot_behaviour.h"
#include "farm/play_view/goal_tooltip_widget.h"
#include "farm/play_view/sell_all_button_behaviour.h"
#include "farm/play_view/slot_grid.h"
#include "farm/slots/farm_services.h"
#include "progression/reward/collect_reward_dialog.h"

namespace cw {

namespace {
// Can be null when no session is running, which is why the callers test the result before using
// it.
GameSession* GC() {
    return GameSession::Current();
}
bool MissionOverlayOpen() {
    return OnTop::MissionOverlayOpen();
}
// A view of the stack by class name is open (dialogs of other subsystems).
bool ViewOpen(const char* className) {
    // A view that has no live instance counts as closed.
    const View<>* v = View<>::LiveInstance(className);
    return v && v->isOpen();
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void PlayView::Start() {
    if (GameObject* b = Engine::Current().FindWithTag(SellAllButtonBehaviour::TAG))
        collectPileButtonObject = b;
    // Old eggs and nests are dropped before new ones are made, so the view begins with just what
    // the saved state holds.
    physEggs.clear();
    for (auto& g : slotGrids)
        if (SlotGrid* sg = g.get()) sg->ClearAll();
    GameSession* gc = GC();
    if (gc && gc->gameState) {
        auto& rooms = gc->gameState->rooms;
        // Bounded by both lists, so a room without a grid gets no nests. A null room is skipped
        // without shifting the index, which keeps room and grid paired.
        for (size_t r = 0; r < rooms.size() && r < slotGrids.size(); ++r) {
            if (!rooms[r]) continue;
            // The grid is passed explicitly because the nests of every room are built here, not
            // just those of the room on screen.
            for (size_t i = 0; i < rooms[r]->itemSlots.size(); ++i)
                CreateItemSlot(rooms[r]->itemSlots[i], static_cast<int>(i), slotGrids[r].get());
            Publish(RoomSpecialCheckDue{static_cast<int>(r)});
        }
    }
    if (GameObject* o = lockedRoomOverlay.get()) o->SetActive(false);
    StartRoutine(ChickenCountRoutine());
    if (Button* b = buyRoomButtonSoft.get()) b->SetInteractable(false);
    // Comes after the loop so that the grids are already filled when one is shown and the others
    // are hidden.
    if (gc) ShowRoom(gc->GetCurrentRoom());
    started_ = true;
    StartRoutine(UpdateCoroutine());
}

void PlayView::OnOpened() {
    TopLevelView<PlayView>::OnOpened();
    // Applies the stored state again, so toggle, multiplier button, eggs and nests agree when the
    // view is opened.
    SetUpgradesViewVisible(upgradesViewVisible);
    SessionFlags::Get().justSwitchedToPlayView = true;
    IfTutorials([](Tutorials& t) { t.CheckSpecialEggDelayedQuestStatus(); });
    if (RoomBrowser* browser = FindGameService<RoomBrowser>()) browser->Refresh();
    if (GameSession* gc = GC(); gc && gc->gameState) ShowRoom(gc->GetCurrentRoom());
}

void PlayView::OnDestroy() {
    // The loop tests this flag after each wait and then ends.
    updateRunning_ = false;
}

Routine PlayView::UpdateCoroutine() {
    // Allows one loop at a time; a second one would process taps and tooltip twice per interval.
    if (updateRunning_) {
        Log::Warning("PlayView.UpdateCoroutine(): UpdateCoroutine already running");
        co_return;
    }
    updateRunning_ = true;
    while (updateRunning_) {
        ProcessTapRate();
        ProcessToolTip();
        if (GameSession* gc = GC(); gc && gc->gameState) {
            const float coins = gc->gameState->softMoneyAmount.amount;
            // An exact comparison is enough, since any change of the amount should refresh the
            // nests. However often coins change, this happens at most once per half second.
            if (coins != lastSoftMoneyAmt) {
                lastSoftMoneyAmt = coins;
                UpdateCurrentRoomItemSlotsUI();
            }
        }
        co_await Wait::Seconds(0.5);
    }
}

Routine PlayView::ChickenCountRoutine() {
    while (true) {
        if (GameSession* gc = GC(); gc && gc->gameState) {
            const int room = gc->RoomIndex();
            // The tasks service is preferred for the count and the room's own occupied slots are
            // the fallback. When neither is there, the last count stays.
            if (const Tasks* tasks = FindGameService<Tasks>())
                currentRoomChickenCount = tasks->RoomChickenCount(room);
            else if (Room* r = gc->GetRoom(room))
                currentRoomChickenCount = r->OccupiedSlotCount();
        }
        // Shorter than the half second of the tooltip loop, so the tooltip decides on a recent
        // count.
        co_await Wait::Seconds(0.2);
    }
}

// ---------------------------------------------------------------- taps per minute

void PlayView::RegisterItemTap() {
    // Times are appended in order and the oldest are dropped beyond the limit, so front is the
    // earliest stored tap and back the latest. The tap rate relies on this order.
    taps.push_back(Time::time());
    while (static_cast<int>(taps.size()) > MAX_STORED_TAPS) taps.pop_front();
    if (GameSession* gc = GC(); gc && gc->gameState) gc->gameState->statistics.lifetimeTaps += 1;
}

void PlayView::ProcessTapRate() {
    if (taps.empty()) return;
    const float now = Time::time();
    // One second without a tap ends the burst: the stored times are dropped and the menus return,
    // unless a mission overlay is open.
    if (now - taps.back() >= 1.f) {
        taps.clear();
        if (!MissionOverlayOpen()) ShowMenus();
        return;
    }
    // The rate is judged only from a full window, so a few quick taps do not hide the menus.
    if (static_cast<int>(taps.size()) < MAX_STORED_TAPS) return;
    const float span = taps.back() - taps.front();
    // Taps divided by the seconds they span, times 60: 10 taps within 2 seconds give 300 per
    // minute. A span of zero counts as extremely fast and avoids the division.
    const float rate = span > 0 ? static_cast<float>(taps.size()) / span * 60.f : 1e9f;
    if (rate >= MENU_HIDE_TAPS_PER_MINUTE) HideMenus();
}

void PlayView::ShowMenus() {
    // Publishes only on a real change, so repeated calls from the update loop cost nothing;
    // HideMenus mirrors this.
    if (!menusHidden) return;
    menusHidden = false;
    Publish(MenusShown{true});
}

void PlayView::HideMenus() {
    if (menusHidden) return;
    menusHidden = true;
    Publish(MenusShown{false});
}

void PlayView::HideTopLevelMenus() {
    // CloseView is not told which view to close, so it is called only when the open dialog is also
    // the top of the stack.
    for (const char* name : {"ShopDialog", "UpgradesDialog", "TasksDialog", "MenuDialog"})
        if (View<>* v = View<>::LiveInstance(name); v && v->isOpen())
            if (ViewManager* m = ViewManager::Instance(); m && m->Top() == v) m->CloseView();
}

// ---------------------------------------------------------------- rooms

bool PlayView::IsRoomUnlocked(int roomIndex) const {
    GameSession* gc = GC();
    const Room* r = gc ? gc->GetRoom(roomIndex) : nullptr;
    // No session or no such room counts as locked.
    return r && r->unlocked;
}

bool PlayView::IsCurrentRoomUnlocked() const {
    // Reads the room last passed to ShowRoom, not the session's current index.
    return room_ && room_->unlocked;
}

bool PlayView::AreWeCurrentlyInKitchen(int kitchenIndex) const {
    GameSession* gc = GC();
    return gc && gc->RoomIndex() == kitchenIndex && room_ && room_->isKitchen;
}

SlotGrid* PlayView::GetSlotGrid(int roomIndex) const {
    if (roomIndex < 0 || roomIndex >= static_cast<int>(slotGrids.size())) return nullptr;
    return slotGrids[static_cast<size_t>(roomIndex)].get();
}

MoneyValue PlayView::GetRoomPriceSoft(int roomIndex) const {
    GameSession* gc = GC();
    const Room* r = gc ? gc->GetRoom(roomIndex) : nullptr;
    // An unknown room gets a price of a billion, so affordability checks treat it as out of reach.
    if (!r) return MoneyValue(Currency::SOFT, 1e9f);
    return r->GetSoftPrice();
}

void PlayView::UpdateRoomBuyButtons() {
    if (room_) {
        if (Text* t = roomPriceLabelSoft.get()) t->SetText(room_->GetSoftPrice().ToString());
        if (Text* t = roomPriceLabelHard.get()) t->SetText(room_->GetHardPrice().ToString());
    }
    Publish(RoomBuyButtonsRefreshDue{});
}

void PlayView::OnBuyRoomSoftPressed() {
    // The flag tells the currencies apart: false asks to pay with soft money, true with hard
    // money. The purchase itself is left to the receiver of the event.
    Publish(RoomPurchaseRequested{false});
}
void PlayView::OnBuyRoomHardPressed() {
    Publish(RoomPurchaseRequested{true});
}

void PlayView::ShowRoom(Room* toRoom) {
    if (!toRoom) {
        Log::Error("ERROR: toRoom null. SHOULD NEVER HAPPEN! GAMESTATE CORRUPTED?");
        return;
    }
    GameSession* gc = GC();
    if (GameObject* o = lockedRoomInfoContainer.get()) o->SetActive(false);
    // The grid follows the session's room index, while labels, overlay and events follow toRoom.
    // Callers therefore set the index first and pass the matching room, as
    // ChangeRoomForGoldenEggTutorial does.
    const int current = gc ? gc->RoomIndex() : toRoom->roomIndex;
    grid = GetSlotGrid(current);
    for (size_t i = 0; i < slotGrids.size(); ++i)
        if (SlotGrid* g = slotGrids[i].get()) g->SetShown(static_cast<int>(i) == current);
    // Must be set before the calls below: the price labels and the unlocked check both read room_.
    room_ = toRoom;
    UpdateRoomBuyButtons();
    Publish(RoomBackgroundShown{toRoom->roomIndex});
    if (toRoom->unlocked) {
        if (GameObject* o = lockedRoomOverlay.get()) o->SetActive(false);
        if (Toggle* t = upgradesToggle.get()) t->SetInteractable(true);
        Publish(UpgradesToggleEnabled{true});
        // Repeats the current upgrades state so that the nests of the newly shown grid and the
        // eggs take it on.
        SetUpgradesViewVisible(upgradesViewVisible);
    } else {
        if (GameObject* o = lockedRoomOverlay.get()) o->SetActive(true);
        if (GameObject* o = lockedRoomInfoContainer.get()) o->SetActive(true);
        if (Text* t = lockedRoomTitle.get()) t->SetText(toRoom->title);
        if (Image* img = lockedRoomIcon.get(); img && toRoom->icon) img->sprite = *toRoom->icon.get();
        if (Toggle* t = upgradesToggle.get()) t->SetInteractable(false);
        Publish(UpgradesToggleEnabled{false});
        if (GameObject* m = nestUpgradesMultiplierButton.get()) m->SetActive(false);
        // A locked room shows no eggs. SetUpgradesViewVisible and MakeVisible respect this by
        // testing the lock before they bring eggs back.
        EggPile::MakePhysEggsInvisible(true, true);
    }
    Publish(RoomSpecialCheckDue{toRoom->roomIndex});
    Publish(RoomOpened{toRoom->roomIndex});
}

// ---------------------------------------------------------------- upgrades view

bool PlayView::CannotProceedToRoomOrUpgradeToggle(bool overrideCooldown,
                                                  const std::string& methodName) const {
    // Refused without a log entry; the two refusals below leave one, naming the calling method.
    if (disableRoomAndUpgradeButtons || playViewHidden) return true;
    // The start tutorial blocks the switch unless the new-egg tutorial is running as well.
    if (OnTop::TutorialRunning(Tutorial::START) && !OnTop::TutorialRunning(Tutorial::NEW_EGG)) {
        Log::Warning(methodName + " skipped due to tutorial being active.");
        return true;
    }
    if (OnTop::MissionRunning() || missionEnabled) {
        Log::Info(methodName + " call ignored due to ongoing mission.");
        return true;
    }
    return false;
}

// Works in two ways: with overrideCooldown the view takes the given state, without it the current
// state is flipped and the argument is ignored.
void PlayView::OnToggleUpgradeViewPressed(bool state, bool overrideCooldown) {
    if (CannotProceedToRoomOrUpgradeToggle(overrideCooldown, "OnToggleUpgradeViewPressed")) return;
    if (overrideCooldown) {
        SetUpgradesViewVisible(state);
        Publish(UiButtonClicked{"ToggleUpgradeViewSwipe"});
    } else {
        SetUpgradesViewVisible(!upgradesViewVisible);
        Publish(UiButtonClicked{"ToggleUpgradeView"});
    }
}

void PlayView::OnBackPressed() {
    // The first press only closes the upgrades view; the next one gets the base view's handling.
    if (upgradesViewVisible) {
        SetUpgradesViewVisible(false);
        return;
    }
    TopLevelView<PlayView>::OnBackPressed();
}

void PlayView::SetUpgradesViewVisible(bool state) {
    // An exception from a step or an event handler is logged and not passed on, but the steps
    // after it are skipped.
    try {
        Publish(SpecialButtonsShown{!state});
        upgradesViewVisible = state;
        // Set without notification, because otherwise the toggle would report a press and could
        // lead back into this method.
        if (Toggle* t = upgradesToggle.get()) t->SetIsOnWithoutNotify(state);
        if (GameObject* m = nestUpgradesMultiplierButton.get()) {
            // The multiplier button needs both the upgrades view and an unlocked room.
            const bool show = state && IsCurrentRoomUnlocked();
            if (m->activeSelf() != show) m->SetActive(show);
        }
        if (state) {
            EggPile::MakePhysEggsInvisible(true, true);
        } else {
            // Eggs return only when the play view is on screen and its room is unlocked; otherwise
            // they would show over a hidden view or a locked room.
            if (!playViewHidden && IsCurrentRoomUnlocked()) EggPile::MakePhysEggsInvisible(false, false);
            IfTutorials([](Tutorials& t) { t.CheckKitchenTutorials(); });
        }
        if (SlotGrid* g = grid.get())
            for (ItemSlotBehaviour* n : g->GetItemSlotBehaviours()) n->SetUpgradeControlsVisible(state);
    } catch (const std::exception& e) {
        Log::Error(Str("PlayView.SetUpgradesViewVisible ERROR. Stacktrace: ", e.what()));
    }
}

void PlayView::MakeVisible(bool visible) {
    // The panel is pushed 9999 units aside instead of being deactivated, so its objects stay
    // active. Without a panel the view's own object is moved.
    if (RectTransform* rt = RectOf(panel.get() ? panel.get() : gameObjectPtr()))
        rt->anchoredPosition = {visible ? 0.f : 9999.f, rt->anchoredPosition.y};
    playViewHidden = !visible;
    if (!visible)
        EggPile::MakePhysEggsInvisible(true, true);
    else if (!upgradesViewVisible && IsCurrentRoomUnlocked())
        EggPile::MakePhysEggsInvisible(false, false);
}

// ---------------------------------------------------------------- nests

ItemSlotBehaviour* PlayView::CreateItemSlot(std::shared_ptr<ItemSlot> slot, int slotIndex) {
    // Without a given grid the nest goes into the room on screen.
    return CreateItemSlot(std::move(slot), slotIndex, grid.get());
}

ItemSlotBehaviour* PlayView::CreateItemSlot(std::shared_ptr<ItemSlot> slot, int slotIndex, SlotGrid* g) {
    if (!g || slotIndex < 0 || slotIndex >= static_cast<int>(g->slotContainers.size())) {
        Log::Error(Str("PlayView.CreateItemSlot: no container ", slotIndex, " in the grid."));
        return nullptr;
    }
    // Emptied first so that a container holds one nest, also when a slot is created again.
    g->ClearContainer(slotIndex);
    GameObject* container = g->slotContainers[static_cast<size_t>(slotIndex)].get();
    // A template without a build function counts as not set and is replaced by the default nest.
    const Template& t = itemSlotPrefab.build ? itemSlotPrefab : DefaultItemSlotPrefab();
    GameObject* obj = Instantiate(t, container);
    obj->SetActive(true);
    ItemSlotBehaviour* nest = obj->GetComponent<ItemSlotBehaviour>();
    if (!nest) {
        Log::Error("spawning something else than itemslotbehaviour in grid..");
        return nullptr;
    }
    // Room and slot index are stored before SetSlot hands over the data, so the nest knows its
    // place by then.
    nest->roomIndex = g->roomIndex;
    g->Remember(slotIndex, nest);
    nest->slotIndex = slotIndex;
    nest->SetSlot(std::move(slot));
    // A nest built for a room that is not on screen is hidden and cannot be tapped.
    if (g != grid.get()) {
        if (GameObject* p = nest->slotParent.get()) p->SetActive(false);
        nest->chickenInActiveRoom = false;
        nest->MakeSlotInteractable(false);
    }
    // A nest added while the upgrades view is open has missed the last toggle, so its controls are
    // switched on here.
    if (upgradesViewVisible && g == grid.get()) nest->SetUpgradeControlsVisible(true);
    return nest;
}

void PlayView::UpdateCurrentRoomItemSlotsUI() {
    if (SlotGrid* g = grid.get())
        for (ItemSlotBehaviour* n : g->GetItemSlotBehaviours()) n->UpdateUI(true);
}

ItemSlotBehaviour* PlayView::GetItemSlotBehaviourWithGivenIndex(int slotIndex) const {
    if (SlotGrid* g = grid.get())
        for (ItemSlotBehaviour* n : g->GetItemSlotBehaviours())
            if (n->slotIndex == slotIndex) return n;
    // Only the grid on screen is searched; null means it holds no nest with that index.
    return nullptr;
}

std::vector<ItemSlotBehaviour*> PlayView::GetRoomChickenSlots(int roomIndex) const {
    if (slotGrids.empty()) {
        // Logged once rather than on each call, and the empty list lets callers loop without a
        // check.
        Log::Once(LogLevel::Error, "slotGrids.Length <= 0");
        return {};
    }
    SlotGrid* g = GetSlotGrid(roomIndex);
    if (!g) {
        Log::Once(LogLevel::Error,
                  Str("PlayView.GetRoomChickenSlots: invalid roomToPutToSleep: ", roomIndex));
        return {};
    }
    return g->GetItemSlotBehaviours();
}

bool PlayView::IsAnyChickenAsleepInGivenRoom(int roomIndex) const {
    for (ItemSlotBehaviour* n : GetRoomChickenSlots(roomIndex))
        if (n->IsChickenSleeping()) return true;
    return false;
}

void PlayView::ForceEndChickenTaps() {
    if (SlotGrid* g = grid.get())
        for (ItemSlotBehaviour* n : g->GetItemSlotBehaviours()) n->ForceEndTap();
}

void PlayView::OnSuperTap() {
    if (SlotGrid* g = grid.get())
        for (ItemSlotBehaviour* n : g->GetItemSlotBehaviours()) n->SuperTap();
    if (!superTapSound.empty()) StartRoutine(SuperTapSounds());
}

// Three plays of the super-tap sound, three frames apart.
Routine PlayView::SuperTapSounds() {
    for (int i = 0; i < 3; ++i) {
        // The wait is skipped before the first play, so the sounds fall on frames 0, 3 and 6.
        if (i > 0)
            for (int f = 0; f < 3; ++f) co_await Wait::NextFrame();
        Publish(SoundRequested{superTapSound});
    }
}

void PlayView::SetNextEmptySlotTooltip() {
    // Cleared first, so a full grid leaves no old target behind.
    nextEmptySlot.reset();
    // Looks in room 0 whatever room is on screen, and takes the first empty nest in grid order.
    SlotGrid* g = GetSlotGrid(0);
    if (!g) return;
    for (ItemSlotBehaviour* n : g->GetItemSlotBehaviours())
        if (n->IsEmptySlot()) {
            // The container around the nest is preferred as the target; a nest without a parent is
            // pointed at directly.
            nextEmptySlot = n->gameObject().parent() ? n->gameObject().parent() : n->gameObjectPtr();
            return;
        }
}

namespace {
// Highest star level; among equals the highest level; the first in grid order wins ties.
bool Better(ItemSlotBehaviour* a, ItemSlotBehaviour* best) {
    if (!best) return true;
    // Stars outrank levels: 2 stars at level 1 beat 1 star at level 20. The comparisons are
    // strict, so a later nest with equal values does not replace the earlier one.
    if (a->GetNestStarLevel() != best->GetNestStarLevel())
        return a->GetNestStarLevel() > best->GetNestStarLevel();
    return a->GetNestLevel() > best->GetNestLevel();
}
}  // namespace

// Compares against the best nest kept from earlier calls, so calling it for several rooms in turn
// gives the best across them. A null grid changes nothing and returns that nest.
ItemSlotBehaviour* PlayView::FindHighestLevelNestInGrid(SlotGrid* g, int roomIndex) {
    if (!g) return secondBestNest.get();
    for (ItemSlotBehaviour* n : g->GetItemSlotBehaviours())
        if (Better(n, secondBestNest.get())) {
            secondBestNest = n;
            secondBestNestNextLevelCost = n->NextNestLevelPrice();
            secondBestNestTotalCost = n->NextStarLevelPrice();
            secondBestNestRoomIndex = roomIndex;
        }
    return secondBestNest.get();
}

ItemSlotBehaviour* PlayView::FindCheapestNestToUpgradeWithGivenRoomIndex(int room, bool preferNewChicken) {
    SlotGrid* g = GetSlotGrid(room);
    if (!g) {
        Log::Error("Invalid slotgrids");
        return nullptr;
    }
    GameSession* gc = GC();
    ItemSlotBehaviour* found = nullptr;
    // Starting limit for the search: an egg must cost less than this to be taken.
    float best = 1e8f;
    // The star level serves as the index of the chick type the nest could take next; null means
    // there is no such type.
    auto offered = [&](ItemSlotBehaviour* n) -> const ChickData* {
        return gc ? gc->itemDatabase ? gc->itemDatabase->GetChickData(n->GetNestStarLevel()) : nullptr
                  : nullptr;
    };
    auto eggPrice = [&](const ChickData* d) {
        return gc ? gc->economy.CalculateEggPrice(room, d).amount : 1e8f;
    };
    // True when the chicken lags behind its nest: type 1 in a nest with 2 stars qualifies, type 2
    // does not.
    auto lowerType = [&](ItemSlotBehaviour* n) { return n->GetChickDatabaseIndex() < n->GetNestStarLevel(); };
    if (preferNewChicken) {
        for (ItemSlotBehaviour* n : g->GetItemSlotBehaviours()) {
            const ChickData* d = offered(n);
            // The first pass looks only for nests that could take a new egg, either empty or
            // holding a lower type below the maximum level, and picks the cheapest egg.
            const bool candidate = (n->IsEmptySlot() && d) || (!n->HasNestReachedMaxLevel() &&
                                                               n->HasChickenInNest() && d && lowerType(n));
            if (candidate && eggPrice(d) < best) {
                best = eggPrice(d);
                found = n;
            }
        }
    }
    // Runs when new chickens are not preferred or none was found; best still holds its starting
    // limit then.
    if (!found) {
        for (ItemSlotBehaviour* n : g->GetItemSlotBehaviours()) {
            const ChickData* d = offered(n);
            if (!n->HasNestReachedMaxLevel() && n->HasChickenInNest()) {
                const float cost = n->NextStarLevelPrice();
                // The first upgradable nest is accepted at any cost, even above the starting
                // limit, so an expensive farm still gets a result. Later ones must be cheaper.
                if (!found || cost < best) {
                    best = cost;
                    found = n;
                }
            } else if ((n->IsEmptySlot() && d) ||
                       (n->HasNestReachedMaxLevel() && n->HasChickenInNest() && d && lowerType(n))) {
                // Empty nests and those at the maximum level with a lower type compete by egg
                // price against the star costs of the others.
                if (eggPrice(d) < best) {
                    best = eggPrice(d);
                    found = n;
                }
            }
        }
    }
    // The result and its costs are kept for the tooltip. The second cost is whatever won the
    // search, an egg price or a star cost; with no nest both become too high to afford.
    cheapestNest = found;
    toolTipNextNestLevelCostCheapestNest = found ? found->NextNestLevelPrice() : 1e10f;
    toolTipTotalNestLevelCostCheapestNest = found ? best : 1e10f;
    return found;
}

// ---------------------------------------------------------------- the egg pile

void PlayView::OnCollectPilePressed(bool overrideUpgradesViewCheck, bool overrideMissionCheck) {
    // A mission overlay, the spin wheel, a reward dialog and the upgrades view each block selling;
    // the two arguments lift only the mission and upgrades checks.
    if (MissionOverlayOpen() && !overrideMissionCheck) return;
    if (ViewOpen("SpinWheelDialog")) return;
    if (CollectRewardDialog::IsOpen()) return;
    if (upgradesViewVisible && !overrideUpgradesViewCheck) {
        Log::Info("OnCollectPilePressed ignored due to _upgradesViewVisible = true.");
        return;
    }
    GameSession* gc = GC();
    if (gc) gc->StartTabCooldown();
    // An empty pile skips both sale events, but the effect counter is still reset and the kitchen
    // check requested.
    if (physEggs.empty()) {
        PhysEggBehaviour::sellEffectsShown = 0;
        Publish(KitchenSpecialCheckDue{});
        return;
    }
    // The egg count is published before SellAll runs, while the pile is still intact.
    Publish(EggPileSold{static_cast<int>(physEggs.size())});
    const float coins = EggPile::SellAll();
    // Nothing is announced for a sale worth zero. The float can exceed the 32-bit range, hence the
    // saturating conversion.
    if (coins > 0) Publish(EggPileCashedIn{RoundToInt32Saturated(coins)});
    PhysEggBehaviour::sellEffectsShown = 0;
    Publish(KitchenSpecialCheckDue{});
}

MoneyValue PlayView::CalculateCurrentEggPileValue() {
    // The pile's rules live in EggPile; this method and the next four only forward to it.
    return EggPile::CalculateCurrentEggPileValue();
}
MoneyValue PlayView::GetNonChangingEggPileValue(bool countRoasts) {
    return EggPile::GetNonChangingEggPileValue(countRoasts);
}
MoneyValue PlayView::CalculateChickensGoBoomRoastsValue() {
    return EggPile::CalculateChickensGoBoomRoastsValue();
}
MoneyValue PlayView::CalculateChickenHuntRoastsValue() {
    return EggPile::CalculateChickenHuntRoastsValue();
}
void PlayView::QuietlyRemoveCurrentEggPile(bool only) {
    EggPile::QuietlyRemoveCurrentEggPile(only);
}

bool PlayView::CanAffordRoomSoftPriceAfterSellingEggs(int roomIndex) const {
    try {
        GameSession* gc = GC();
        if (!gc || !gc->gameState) return false;
        const float price = GetRoomPriceSoft(roomIndex).amount;
        const float coins = gc->gameState->softMoneyAmount.amount;
        // Coins are tested alone first, so the pile is valued only when they fall short. A price
        // of 500 with 450 coins and a pile worth 50 is affordable.
        return price <= coins || price <= coins + CalculateCurrentEggPileValue().amount;
    } catch (const std::exception& e) {
        Log::Once(LogLevel::Error,
                  Str("PlayView.CanAffordRoomSoftPriceAfterSellingEggs caught an exception. Stacktrace: ",
                      e.what()),
                  "CanAffordRoomSoftPriceAfterSellingEggs");
        return false;
    }
}

bool PlayView::CanAffordFirstRoomSoftPrice() const {
    GameSession* gc = GC();
    return gc && gc->CanAfford(GetRoomPriceSoft(1));
}

// ---------------------------------------------------------------- missions and tutorials

void PlayView::OnTempMissionStart(const std::string& missionName, float duration) {
    // A second start is ignored while one is active, so the running mission is not disturbed.
    if (missionEnabled) {
        Log::Warning("OnTempMissionStart: _missionEnabled already true");
        return;
    }
    missionEnabled = true;
    Log::Info(Str("starting temp mission: ", missionName, ", duration: ", duration, " sec"));
    // Calls the setter directly, because the button path refuses to switch once missionEnabled is
    // set.
    SetUpgradesViewVisible(false);
}

void PlayView::OnTempMissionComplete() {
    // Cleared before the event goes out, so its receivers already see the mission as ended.
    missionEnabled = false;
    Publish(SpecialMissionsFinished{1});
    disableRoomAndUpgradeButtons = false;
}

void PlayView::CheckRoomStatusForSuperTapMission() {
    GameSession* gc = GC();
    if (!gc) return;
    Room* r = gc->GetCurrentRoom();
    // The mission needs chickens to tap, so a missing, locked or empty room is exchanged for room
    // 0.
    if (!r || !r->unlocked || r->OccupiedSlotCount() == 0) {
        gc->SetRoomIndex(0);
        ShowRoom(gc->GetCurrentRoom());
    }
}

void PlayView::ChangeRoomForGoldenEggTutorial() {
    GameSession* gc = GC();
    // Already being in the right room ends the call, which avoids showing it again for nothing.
    if (!gc || gc->RoomIndex() == PhysEggBehaviour::lastGoldenEggRoomIndex) return;
    gc->SetRoomIndex(PhysEggBehaviour::lastGoldenEggRoomIndex);
    ShowRoom(gc->GetCurrentRoom());
}

void PlayView::TutorialChecks() {
    // Tutorials are not checked while another view covers this one.
    if (!IsOnTop()) return;
    IfTutorials([](Tutorials& t) {
        t.CheckSpecialEggDelayedQuestStatus();
        t.CheckKitchenTutorials();
        t.CheckGoldenEggTutorialStatus(false);
    });
}

// ---------------------------------------------------------------- the goal tooltip

GoalTooltipInput PlayView::TooltipInput() {
    // Gathers one snapshot for the decision and, on the way, refreshes nextEmptySlot, bestNest and
    // cheapestNest. TooltipTargetObject reads those handles, so this must run before the tooltip
    // is applied.
    GoalTooltipInput in;
    GameSession* gc = GC();
    if (!gc || !gc->gameState) return in;
    const GameState& s = *gc->gameState;
    in.startTutorialComplete = s.startTutorialComplete;
    in.newEggTutorialComplete = s.newEggTutorialComplete;
    in.nestUpgradesTutorialComplete = s.nestUpgradesTutorialComplete;
    in.upgradeBuyButtonTutorialComplete = s.upgradeBuyButtonTutorialComplete;
    in.upgradeBuyButtonEggPurchased = s.upgradeBuyButtonEggPurchased;
    in.reachedRoomBrowser = s.reachedRoomBrowser;
    in.reachedFirstRoomPurchase = s.reachedFirstRoomPurchase;
    in.reachedNestUpgrades = s.reachedNestUpgrades;
    in.reachedUpgradeBuyButton = s.reachedUpgradeBuyButton;
    in.room1Unlocked = IsRoomUnlocked(1);
    in.missionOverlayOpen = MissionOverlayOpen();
    in.playViewOnTop = IsOnTop();
    in.upgradesViewVisible = upgradesViewVisible;
    in.currentRoomUnlocked = IsCurrentRoomUnlocked();
    in.roomIndex = gc->RoomIndex();
    in.roomChickenCount = currentRoomChickenCount;
    in.roomBrowserExists = FindGameService<RoomBrowser>() != nullptr;
    const View<>* tasksDialog = View<>::LiveInstance("TasksDialog");
    in.tasksDialogOnTop = tasksDialog && tasksDialog->IsOnTopNow();
    in.taskReadyToCollectExists = Engine::Current().FindWithTag("TaskReadyToCollect") != nullptr;
    SetNextEmptySlotTooltip();
    in.nextEmptyNestExists = static_cast<bool>(nextEmptySlot);
    // Coins, pile value and prices are all rounded, so the decision compares like with like.
    in.coins = s.softMoneyAmount.RoundedAmount();
    in.pileEntries = static_cast<int>(physEggs.size());
    in.pileValue = CalculateCurrentEggPileValue().RoundedAmount();
    if (const ChickData* d = gc->GetChickData(0)) in.firstChickenPrice = d->basePrice.RoundedAmount();
    // Searched afresh in the shown grid each round. If it holds no nest, the two costs below keep
    // their previous values.
    bestNest.reset();
    if (SlotGrid* g = grid.get())
        for (ItemSlotBehaviour* n : g->GetItemSlotBehaviours())
            if (Better(n, bestNest.get())) bestNest = n;
    if (ItemSlotBehaviour* b = bestNest.get()) {
        toolTipNextNestLevelCost = b->NextNestLevelPrice();
        toolTipTotalNestLevelCost = b->NextStarLevelPrice();
    }
    in.bestNestNextLevelPrice = MoneyValue::RoundedAmount(toolTipNextNestLevelCost);
    in.bestNestNextStarCost = MoneyValue::RoundedAmount(toolTipTotalNestLevelCost);
    // This search is needed only between reaching the buy button and buying the egg; outside that
    // stage the costs from the last search are passed on.
    if (in.reachedUpgradeBuyButton && !in.upgradeBuyButtonEggPurchased)
        in.cheapestNestExists = FindCheapestNestToUpgradeWithGivenRoomIndex(in.roomIndex, true) != nullptr;
    in.cheapestNestNextLevelPrice = MoneyValue::RoundedAmount(toolTipNextNestLevelCostCheapestNest);
    in.cheapestNestCost = MoneyValue::RoundedAmount(toolTipTotalNestLevelCostCheapestNest);
    in.room1SoftPrice = GetRoomPriceSoft(1).RoundedAmount();
    in.noMoreSellEggsTooltip = noMoreSellEggsToolTip;
    in.noMoreBuyMoreChickensTooltip = noMoreBuyMoreChickensTooltip;
    return in;
}

void PlayView::ProcessToolTip() {
    if (neverShowTooltip) return;
    GameSession* gc = GC();
    if (!gc || !gc->gameState) return;
    const GoalTooltipDecision d = DecideGoalTooltip(TooltipInput());
    // An unchanged decision is dropped entirely, so the screen, lastTooltip and the hint switches
    // stay as they are.
    if (!d.changed) return;
    lastTooltip = d;
    // The switches are stored for the next round's input, which closes the loop between two
    // decisions.
    noMoreSellEggsToolTip = d.noMoreSellEggsTooltip;
    noMoreBuyMoreChickensTooltip = d.noMoreBuyMoreChickensTooltip;
    if (d.setReachedFirstRoomPurchase) gc->gameState->reachedFirstRoomPurchase = true;
    // Stops all further rounds at the top of this method; the call below still hides the tooltip
    // one last time.
    if (d.neverShowAgain) neverShowTooltip = true;
    ApplyTooltip(d);
}

GameObject* PlayView::TooltipTargetObject(TooltipTarget t) const {
    switch (t) {
        case TooltipTarget::SellButton:
            return collectPileButtonObject.get();
        case TooltipTarget::NextEmptyNest:
            return nextEmptySlot.get();
        case TooltipTarget::UpgradesToggle:
            // Handles are tested before use because their objects may be gone; null then means
            // there is nothing to point at.
            return upgradesToggle ? upgradesToggle->gameObjectPtr() : nullptr;
        case TooltipTarget::BestNest:
            return bestNest ? bestNest->gameObjectPtr() : nullptr;
        case TooltipTarget::CheapestNest:
            return cheapestNest ? cheapestNest->gameObjectPtr() : nullptr;
        case TooltipTarget::RoomBrowserNext:
            // The browser buttons and task objects are found by tag on each call, since this view
            // holds no handle to them.
            return Engine::Current().FindWithTag("RoomBrowserNext");
        case TooltipTarget::RoomBrowserPrevious:
            return Engine::Current().FindWithTag("RoomBrowserPrevious");
        case TooltipTarget::BuyRoomSoftButton:
            return buyRoomButtonSoft ? buyRoomButtonSoft->gameObjectPtr() : nullptr;
        case TooltipTarget::TaskReadyToCollect:
            return Engine::Current().FindWithTag("TaskReadyToCollect");
        case TooltipTarget::TasksExitButton:
            return Engine::Current().FindWithTag("TasksExitButton");
        case TooltipTarget::None:
            break;
    }
    return nullptr;
}

void PlayView::ApplyTooltip(const GoalTooltipDecision& d) {
    // Recorded even when there is no widget, so the state can be read without one.
    showTooltip = d.visible;
    GoalTooltipWidget* w = tooltip.get();
    if (!w) return;
    if (d.visible) {
        w->SetText(d.text, d.textHidden);
        w->SetHeaderUnderRoomBrowser(d.headerUnderRoomBrowser);
        w->PointAt(TooltipTargetObject(d.target), d.mirrored);
        // PointAt ignores a null target and keeps the old one, so the hand is hidden here instead
        // of pointing at something outdated.
        w->SetHandShown(d.handShown && TooltipTargetObject(d.target));
    }
    // Called last and outside the branch, so a hidden decision skips the content and only switches
    // the widget off.
    w->SetVisible(d.visible && !d.neverShowAgain);
}

}  // namespace cw

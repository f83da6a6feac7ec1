/*
 * Works on one list of egg handles shared by all rooms, so each entry's own room index decides
 * which room it belongs to. Laid eggs come from the pool and roasts are instantiated from
 * templates, and both end up appended to that list. The value, omelette and visibility passes walk
 * it and skip handles that no longer resolve. Selling and quiet removal take entries out again,
 * the first crediting their summed value and the second paying nothing.
 */
#include "farm/eggs/egg_pile.h"

#include <algorithm>
#include <cmath>

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/physics/physics.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "farm/eggs/egg_pool.h"
#include "farm/eggs/egg_templates.h"
#include "farm/eggs/phys_egg_behaviour.h"
#include "farm/play_view/play_view.h"
#include "farm/play_view/play_view_flags.h"
#include "farm/slots/farm_services.h"

namespace cw {

namespace {
auto& Pile() {
    // Returned by reference, because callers append to, move from and erase in the shared list
    // itself.
    return PlayViewFlags::physEggs;
}

// Adds the values of the entries the predicate accepts; without a session the result is zero
// coins. The sum stays in double until the end because a float stops counting single coins above
// 16,777,216.
template <class Pred>
MoneyValue SumRounded(Pred pred) {
    double sum = 0;
    GameSession* gc = GameSession::Current();
    if (gc)
        for (auto& h : Pile())
            if (PhysEggBehaviour* e = h.get(); e && pred(*e)) sum += gc->CalculateItemValue(e).amount;
    return MoneyValue(Currency::SOFT, static_cast<float>(sum));
}
}  // namespace

Vec3 EggPile::WorldPointOf(GameObject* obj) {
    // A null object gives a default point instead of failing, so a roast without a nest still gets
    // a position.
    if (!obj) return {};
    if (obj->GetComponent<RectTransform>()) return WorldView::Get().ScreenToWorld(ScreenPositionOf(*obj));
    return obj->position();
}

// The prefab matters only when no pool exists; with a pool it is ignored and the pool's own
// template decides the egg. A null result means that nothing was added to the pile.
PhysEggBehaviour* EggPile::SpawnPhysEgg(const Template* physEggPrefab, Vec3 position, int eggRoomIndex) {
    GameObject* go = nullptr;
    if (EggPool* pool = EggPool::Instance) {
        go = pool->Take(position);
    } else {
        Log::Once(LogLevel::Error, "PlayView.SpawnPhysEgg: egg pool not found.", "SpawnPhysEgg.nopool");
        go = Instantiate(physEggPrefab ? *physEggPrefab : EggTemplates::PhysEgg());
        go->transform.localRotation = 0;
        go->SetPosition(position);
    }
    if (!go) return nullptr;
    PhysEggBehaviour* egg = go->GetComponent<PhysEggBehaviour>();
    if (!egg) {
        Log::Error("PlayView.SpawnPhysEgg: the pooled object is not an egg.");
        return nullptr;
    }
    if (Rigidbody2D* b = egg->body.get()) b->AddTorque(static_cast<float>(Random::Global().Range(-3, 3)));
    egg->SetRoom(eggRoomIndex);
    Pile().emplace_back(egg);
    return egg;
}

// The type and golden state are set before the limit check, because a sale started there prices
// this egg too. The limit is exclusive: a pile that reaches 990 stays, and the 991st entry
// triggers the sale. After that, the returned egg may already have been collected.
PhysEggBehaviour* EggPile::LayEgg(const LaidEgg& laid) {
    // The nest's kept laying point, not its live one: while the play view is hidden the
    // nests stand far off screen, and their eggs must still fall onto their room's pile.
    PhysEggBehaviour* egg = SpawnPhysEgg(laid.prefab, laid.position, laid.roomIndex);
    if (!egg) return nullptr;
    egg->SetChickIndex(laid.chickIndex);
    if (laid.golden) egg->TurnToGoldenEgg();
    if (Count() > MAX_PILE_ENTRIES) PlayView::OnCollectPilePressed(true, false);
    return egg;
}

PhysEggBehaviour* EggPile::SpawnRoast(const RoastRequest& r) {
    return SpawnRoast(r.chickData, r.nest, r.roomIndex, r.sortingLayer, r.guaranteedGolden);
}

PhysEggBehaviour* EggPile::SpawnRoast(const ChickData* chickData, GameObject* nest, int roastRoomIndex,
                                      const std::string& sortingLayer, bool guaranteedGoldenRoast) {
    if (!chickData) {
        Log::Error("PlayView.SpawnRoast: chickData null");
        return nullptr;
    }
    // The roast is looked up by name among the egg templates, then among the farm templates, and
    // falls back to the standard roast if both miss.
    const Template* t = EggTemplates::Find(chickData->roastPrefab);
    if (!t) t = FindFarmTemplate(chickData->roastPrefab);
    if (!t) t = &EggTemplates::Roast();
    const Vec3 at = WorldPointOf(nest);
    GameObject* go = Instantiate(*t);
    PhysEggBehaviour* roast = go->GetComponent<PhysEggBehaviour>();
    if (!roast) {
        Log::Error("PlayView.SpawnRoast: the roast template has no egg behaviour.");
        // Destroyed here because it has not joined the pile yet, so no later sale or removal would
        // reach it.
        Destroy(go);
        return nullptr;
    }
    roast->isRoast = true;
    roast->SetChickIndex(chickData->databaseIndex);
    roast->roomIndex = roastRoomIndex;
    // A roast gets at most one mission mark, with the chicken hunt checked first. During either
    // mission the golden check is skipped, even when a golden roast was guaranteed.
    if (OnTop::MissionRunning(Mission::CHICKEN_HUNT))
        roast->chickHuntRoast = true;
    else if (OnTop::MissionRunning(Mission::CHICKENS_GO_BOOM))
        roast->chickenGoBoomRoast = true;
    else
        roast->CheckForGoldenRoast(guaranteedGoldenRoast);
    go->transform.localRotation = 0;
    go->SetPosition(at);
    if (!sortingLayer.empty())
        if (auto* sr = roast->spriteRenderer.get()) sr->sortingLayerName = sortingLayer;
    // A roast of a room not on screen, or under the upgrades view, is hidden like its eggs.
    GameSession* gc = GameSession::Current();
    // Without a session there is no current room to compare with, so the roast starts hidden.
    if (!gc || roastRoomIndex != gc->RoomIndex() || PlayViewFlags::upgradesViewVisible ||
        PlayViewFlags::playViewHidden)
        roast->MakeInvisible(true, true);
    Pile().emplace_back(roast);
    // Roasts enter their statistic when they spawn. SellAll therefore leaves them out of its own
    // count and adds only ordinary eggs to the eggs sold.
    if (gc && gc->gameState) gc->gameState->statistics.lifetimeRoastsSold += 1;
    Publish(ChickensRoasted{1});
    return roast;
}

void EggPile::EggsToOmelettes(int room, OmeletteLevelType level) {
    int n = 0;
    for (auto& h : Pile())
        if (PhysEggBehaviour* e = h.get(); e && e->RoomIndex() == room) {
            e->EggToOmeletteTransformation(level);
            ++n;
        }
    // The count passed to the sound request is capped: 35 matching entries pass 20, 6 pass 6, and
    // an empty room publishes nothing.
    n = std::min(n, 20);
    if (n > 0) Publish(ClipLoopRequested{"eggToOmelettesClip", n, 0.01f, 0.005f, 0.6f, 0.1f});
    // This counter is shared by all eggs, so it is cleared after the batch to let the next one
    // start from zero.
    PhysEggBehaviour::omeletteEffectsShown = 0;
}

bool EggPile::IsThereAnOmeletteTransformableEggInTheKitchen(int kitchenIndex) {
    for (auto& h : Pile())
        if (PhysEggBehaviour* e = h.get();
            e && e->RoomIndex() == kitchenIndex && e->CanCurrentlyTurnIntoAnOmelette())
            return true;
    return false;
}

bool EggPile::IsThereAnyOmeletteTransformableEggsInAnyRoom() {
    for (auto& h : Pile())
        if (PhysEggBehaviour* e = h.get(); e && e->CanCurrentlyTurnIntoAnOmelette()) return true;
    return false;
}

// Hiding applies to every room. Showing is decided per egg: with room 2 on screen, eggs of room 2
// are shown and those of room 3 stay hidden, unless makeAllEggsInvisible hides both. Eggs that
// temporarily have no value are left as they are when showing.
void EggPile::MakePhysEggsInvisible(bool makeInvisible, bool makeAllEggsInvisible) {
    GameSession* gc = GameSession::Current();
    if (!gc) {
        Log::Error("GameController.Instance is null in PlayView.MakePhysEggsInvisible. Returning...");
        return;
    }
    const int room = gc->RoomIndex();
    for (auto& h : Pile()) {
        PhysEggBehaviour* e = h.get();
        if (!e || e->beingDestroyed()) continue;
        if (makeInvisible)
            e->MakeInvisible(true, true);
        else if (!e->TemporarilyNoValue())
            e->MakeInvisible(e->RoomIndex() != room || makeAllEggsInvisible, true);
    }
}

MoneyValue EggPile::CalculateCurrentEggPileValue() {
    return SumRounded([](const PhysEggBehaviour&) { return true; });
}

// Unlike CalculateCurrentEggPileValue, this also rounds the finished total, and it can leave
// roasts out.
MoneyValue EggPile::GetNonChangingEggPileValue(bool countRoasts) {
    MoneyValue v = SumRounded([&](const PhysEggBehaviour& e) { return countRoasts || !e.IsRoast(); });
    v.RoundCurrentAmount();
    return v;
}

MoneyValue EggPile::CalculateChickensGoBoomRoastsValue() {
    MoneyValue v = SumRounded([](const PhysEggBehaviour& e) { return e.chickenGoBoomRoast; });
    v.RoundCurrentAmount();
    return v;
}

MoneyValue EggPile::CalculateChickenHuntRoastsValue() {
    MoneyValue v = SumRounded([](const PhysEggBehaviour& e) { return e.chickHuntRoast; });
    v.RoundCurrentAmount();
    return v;
}

int EggPile::Count() {
    return static_cast<int>(Pile().size());
}

float EggPile::SellAll() {
    GameSession* gc = GameSession::Current();
    // Each egg's value is rounded on its own, as a single sale would be; the sum is kept in
    // double and credited once, so a balance far above what a float counts in ones still
    // receives every coin of the pile.
    double total = 0;
    int eggsSold = 0;
    // The list is taken over and emptied before any egg is collected, so changes to the shared
    // pile during collection cannot disturb this loop. Entries skipped below have left the pile as
    // well.
    auto pile = std::move(Pile());
    Pile().clear();
    for (auto it = pile.rbegin(); it != pile.rend(); ++it) {
        PhysEggBehaviour* e = it->get();
        if (!e || e->gameObject().isBeingDestroyed()) continue;
        if (e->beingDestroyed()) continue;
        // The value is read before the egg is collected. Eggs without value, and all eggs when
        // there is no session, are still collected but add nothing.
        if (gc && !e->IsWithoutValue()) {
            total += gc->CalculateItemValue(e).amount;
            if (!e->IsRoast()) ++eggsSold;
        }
        e->CollectWithoutPayment();
    }
    if (!gc) return 0;
    // Ties go to the even number, so a total of 2.5 credits 2 and 3.5 credits 4.
    const float credited = static_cast<float>(RoundHalfEven(total));
    if (credited > 0) gc->AddMoney(MoneyValue(Currency::SOFT, credited));
    if (gc->gameState) gc->gameState->statistics.lifetimeEggsSold += eggsSold;
    return credited;
}

void EggPile::QuietlyRemoveCurrentEggPile(bool onlyMissionRoasts) {
    auto& pile = Pile();
    // Walking backwards keeps the indices valid, since erasing entry i shifts only entries already
    // visited.
    for (int i = static_cast<int>(pile.size()) - 1; i >= 0; --i) {
        PhysEggBehaviour* e = pile[static_cast<size_t>(i)].get();
        // Only live entries can be kept by the mission filter; handles that no longer resolve are
        // erased in either mode.
        if (e && onlyMissionRoasts && !e->chickHuntRoast && !e->chickenGoBoomRoast) continue;
        if (e && !e->beingDestroyed()) {
            // The egg is marked as having no value before OnCollect runs, so that call already
            // sees the mark.
            e->temporarilyNoValue = true;
            e->MakeInvisible(true, true);
            e->OnCollect();
        }
        pile.erase(pile.begin() + i);
    }
}

}  // namespace cw

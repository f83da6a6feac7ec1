/*
 * Lays eggs and roasts in a running play view, advances simulated time and checks how they
 * collide, settle, hide and sell. An egg drops from its nest, lands and, in a crowded pile,
 * freezes out of the physics onto the surface that PileSurface keeps for its room. Selling pays
 * for the pile, empties PlayView::physEggs and gives the eggs back to EggPool. Much of this state
 * is static and shared, such as the egg count, the pool flags and the pile surface, so the order
 * of laying, waiting and selling matters in these tests.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "farm/eggs/egg_layers.h"
#include "farm/eggs/pile_surface.h"
#include "farm/play_view/play_fixture.h"

namespace cw::test {

class EggTest : public PlayTest {
protected:
    GameController* gc = nullptr;
    // SetUp rather than a constructor, because a gtest ASSERT returns from the function and cannot
    // be used in a constructor.
    void SetUp() override {
        gc = Play();
        ASSERT_NE(gc, nullptr);
        // Marks the warm-up as over, so the eggs a test lays are not taken for the pool filling
        // itself.
        PhysEggBehaviour::initialPoolSpawnComplete = true;
    }
    static int Layer(PhysEggBehaviour* e) { return e->gameObject().layer; }
    static bool Shown(PhysEggBehaviour* e) { return e->spriteRenderer->enabled(); }
};

TEST_F(EggTest, ConsecutiveEggsAlternateBetweenTheRoomLayerAndTheNonCollidingLayer) {
    // Right after the play view opens no egg collides until one has reached the floor.
    ASSERT_TRUE(SessionFlags::Get().justSwitchedToPlayView);
    PhysEggBehaviour* first = Lay(0, 0, false, {0, 3, 0});
    Advance(0.65);
    EXPECT_EQ(Layer(first), EggLayers::kDoesNotCollide);
    // Long enough for the egg to reach the floor, which is what clears justSwitchedToPlayView.
    Advance(3);
    EXPECT_TRUE(first->landed());
    EXPECT_FALSE(SessionFlags::Get().justSwitchedToPlayView);

    std::vector<PhysEggBehaviour*> eggs;
    for (int i = 0; i < 4; ++i) eggs.push_back(Lay(0, 0, false, {static_cast<float>(i) - 2, 3, 0}));
    // A new egg starts on the non-colliding layer and gets its final one during the fall, so the
    // alternation shows only after the wait below.
    for (auto* e : eggs) EXPECT_EQ(Layer(e), EggLayers::kDoesNotCollide);
    Advance(0.65);
    // Rooms count from 0 in code and from 1 in layer names.
    EXPECT_EQ(LayerMask::LayerToName(EggLayers::RoomLayer(0)), "PhysRoom1");
    // Compares neighbours only, so it does not matter which of the two layers the first egg gets.
    for (size_t i = 1; i < eggs.size(); ++i) EXPECT_NE(Layer(eggs[i]), Layer(eggs[i - 1])) << i;
    for (auto* e : eggs)
        EXPECT_TRUE(Layer(e) == EggLayers::kDoesNotCollide || Layer(e) == EggLayers::RoomLayer(0));
    // The room's colliding eggs meet each other and the floor; the others only the floor.
    PhysicsWorld& w = PhysicsWorld::Current();
    // True means that the two layers pass through each other, so false is the colliding case.
    EXPECT_FALSE(w.GetIgnoreLayerCollision(EggLayers::RoomLayer(0), EggLayers::RoomLayer(0)));
    EXPECT_TRUE(w.GetIgnoreLayerCollision(EggLayers::kDoesNotCollide, EggLayers::RoomLayer(0)));
    EXPECT_TRUE(w.GetIgnoreLayerCollision(EggLayers::RoomLayer(0), EggLayers::RoomLayer(1)));
    EXPECT_FALSE(w.GetIgnoreLayerCollision(EggLayers::kDoesNotCollide, 0));
}

TEST_F(EggTest, FromFiftyEggsNewEggsStayOnTheNonCollidingLayer) {
    for (int i = 0; i < 50; ++i) Lay(0, 0, false, {0, 3, 0});
    EXPECT_EQ(PhysEggBehaviour::eggAmount, 50);
    PhysEggBehaviour* late = Lay(0, 0, false, {0, 3, 0});
    // A full second is past the 0.65 in which the test above sees eggs change layer.
    Advance(1.0);
    EXPECT_EQ(Layer(late), EggLayers::kDoesNotCollide);
}

TEST_F(EggTest, CrowdedPilesFreezeOnTheFloorAndStillSell) {
    std::vector<PhysEggBehaviour*> eggs;
    // Five rows of twelve: x runs from -3.3 to 3.3 and the height from 1 to 3, so the eggs start
    // spread over the floor.
    for (int i = 0; i < 60; ++i)
        eggs.push_back(Lay(0, 0, false, {(i % 12) * 0.6f - 3.3f, 1.f + (i / 12) * 0.5f, 0}));
    Advance(6);
    int frozen = 0;
    for (auto* e : eggs) {
        // An egg that no longer updates is frozen: its body has left the simulation, after two to
        // four floor contacts.
        if (!e->updating()) {
            ++frozen;
            EXPECT_FALSE(e->body->simulated());
            EXPECT_GT(e->floorContacts(), 1);
            EXPECT_LE(e->floorContacts(), 4);
        }
        EXPECT_TRUE(e->landed());
        EXPECT_LT(e->gameObject().position().y, FarmScene::kFloorY + 1.f);
    }
    EXPECT_GT(frozen, 50);
    const float before = Coins();
    PlayView::OnCollectPilePressed();
    // Eggs of type 0 are worth 1 each, and the frozen ones must be paid like the rest.
    EXPECT_FLOAT_EQ(Coins(), before + 60);
}

TEST_F(EggTest, BeyondAHundredOnlyEggsInsideTheHeapStopDrawingAndGoldenEggsNever) {
    std::vector<PhysEggBehaviour*> eggs;
    for (int i = 0; i < 160; ++i) {
        // Two columns 0.4 apart build a narrow, high heap. The golden egg is number 105, past the
        // first hundred, so it would be a candidate for hiding if gold were no exception.
        eggs.push_back(Lay(0, 0, i == 105, {(i % 2) * 0.4f - 0.2f, -3.f, 0}));
        // Pausing after every 20 eggs lets them fall and settle before the next ones arrive.
        if (i % 20 == 19) Advance(0.5);
    }
    Advance(8);
    int hidden = 0;
    float top = FarmScene::kFloorY;
    // The top is found in a pass of its own, because the check on the top layer needs the final
    // value.
    for (auto* e : eggs) top = std::max(top, e->gameObject().position().y);
    for (auto* e : eggs) {
        if (!e->isPermanentlyInvisible) continue;
        ++hidden;
        // Only inside the heap, where the egg under it shows through.
        EXPECT_TRUE(e->settledOnPile());
        const Vec3 p = e->gameObject().position();
        // Hidden eggs must lie more than 0.45 below the surface at their own x.
        EXPECT_GT(PileSurface::HeightAt(0, p.x) - p.y, 0.45f);
    }
    EXPECT_GT(hidden, 0);
    // The heap's top layer is drawn.
    for (auto* e : eggs)
        if (e->gameObject().position().y > top - 0.2f) EXPECT_TRUE(Shown(e));
    EXPECT_FALSE(eggs[105]->isPermanentlyInvisible);
    EXPECT_TRUE(Shown(eggs[105]));
    // 159 plain eggs at 1 each and one golden egg at 1 x 250.
    EXPECT_EQ(EggPile::CalculateCurrentEggPileValue().amount, 159 + 250);
}

// Frozen eggs are out of the simulation, so without the heap's surface every egg would
// fall through the pile onto the bare floor.
TEST_F(EggTest, ACrowdedPileHeapsUpFromWhereTheNestsDropAndGoesWhenSold) {
    std::vector<PhysEggBehaviour*> eggs;
    const float xs[3] = {-3.f, 0.f, 3.f};
    for (int i = 0; i < 300; ++i) {
        // Eggs drop in turn at three points, 15 at a time with a quarter second between batches,
        // so later ones meet a surface already raised by earlier ones.
        eggs.push_back(Lay(0, 0, false, {xs[i % 3], -3.f, 0}));
        if (i % 15 == 14) Advance(0.25);
    }
    Advance(6);
    const float floor = FarmScene::kFloorY;
    int high = 0, settled = 0;
    // Start values far outside the room, so the first egg replaces both.
    float left = 99, right = -99, top = floor;
    for (auto* e : eggs) {
        const Vec3 p = e->gameObject().position();
        settled += e->settledOnPile() ? 1 : 0;
        high += p.y > floor + 0.8f ? 1 : 0;
        top = std::max(top, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        EXPECT_GE(p.y, floor) << "fell through the floor";
    }
    EXPECT_GT(settled, 250);
    EXPECT_GT(high, 60);                                     // a heap, not one layer
    EXPECT_LE(top, floor + PileSurface::kMaxHeight + 0.3f);  // below the lowest nests
    // The outer drop points are at -3 and 3, so the heap has to spread more than 0.8 beyond them.
    EXPECT_LT(left, -3.8f);                                  // the three mounds spread and merge
    EXPECT_GT(right, 3.8f);
    EXPECT_EQ(PhysicsWorld::Current().awakeBodyCount(), 0);  // all frozen: the budget holds
    PlayView::OnCollectPilePressed();
    Advance(1);
    EXPECT_EQ(PileSurface::SettledCount(0), 0);
    EXPECT_FLOAT_EQ(PileSurface::HeightAt(0, 0), floor);
}

TEST(PileSurfaceTest, EggsRollDownUntilTheSlopeHoldsThem) {
    // Sets the floor height and then the left and right ends, without a scene or physics; the
    // surface is static and works on its own.
    PileSurface::SetFloor(-5, -4.5f, 4.5f);
    EXPECT_FLOAT_EQ(PileSurface::HeightAt(0, 0), -5);
    const PileSurface::Spot first = PileSurface::Settle(0, 0.1f);
    // Settle returns the place the egg was given, which need not be the x asked for: 0.1 may
    // become anything from 0.05 to 0.25.
    EXPECT_NEAR(first.centre.x, 0.15f, 0.1f);
    EXPECT_FLOAT_EQ(first.centre.y, -5 + PileSurface::kEggHalfHeight);
    for (int i = 0; i < 400; ++i) PileSurface::Settle(0, 0.1f);
    // A mound: highest in the middle, never steeper than the slope allows, capped.
    float prev = PileSurface::HeightAt(0, -4.4f);
    for (float x = -4.4f + PileSurface::kColumnWidth; x < 4.5f; x += PileSurface::kColumnWidth) {
        const float h = PileSurface::HeightAt(0, x);
        // Neighbouring columns may differ by the permitted step plus the rise of one egg, with a
        // little room for float rounding.
        EXPECT_LE(std::abs(h - prev), PileSurface::kMaxStep + PileSurface::kEggRise + 1e-4f) << x;
        EXPECT_LE(h, -5 + PileSurface::kMaxHeight + 1e-4f);
        prev = h;
    }
    EXPECT_GT(PileSurface::HeightAt(0, 0), PileSurface::HeightAt(0, 3.5f));
    // Rooms are apart, and the last egg leaving takes the heap.
    EXPECT_FLOAT_EQ(PileSurface::HeightAt(1, 0), -5);
    EXPECT_EQ(PileSurface::SettledCount(0), 401);
    // 401 eggs settled, so one is left after this loop and the heap must still stand.
    for (int i = 0; i < 400; ++i) PileSurface::Leave(0);
    EXPECT_GT(PileSurface::HeightAt(0, 0), -5);
    PileSurface::Leave(0);
    EXPECT_FLOAT_EQ(PileSurface::HeightAt(0, 0), -5);
    // The floor is static and would otherwise carry over into later tests.
    PileSurface::SetFloor(0, 0, 0);
}

TEST_F(EggTest, EggValuesFollowTypeGoldenOmeletteAndMultipliers) {
    // Both boosts are on, so the golden egg's plain 4 x 250 = 1000 shows that neither reaches it.
    gc->calculatedProfitBoost = 3;
    gc->gameState->isAdBoostEnabled = true;
    PhysEggBehaviour* plain = Lay(0, 1);
    PhysEggBehaviour* golden = Lay(0, 1, true);
    EXPECT_FLOAT_EQ(plain->EggValue().amount, 4);
    // type value x profit boost x the advert boost
    EXPECT_FLOAT_EQ(plain->GetValue(), 4 * 3 * gc->economy.adProfitBoostMultiplier);
    // golden: x 250 and nothing else
    EXPECT_FLOAT_EQ(golden->GetValue(), 4 * 250);
    EXPECT_EQ(golden->gameObject().tag, "GoldenEgg");
    EXPECT_EQ(PhysEggBehaviour::lastGoldenEggRoomIndex, 0);
    plain->temporarilyNoValue = true;
    EXPECT_EQ(plain->GetValue(), 0);
    // An unknown chicken type is worth nothing and says so.
    PhysEggBehaviour* odd = Lay(0, 99);
    EXPECT_TRUE(log.Contains("GetEggValue: chickData is null (invalid chickenIndex: 99"));
    EXPECT_EQ(odd->EggValue().amount, 0);
}

TEST_F(EggTest, OmelettesTurnOnceAndCarryTheirFactor) {
    PhysEggBehaviour* a = Lay(0, 0);
    PhysEggBehaviour* b = Lay(1, 0);
    EXPECT_TRUE(EggPile::IsThereAnOmeletteTransformableEggInTheKitchen(0));
    EggPile::EggsToOmelettes(0, OmeletteLevelType::SILVER);
    // The egg counts as an omelette at once, while its picture changes during the wait below. That
    // is why the kitchen already has nothing left to turn.
    EXPECT_TRUE(a->IsAnOmelette());
    EXPECT_FALSE(b->IsAnOmelette());
    EXPECT_FALSE(EggPile::IsThereAnOmeletteTransformableEggInTheKitchen(0));
    Advance(1.8);
    EXPECT_EQ(a->spriteRenderer->sprite, "omelette_white");
    EXPECT_FALSE(a->turningIntoOmelette());
    EXPECT_FLOAT_EQ(a->GetValue(), 1 * gc->economy.GetOmeletteProfitFactor(OmeletteLevelType::SILVER));
    const float once = a->GetValue();
    // A second call must not change an egg that has turned: it keeps SILVER and its value.
    EggPile::EggsToOmelettes(0, OmeletteLevelType::WHITE);
    Advance(1.8);
    EXPECT_EQ(a->OmeletteLevel(), OmeletteLevelType::SILVER);
    EXPECT_FLOAT_EQ(a->GetValue(), once);
    // The egg of the room not on screen stays hidden.
    EggPile::EggsToOmelettes(1, OmeletteLevelType::WHITE);
    Advance(1.8);
    // Turning changes the picture of an egg in the other room without switching its renderer on.
    EXPECT_FALSE(Shown(b));
}

TEST_F(EggTest, EggsOfRoomsNotOnScreenAreHiddenAndShownWithTheirRoom) {
    gc->GetRoom(1)->unlocked = true;
    PhysEggBehaviour* here = Lay(0);
    PhysEggBehaviour* there = Lay(1);
    EXPECT_TRUE(Shown(here));
    EXPECT_FALSE(Shown(there));
    // The controller's room index and the view are set separately, and both have to name the same
    // room.
    gc->SetRoomIndex(1);
    View()->ShowRoom(gc->GetRoom(1));
    EXPECT_FALSE(Shown(here));
    EXPECT_TRUE(Shown(there));
    View()->SetUpgradesViewVisible(true);
    // The upgrades view hides even the eggs of the current room; closing it brings them back.
    EXPECT_FALSE(Shown(there));
    View()->SetUpgradesViewVisible(false);
    EXPECT_TRUE(Shown(there));
}

TEST_F(EggTest, RoastsAreCountedMadeGoldenByChanceAndNeverDuringTheDuckHunt) {
    const ChickData* type = gc->GetChickData(0);
    PhysEggBehaviour* r = EggPile::SpawnRoast(type, nullptr, 0, "Default", true);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->IsRoast());
    EXPECT_TRUE(r->IsGoldenRoast());
    EXPECT_EQ(r->spriteRenderer->sprite, "roast_golden");
    // Roasts stay out of the egg count, which governs how new eggs collide.
    EXPECT_EQ(PhysEggBehaviour::eggAmount, 0);
    EXPECT_EQ(gc->gameState->statistics.lifetimeRoastsSold, 1);
    EXPECT_FLOAT_EQ(r->GetValue(), gc->economy.GetRoastValue(0, 0) * gc->economy.goldenRoastValueFactor);
    FakeMissions missions;
    missions.running[Mission::CHICKEN_HUNT] = true;
    // The same call as above, again asking for gold, but the running hunt overrules it.
    PhysEggBehaviour* hunt = EggPile::SpawnRoast(type, nullptr, 0, "Default", true);
    EXPECT_TRUE(hunt->chickHuntRoast);
    EXPECT_FALSE(hunt->IsGoldenRoast());
    EXPECT_GT(EggPile::CalculateChickenHuntRoastsValue().amount, 0);
}

TEST_F(EggTest, SellingCollectsLastToFirstShowsAtMost35EffectsAndReturnsEggsToThePool) {
    std::vector<float> effectX;
    // The subscription has to stay in a variable, because the handler is removed when it goes.
    Subscription effects =
        Subscribe<ParticlesRequested>([&](const ParticlesRequested& e) { effectX.push_back(e.position.x); });
    for (int i = 0; i < 100; ++i) Lay(0, 0, false, {-3.f + i * 0.06f, 4, 0});
    // Read before the sale, which empties physEggs. The last egg is the rightmost, at -3 + 99 x
    // 0.06 = 2.94.
    const float xLast = PlayView::physEggs.back()->gameObject().position().x;
    int sales = 0;
    Subscription sold = Subscribe<EggPileSold>([&](const EggPileSold& e) { sales += e.eggCount; });
    const float before = Coins();
    const int eggsSoldBefore = gc->gameState->statistics.lifetimeEggsSold;
    PlayView::OnCollectPilePressed();
    EXPECT_EQ(sales, 100);
    EXPECT_FLOAT_EQ(Coins(), before + 100);
    EXPECT_EQ(gc->gameState->statistics.lifetimeEggsSold, eggsSoldBefore + 100);
    // Selling runs from egg 99 downwards, so the 35 effects belong to eggs 99 to 65 and their x
    // falls from 2.94 to 0.9.
    ASSERT_EQ(effectX.size(), 35u);
    EXPECT_FLOAT_EQ(effectX.front(), xLast);
    EXPECT_GT(effectX.front(), effectX.back());
    EXPECT_TRUE(PlayView::physEggs.empty());
    // The effect count is back at zero, so the next sale has its full 35 again.
    EXPECT_EQ(PhysEggBehaviour::sellEffectsShown, 0);
    // Eggs go back to the pool a moment after the sale, not within the call.
    Advance(0.6);
    EXPECT_EQ(PhysEggBehaviour::eggAmount, 0);
    EXPECT_EQ(EggPool::Instance->available(), EggPool::Instance->total());
}

TEST_F(EggTest, ThePileLimitSellsEverythingAndPaysTheEggThatTriggeredIt) {
    for (int i = 0; i < EggPile::MAX_PILE_ENTRIES; ++i) Lay(0, 0, false, {0, 3, 0});
    EXPECT_EQ(EggPile::Count(), 990);
    const float before = Coins();
    // The pile is full at 990, so this egg sets off the sale and is sold with it: 990 x 1 + 1000 =
    // 1990 coins.
    Lay(0, 1, true, {0, 3, 0});  // the 991st: a golden egg of a chicken whose eggs are worth 4
    EXPECT_EQ(EggPile::Count(), 0);
    EXPECT_FLOAT_EQ(Coins(), before + 990 + 4 * 250);
}

TEST_F(EggTest, APileSoldAtAHugeBalanceCreditsEveryCoin) {
    gc->gameState->softMoneyAmount.amount = 16777216.f;  // 2^24: a float adds single coins no more
    for (int i = 0; i < 100; ++i) Lay(0, 0);
    PlayView::OnCollectPilePressed();
    // Just above 2^24 floats are 2 apart, so 16777316 can be held exactly. Coins added one at a
    // time would each round back to 16777216, 100 short and far beyond the 4 float steps, or 8
    // coins, that this check forgives.
    EXPECT_FLOAT_EQ(Coins(), 16777216.f + 100);
}

TEST_F(EggTest, QuietRemovalPaysNothingAndCanKeepEverythingButMissionRoasts) {
    Lay(0);
    FakeMissions missions;
    missions.running[Mission::CHICKENS_GO_BOOM] = true;
    EggPile::SpawnRoast(gc->GetChickData(0), nullptr, 0, "Default", false);
    const float before = Coins();
    // With true the mission's roast goes and the plain egg stays; with false, below, the egg goes
    // too.
    PlayView::QuietlyRemoveCurrentEggPile(true);
    EXPECT_EQ(EggPile::Count(), 1);
    PlayView::QuietlyRemoveCurrentEggPile(false);
    EXPECT_EQ(EggPile::Count(), 0);
    EXPECT_EQ(Coins(), before);
}

TEST_F(EggTest, PoolWarmUpCountsFirstActivationsAndTheControllerMarksItComplete) {
    // A fresh scene: the pool filled itself and the controller's wait finished.
    EXPECT_EQ(EggPool::Instance->total(), FarmScene::kEggPoolPreload);
    // Filling the pool switches each egg on and off once. Those first activations have counters of
    // their own and must not show up in eggAmount.
    EXPECT_EQ(PhysEggBehaviour::firstEnabledCount, FarmScene::kEggPoolPreload);
    EXPECT_EQ(PhysEggBehaviour::firstDisabledCount, FarmScene::kEggPoolPreload);
    EXPECT_EQ(PhysEggBehaviour::eggAmount, 0);
}

}  // namespace cw::test

namespace cw::test {

// Uses PlayTest directly, because EggTest's SetUp would mark the warm-up as complete.
TEST_F(PlayTest, EggsBuiltBeyondThePreloadDuringTheWarmUpStartLikeAnyOther) {
    Play();
    PhysEggBehaviour::initialPoolSpawnComplete = false;  // the controller's wait is still on
    std::vector<PhysEggBehaviour*> eggs;
    // Five more than the pool holds, so the last ones are built while the flag is still false.
    // They must count as laid eggs and not as part of the warm-up.
    for (int i = 0; i < FarmScene::kEggPoolPreload + 5; ++i) eggs.push_back(Lay(0, 0));
    EXPECT_EQ(PhysEggBehaviour::eggAmount, FarmScene::kEggPoolPreload + 5);
    EXPECT_EQ(eggs.back()->gameObject().layer, EggLayers::kDoesNotCollide);
    EXPECT_EQ(eggs.back()->gameObject().tag, "PhysicalEgg");
}

}  // namespace cw::test

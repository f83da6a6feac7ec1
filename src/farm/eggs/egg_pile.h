#pragma once
// The egg pile of every room (PlayViewFlags::physEggs): laying eggs and roasts into it,
// turning a room's eggs into omelettes, hiding the eggs of rooms not on screen, its values
// and its sale.
#include <string>

#include "core/money/money_value.h"
#include "economy/omelette_level.h"
#include "engine/engine.h"

namespace cw {

class PhysEggBehaviour;
struct ChickData;
struct LaidEgg;
struct RoastRequest;

class EggPile {
public:
    // More entries than this sell the whole pile at once.
    static constexpr int MAX_PILE_ENTRIES = 990;

    // An egg from the pool at the position, spinning, in its room, appended to the pile.
    static PhysEggBehaviour* SpawnPhysEgg(const Template* physEggPrefab, Vec3 position, int eggRoomIndex);
    // What a laying nest asks for: the egg with its type and golden roll, and then, past
    // the pile limit, the sale of the whole pile (the new egg included, at its own value).
    static PhysEggBehaviour* LayEgg(const LaidEgg& egg);
    static PhysEggBehaviour* SpawnRoast(const ChickData* chickData, GameObject* nest, int roastRoomIndex,
                                        const std::string& sortingLayer, bool guaranteedGoldenRoast);
    static PhysEggBehaviour* SpawnRoast(const RoastRequest& r);

    static void EggsToOmelettes(int omelettesRoomIndex, OmeletteLevelType omeletteLevel);
    static bool IsThereAnOmeletteTransformableEggInTheKitchen(int kitchenIndex);
    static bool IsThereAnyOmeletteTransformableEggsInAnyRoom();
    static void MakePhysEggsInvisible(bool makeInvisible, bool makeAllEggsInvisible);

    // ---- values (soft coins)
    // The sum of each entry's rounded value (not rounded as a whole).
    static MoneyValue CalculateCurrentEggPileValue();
    static MoneyValue GetNonChangingEggPileValue(bool countRoasts);
    static MoneyValue CalculateChickensGoBoomRoastsValue();
    static MoneyValue CalculateChickenHuntRoastsValue();
    static int Count();

    // Collects every entry, last to first, and credits the sum once; the coins credited.
    static float SellAll();
    // Removes entries without paying for them (only mission roasts when asked).
    static void QuietlyRemoveCurrentEggPile(bool onlyRemoveChickenHuntAndChickenGoBoomRoasts);

    // The world point under a nest (a world object's position or an interface object's
    // screen centre).
    static Vec3 WorldPointOf(GameObject* obj);
};

}  // namespace cw

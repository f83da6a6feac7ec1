#pragma once
// What the economy formulas read from the running game. The game controller implements
// it (it owns the state, the content and the live screens); tests implement it over a
// plain state. A null context means "no controller": every formula then answers its
// neutral value.
#include <memory>
#include <string>

#include "core/game/game_services.h"

namespace cw {

class RewardItem;
struct ChickData;
struct ItemSlot;
struct Room;

class EconomyContext {
public:
    virtual ~EconomyContext() = default;

    // ---- the saved state (all of these read GameState and its statistics)
    virtual bool HasState() const = 0;
    virtual float SoftMoneyEarnedSinceLastPrestige() const = 0;
    virtual float LifetimeSoftMoneyEarned() const = 0;
    virtual float LifetimePrestigeMoneyEarned() const = 0;
    virtual float PrestigeBalance() const = 0;
    virtual int PrestigeResetsUsed() const = 0;
    virtual bool ReachedRoomBrowser() const = 0;
    virtual bool IsAdBoostEnabled() const = 0;
    virtual int UnlockedRoomCount() const = 0;
    virtual const Room* GetRoom(int roomIndex) const = 0;

    // ---- content
    virtual const ChickData* GetChickData(int chickenIndex) const = 0;

    // ---- the controller's upgrade boosts
    virtual float CalculatedProfitBoost() const = 0;

    // ---- the farm floor
    // The nest's own golden-egg chance (its star and upgrade levels).
    virtual float NestGoldenEggChance(const ItemSlot& slot) const = 0;
    // The chicken type in a nest, or null for an empty nest.
    virtual const ChickData* ChickenInSlot(const ItemSlot& slot) const = 0;
    virtual bool HasPlayView() const = 0;
    // Sells the egg pile at once (the end of a timed boost).
    virtual void CollectEggPileNow() = 0;
    // Value of the pile a mission produced, and its removal without effects.
    virtual float MissionPileValue(MissionPile pile) const = 0;
    virtual void RemoveMissionPile(MissionPile pile) = 0;
    // Sprite name of the running mission's icon.
    virtual std::string CurrentMissionIcon() const = 0;
    // n uses of a random ability, or null while abilities are unavailable.
    virtual std::shared_ptr<RewardItem> RandomAbilityReward(int howMany) = 0;
};

}  // namespace cw

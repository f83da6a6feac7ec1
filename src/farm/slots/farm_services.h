#pragma once
// What the nests ask of the parts of the play scene beside them, as services on the
// engine: the play view that shows them (NestHost) and the mutations of the laboratories
// (MutationCatalogue). Without a provider the nests use the neutral answer noted at each
// helper. Notifications and effects go out as events (core/game/game_events.h).
#include <memory>
#include <string>
#include <vector>

#include "core/game/game_services.h"
#include "engine/math.h"

namespace cw {

class GameObject;
struct ChickData;
struct Template;

// What a laying nest asks the play view to drop into its room.
struct LaidEgg {
    const Template* prefab = nullptr;  // the nest's egg template
    Vec3 position;                     // where the egg appears
    int roomIndex = 0;
    int chickIndex = 0;   // the chicken type that laid it
    bool golden = false;  // the golden roll came up
    GameObject* nest = nullptr;
};

// What an exploding chicken leaves behind.
struct RoastRequest {
    const ChickData* chickData = nullptr;
    GameObject* nest = nullptr;
    int roomIndex = 0;
    std::string sortingLayer = "Default";
    bool guaranteedGolden = false;
};

// The play view as the nests see it.
class NestHost {
public:
    virtual ~NestHost() = default;
    virtual bool IsRoomUnlocked(int roomIndex) const = 0;
    virtual bool PlayViewHidden() const = 0;
    virtual bool UpgradesViewVisible() const = 0;
    // A finger tap on a chicken: taps-per-minute sample and the lifetime tap count.
    virtual void RegisterItemTap() = 0;
    virtual void SpawnPhysEgg(const LaidEgg& egg) = 0;
    virtual void SpawnRoast(const RoastRequest& roast) = 0;
    // Nest pictures by star level.
    virtual std::vector<std::string> NestSprites() const = 0;
    // Particles of a nest that passes a star (none: null).
    virtual const Template* NestLevelUpParticlePrefab() const = 0;
    virtual void SetNextEmptySlotTooltip() = 0;
    // Every nest of the room on screen refreshes its display.
    virtual void UpdateCurrentRoomItemSlotsUI() = 0;
};

// What a mutation reaching a nest needs to know about it.
enum class MutationEffect { HATCH_SPEED, SLEEPY, TAP_EFFECTIVENESS, RELAXED, ROAST, OTHER };
struct MutationInfo {
    MutationEffect type = MutationEffect::OTHER;
    float effectFactor = 1;
    std::string title;
    bool addEffectFactorToTitleText = false;
    float goldenRoastChance = 0;
};

// The laboratories' mutations (the mutation manager).
class MutationCatalogue {
public:
    virtual ~MutationCatalogue() = default;
    // A mutation's effect (unknown id: false).
    virtual bool GetMutationData(int mutationId, MutationInfo& out) const = 0;
    virtual float GetMutationStress(int mutationId) const = 0;
};

namespace FarmServices {
inline NestHost* Host() {
    return FindGameService<NestHost>();
}
inline bool PlayViewHidden() {
    const NestHost* h = Host();
    return h && h->PlayViewHidden();
}
inline bool UpgradesViewVisible() {
    const NestHost* h = Host();
    return h && h->UpgradesViewVisible();
}
// The play view is on top of the view stack (without a play view: no).
inline bool PlayViewOnTop() {
    const FarmFloor* f = FindGameService<FarmFloor>();
    return f && f->PlayViewOnTop();
}
// A mutation's effect; false without a mutation manager or for an unknown id.
inline bool GetMutationData(int mutationId, MutationInfo& out) {
    const MutationCatalogue* m = FindGameService<MutationCatalogue>();
    return m && m->GetMutationData(mutationId, out);
}
}  // namespace FarmServices

// A designer template of the farm by name: the egg and roast figures and the chicken
// figure; unknown names: none.
const Template* FindFarmTemplate(const std::string& name);

}  // namespace cw

#pragma once
// Questions one subsystem asks another, as service interfaces on the engine
// (Engine::ProvideService / FindService). The subsystem that owns the answer provides the
// interface while it exists; the helpers below give the neutral answer when nobody does,
// so a subsystem that is not in the scene costs one look-up and nothing else.
#include <memory>
#include <string>

#include "engine/engine.h"

namespace cw {

class RewardItem;
struct ItemSlot;

template <class I>
I* FindGameService() {
    return Engine::HasCurrent() ? Engine::Current().FindService<I>() : nullptr;
}

// ---------------------------------------------------------------- what is on top

// The tutorial's quest lines (the quest manager).
enum class Tutorial {
    ANY,      // any tutorial step is running
    START,    // the first tutorial
    NEW_EGG,  // buying a second chicken
    UPGRADE_NEST,
    HYPERACTIVE,
    CHICKEN_PURCHASE,  // the new-egg or the start tutorial: chickens are free meanwhile
};
class Tutorials {
public:
    virtual ~Tutorials() = default;
    virtual bool Running(Tutorial which) const = 0;
    virtual bool StepOverlayOpen() const = 0;
    // Starts a quest line when its moment has come; true when it started.
    virtual void StartFirstTutorial() = 0;
    virtual bool StartNewEggTutorial() = 0;
    virtual bool StartSleepingChickensTutorial() = 0;
    // The next step of the running quest line; true when one starts now.
    virtual bool CheckForNextStep() = 0;
    virtual void CheckGoldenEggTutorialStatus(bool eggJustLaid) = 0;
    virtual void CheckSpecialEggDelayedQuestStatus() = 0;
    virtual void CheckKitchenTutorials() = 0;
};

// The three timed missions and their overlays.
enum class Mission { ANY, CHICKEN_HUNT, CHICKENS_GO_BOOM, HYPERACTIVE };
class Missions {
public:
    virtual ~Missions() = default;
    virtual bool OverlayOpen() const = 0;
    virtual bool Running(Mission which) const = 0;
    virtual bool StartDialogOpen() const = 0;
    virtual std::string CurrentIcon() const = 0;
};

// What covers the play view besides the view stack, asked in one place. Without a
// tutorial or missions in the scene nothing covers it.
namespace OnTop {
inline bool TutorialRunning(Tutorial which = Tutorial::ANY) {
    const Tutorials* t = FindGameService<Tutorials>();
    return t && t->Running(which);
}
inline bool TutorialStepOverlayOpen() {
    const Tutorials* t = FindGameService<Tutorials>();
    return t && t->StepOverlayOpen();
}
inline bool MissionOverlayOpen() {
    const Missions* m = FindGameService<Missions>();
    return m && m->OverlayOpen();
}
inline bool MissionRunning(Mission which = Mission::ANY) {
    const Missions* m = FindGameService<Missions>();
    return m && m->Running(which);
}
}  // namespace OnTop

// Asks the tutorial's quest manager, when there is one.
template <class F>
void IfTutorials(F&& f) {
    if (Tutorials* t = FindGameService<Tutorials>()) f(*t);
}

// ---------------------------------------------------------------- the farm floor

// The three mission piles a finished mission pays for.
enum class MissionPile { ChickensGoBoom, ChickenHunt, Hyperactive };

// What the session asks of the play view and its egg pile. Provided by the play view.
class FarmFloor {
public:
    virtual ~FarmFloor() = default;
    virtual bool PlayViewOnTop() const = 0;
    virtual float EggPileValue() const = 0;
    virtual void RemoveEggPileQuietly() = 0;
    // Sells the egg pile at once (the end of a timed profit boost).
    virtual void CollectEggPileNow() = 0;
    virtual float MissionPileValue(MissionPile pile) const = 0;
    virtual void RemoveMissionPile(MissionPile pile) = 0;
    virtual void EndAllChickenTaps() = 0;
    virtual void RefreshRoomPurchaseButtons() = 0;
    // Builds a fresh nest object for the slot at this index of the room on screen.
    virtual void CreateItemSlot(ItemSlot& slot, int slotIndex) = 0;
    virtual void SetUpgradesViewVisible(bool visible) = 0;
};

// The task manager's count of the chickens in a room (without it: the room's occupied nests).
class Tasks {
public:
    virtual ~Tasks() = default;
    virtual int RoomChickenCount(int roomIndex) const = 0;
};

// The room browser (the rooms subsystem).
class RoomBrowser {
public:
    virtual ~RoomBrowser() = default;
    virtual void Refresh() = 0;
};

// ---------------------------------------------------------------- adverts, abilities, device

// The rewarded adverts. A dialog that offers one asks for it and hears back by its own
// callbacks; without adverts the request fails at once.
class AdvertListener {
public:
    virtual ~AdvertListener() = default;
    virtual void OnAdFinished() = 0;
    virtual void OnWatchAdFailed() = 0;
};
class Adverts {
public:
    virtual ~Adverts() = default;
    virtual void RequestVideoAd(const std::string& placementId, AdvertListener& listener) = 0;
    // Seconds of advert profit boost left (0 when none runs).
    virtual double AdBoostSecondsLeft() const = 0;
};
inline void RequestVideoAd(const std::string& placementId, AdvertListener& listener) {
    if (Adverts* a = FindGameService<Adverts>())
        a->RequestVideoAd(placementId, listener);
    else
        listener.OnWatchAdFailed();
}

class Abilities {
public:
    virtual ~Abilities() = default;
    virtual std::shared_ptr<RewardItem> RandomAbilityReward(int howMany) = 0;
};

// The device's internet reachability (without the service: reachable).
class Connectivity {
public:
    virtual ~Connectivity() = default;
    virtual bool InternetReachable() const = 0;
};

}  // namespace cw

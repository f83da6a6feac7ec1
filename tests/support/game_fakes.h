#pragma once
// Stand-ins for the services the game's subsystems ask each other (core/game/game_services.h),
// each provided on the current engine while it lives.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/game/game_services.h"
#include "support/wiring.h"

namespace cw::test {

// The farm floor as the controller sees it, without a play view.
struct FakeFarmFloor : Provided<FarmFloor> {
    bool onTop = false;
    float pile = 0;
    int removed = 0, tapsEnded = 0, buttonRefreshes = 0;
    std::vector<int> created;
    bool PlayViewOnTop() const override { return onTop; }
    float EggPileValue() const override { return pile; }
    void RemoveEggPileQuietly() override { ++removed, pile = 0; }
    void CollectEggPileNow() override {}
    float MissionPileValue(MissionPile) const override { return 0; }
    void RemoveMissionPile(MissionPile) override {}
    void EndAllChickenTaps() override { ++tapsEnded; }
    void RefreshRoomPurchaseButtons() override { ++buttonRefreshes; }
    void CreateItemSlot(ItemSlot&, int slotIndex) override { created.push_back(slotIndex); }
    void SetUpgradesViewVisible(bool) override {}
};

// The tutorial's quest manager: which quest lines run, and what was started.
struct FakeTutorials : Provided<Tutorials> {
    std::map<Tutorial, bool> running;
    bool overlay = false, nextStep = false;
    int firstStarted = 0, newEggStarted = 0, sleepingStarted = 0, nextStepAsked = 0;
    bool Running(Tutorial t) const override {
        auto it = running.find(t);
        return it != running.end() && it->second;
    }
    bool StepOverlayOpen() const override { return overlay; }
    void StartFirstTutorial() override { ++firstStarted; }
    bool StartNewEggTutorial() override { return ++newEggStarted, true; }
    bool StartSleepingChickensTutorial() override { return ++sleepingStarted, true; }
    bool CheckForNextStep() override { return ++nextStepAsked, nextStep; }
    void CheckGoldenEggTutorialStatus(bool) override {}
    void CheckSpecialEggDelayedQuestStatus() override {}
    void CheckKitchenTutorials() override {}
};

// The rewarded adverts: records the requests; the test answers through the listener.
struct FakeAdverts : Provided<Adverts> {
    std::vector<std::string> requested;
    AdvertListener* listener = nullptr;
    double boostLeft = 0;  // no boost running
    void RequestVideoAd(const std::string& placementId, AdvertListener& l) override {
        requested.push_back(placementId);
        listener = &l;
    }
    double AdBoostSecondsLeft() const override { return boostLeft; }
};

struct FakeMissions : Provided<Missions> {
    bool overlay = false, startDialogOpen = false;
    std::map<Mission, bool> running;
    bool OverlayOpen() const override { return overlay; }
    bool Running(Mission m) const override {
        auto it = running.find(m);
        return it != running.end() && it->second;
    }
    bool StartDialogOpen() const override { return startDialogOpen; }
    std::string CurrentIcon() const override { return "mission_icon"; }
};

}  // namespace cw::test

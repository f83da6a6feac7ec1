#pragma once
// Autoplayer: plays the farm through the game's own input path. Every few frames it sends
// synthetic pointer events (the event system's ExecuteEvents) to the nests and buttons on
// screen: it collects rewards and offline earnings, buys chickens when it can, taps them
// (easing off before they roast), sells the pile, and now and then opens the upgrades view
// to raise the cheapest nest it can afford. It only reads the game's state to choose.
//
//   Autoplayer::Install();            // before the play scene loads
//   engine.RunFor(600);
//   puts(Autoplayer::FiguresJson().c_str());
#include <string>

#include "engine/engine.h"

namespace cw {

class ItemSlotBehaviour;

class Autoplayer : public Component {
public:
    int framesBetweenActions = 6;
    float sellEverySeconds = 4;
    float upgradeEverySeconds = 20;
    float maxTapStress = 0.6f;

    static inline Autoplayer* Instance = nullptr;

    // Adds the autoplayer to every play scene from now on.
    static void Install();
    // The figures of the play so far as one line of JSON: coins earned, eggs sold, roasts,
    // taps, chickens owned, nest levels (by room, for nests holding a chicken), play time.
    static std::string FiguresJson();
    // Sends the app to the background, moves the saved play and pause times `seconds`
    // into the past, and brings it back: the return pays offline earnings as after a real
    // absence of that length.
    static void SimulateAway(Engine& engine, double seconds);

    int actions() const { return actions_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Act();
    bool Click(GameObject* obj);
    bool HandleDialogs();
    bool TapChickens();
    bool BuyChicken();
    bool Upgrade();

    int frame_ = 0, actions_ = 0;
    float lastSell_ = 0, lastUpgrade_ = 0, upgradeOpenedAt_ = -1;
    int tapCursor_ = 0;
    // Figures at the start.
    double coinsAtStart_ = 0;
    int eggsAtStart_ = 0, roastsAtStart_ = 0, tapsAtStart_ = 0;
    double startTime_ = 0;
    bool baseline_ = false;
    friend struct AutoplayFigures;
};

}  // namespace cw

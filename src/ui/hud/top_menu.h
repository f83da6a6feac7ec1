#pragma once
// TopMenu: the bar at the top of the farm with the coin and gem counters. The counters
// follow the balances (counting to each new value); at scene start the coin counter
// counts up from 0 while the gem counter stands at its value.
#include "engine/events.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace cw {

class CountingMoneyValueLabel;

class TopMenu : public Component {
public:
    static inline TopMenu* instance = nullptr;
    // While set, the counters do not follow the balances.
    static inline bool moneyLabelUpdatePaused = false;

    Handle<CountingMoneyValueLabel> softMoneyLabel, hardMoneyLabel;
    Handle<GameObject> getSoftBtn;
    Handle<GameObject> bar;  // what Show / Hide move

    void Show();
    void Hide();
    bool shown() const { return shown_; }

    // The bar under a canvas: counters, icons and the get-coins button.
    static TopMenu* Create(GameObject* canvas);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool shown_ = true;
    Subscription menusShown_;  // the play view shows and hides the menus (MenusShown)
};

}  // namespace cw

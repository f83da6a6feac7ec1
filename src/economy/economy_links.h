#pragma once
// How the economy's screens reach the rest of the game. The game controller sets the
// economy and the upgrade list when it starts and clears them when it goes; the play
// view, the menus and the effects fill their hooks. Unset hooks do nothing and read as
// false.
#include <functional>
#include <vector>

namespace cw {

class GameEconomy;
class GameObject;
class MoneyValue;
struct UpgradeItem;

struct EconomyLinks {
    static inline GameEconomy* economy = nullptr;
    // The controller's saved upgrade list, in order (empty without a state), its balance
    // check and its purchase of one level (OnPurchasedUpgradeItem).
    static inline std::function<std::vector<UpgradeItem*>()> availableUpgrades;
    static inline std::function<bool(const MoneyValue& price)> canAfford;
    static inline std::function<void(UpgradeItem& item)> purchaseUpgrade;

    // The play view.
    static inline std::function<bool()> hasPlayView;
    static inline std::function<bool()> playViewOnTop;
    static inline std::function<void(bool visible)> setUpgradesViewVisible;
    // The bottom menu's upgrades button.
    static inline std::function<void(bool pressed)> setUpgradesButtonPressed;
    // Effects.
    static inline std::function<void(bool on)> setTouchTrails;
    static inline std::function<void(bool active)> setProfitBoostActive;
    static inline std::function<void(GameObject* target)> bounce;
    static inline std::function<void(GameObject* at, float completionPercent)> playUpgradeEffect;

    static bool Ask(const std::function<bool()>& f) { return f && f(); }
    static void Reset() {
        economy = nullptr;
        availableUpgrades = nullptr;
        canAfford = nullptr;
        purchaseUpgrade = nullptr;
        hasPlayView = nullptr;
        playViewOnTop = nullptr;
        setUpgradesViewVisible = nullptr;
        setUpgradesButtonPressed = nullptr;
        setTouchTrails = nullptr;
        setProfitBoostActive = nullptr;
        bounce = nullptr;
        playUpgradeEffect = nullptr;
    }
};

}  // namespace cw

#include "session/game_install.h"

#include "economy/economy_links.h"
#include "effects/game_audio.h"
#include "economy/upgrade_boosts.h"
#include "economy/upgrades_dialog.h"
#include "farm/nest/farm_floor_setup.h"
#include "farm/play_view/farm_scene.h"
#include "session/game_controller.h"

namespace cw {

namespace {

// The upgrades dialog reaches the controller of the running session through these links.
void LinkUpgradesToTheController() {
    EconomyLinks::availableUpgrades = [] {
        std::vector<UpgradeItem*> list;
        if (GameController* gc = GameController::Instance)
            for (auto& u : gc->GetAvailableUpgrades()) list.push_back(u.get());
        return list;
    };
    EconomyLinks::canAfford = [](const MoneyValue& price) {
        GameController* gc = GameController::Instance;
        return gc && gc->CanAfford(price);
    };
    EconomyLinks::purchaseUpgrade = [](UpgradeItem& item) {
        GameController* gc = GameController::Instance;
        if (!gc) return;
        UpgradePurchaseSteps steps;
        steps.removeMoney = [gc](const MoneyValue& price) { gc->RemoveMoney(price); };
        steps.recalculateBoosts = [gc] { gc->RecalculateBoosts(); };
        PurchaseUpgradeLevel(item, steps);
    };
}

}  // namespace

void InstallGame() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallFarmFloor();
    RegisterUpgradesDialog();
    LinkUpgradesToTheController();
    FarmScene::Install();
    GameAudio::Install();
}

}  // namespace cw

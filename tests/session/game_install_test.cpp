#include "core/content/upgrade_data.h"
#include "core/state/progress_records.h"
#include "economy/economy_links.h"
#include "session/game_install.h"
#include "session_fixture.h"

namespace cw::test {

class GameInstallTest : public SessionTest {};

TEST_F(GameInstallTest, UpgradesDialogSeesAndBuysTheSessionsUpgrades) {
    InstallGame();
    GameController* gc = StartPlay();
    ASSERT_NE(gc, nullptr);
    auto list = EconomyLinks::availableUpgrades();
    ASSERT_EQ(list.size(), gc->GetAvailableUpgrades().size());
    ASSERT_FALSE(list.empty());
    UpgradeItem& first = *list.front();
    const MoneyValue price = first.GetCurrentPrice();
    EXPECT_FALSE(EconomyLinks::canAfford(price));  // a new farm has no gems
    gc->AddMoney(MoneyValue(price.currency(), price.amount + 3));
    ASSERT_TRUE(EconomyLinks::canAfford(price));
    const float profitBefore = gc->CalculatedProfitBoost();
    EconomyLinks::purchaseUpgrade(first);
    EXPECT_EQ(first.currentLevel, 1);
    EXPECT_FLOAT_EQ(price.currency() == Currency::HARD ? gc->GetHardMoneyAmount().amount : gc->GetSoftMoneyAmount().amount, 3);
    if (first.type && first.type->boostType == BoostType::PROFIT) EXPECT_GT(gc->CalculatedProfitBoost(), profitBefore);
}

}  // namespace cw::test

#include "app/game_install.h"

#include "core/content/upgrade_data.h"
#include "core/state/progress_records.h"
#include "economy/game_session.h"
#include "session_fixture.h"
#include "ui/upgrades/upgrades_dialog.h"

namespace cw::test {

class GameInstallTest : public SessionTest {};

// The upgrades dialog lives below the session: it finds the running session on the engine
// and buys through it.
TEST_F(GameInstallTest, UpgradesDialogSeesAndBuysTheSessionsUpgrades) {
    InstallGame();
    GameController* gc = StartPlay();
    ASSERT_NE(gc, nullptr);
    GameSession* session = GameSession::Current();
    ASSERT_EQ(session, static_cast<GameSession*>(gc));
    auto& list = session->GetAvailableUpgrades();
    ASSERT_FALSE(list.empty());
    std::shared_ptr<UpgradeItem> kept = list.front();  // outlives the session below
    UpgradeItem& first = *kept;
    const MoneyValue price = first.GetCurrentPrice();

    auto* row = CreateObject("Row")->AddComponent<UpgradeListItemBehaviour>();
    row->SetItem(&first);
    row->OnPurchasePressed();  // a new farm has no gems
    EXPECT_EQ(first.currentLevel, 0);
    gc->AddMoney(MoneyValue(price.currency(), price.amount + 3));
    const float profitBefore = gc->CalculatedProfitBoost();
    row->OnPurchasePressed();
    EXPECT_EQ(first.currentLevel, 1);
    EXPECT_FLOAT_EQ(price.currency() == Currency::HARD ? gc->GetHardMoneyAmount().amount
                                                       : gc->GetSoftMoneyAmount().amount,
                    3);
    if (first.type && first.type->boostType == BoostType::PROFIT)
        EXPECT_GT(gc->CalculatedProfitBoost(), profitBefore);

    // Without a session the dialog buys nothing.
    Destroy(gc->gameObjectPtr());
    EXPECT_EQ(GameSession::Current(), nullptr);
    row->OnPurchasePressed();
    EXPECT_EQ(first.currentLevel, 1);
}

}  // namespace cw::test

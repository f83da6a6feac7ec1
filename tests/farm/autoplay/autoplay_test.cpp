/*
 * Lets the autoplayer play the game in simulated time, then checks its own JSON figures and the
 * game's statistics. Both tests install it before Play() opens the game and drive it with Advance.
 */
#include "farm/autoplay/autoplayer.h"
#include "farm/offline/offline_earnings_dialog.h"
#include "farm/play_view/play_fixture.h"

namespace cw::test {

class AutoplayTest : public PlayTest {};

TEST_F(AutoplayTest, PlaysTheLoopThroughTheScreen) {
    Autoplayer::Install();
    GameController* gc = Play();
    ASSERT_NE(Autoplayer::Instance, nullptr);
    Advance(240);
    const Json figures = Json::parse(Autoplayer::FiguresJson());
    EXPECT_GE(figures["chickensOwned"].get<int>(), 2);
    EXPECT_GT(figures["eggsSold"].get<int>(), 20);
    EXPECT_GT(figures["taps"].get<int>(), 100);
    EXPECT_GT(figures["coinsEarned"].get<double>(), 20);
    EXPECT_NEAR(figures["playSeconds"].get<double>(), 240, 2);
    ASSERT_EQ(figures["nestLevels"].size(), 7u);
    // The first entry holds one level for each chicken owned.
    EXPECT_EQ(static_cast<int>(figures["nestLevels"][0].size()), figures["chickensOwned"].get<int>());
    EXPECT_GT(gc->gameState->statistics.lifetimeTaps, 100);
}

TEST_F(AutoplayTest, AnAbsenceIsPaidAndCollectedOnScreen) {
    Autoplayer::Install();
    GameController* gc = Play();
    Advance(60);
    const double earnedBefore = gc->gameState->statistics.lifetimeSoftMoneyEarned;
    Autoplayer::SimulateAway(engine, 3 * 3600);
    // The autoplayer may already have collected the reward by now, so either an open dialog or a
    // higher total will do.
    EXPECT_TRUE(OfflineEarningsDialog::IsOpen() ||
                gc->gameState->statistics.lifetimeSoftMoneyEarned > earnedBefore);
    // Leaves the autoplayer eight seconds to collect and close the dialogs.
    Advance(8);
    EXPECT_FALSE(OfflineEarningsDialog::IsOpen());
    EXPECT_FALSE(CollectRewardDialog::IsOpen());
    EXPECT_GT(gc->gameState->statistics.lifetimeSoftMoneyEarned, earnedBefore + 25);
}

}  // namespace cw::test

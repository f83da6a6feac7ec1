#include "farm/play_view/play_fixture.h"

namespace cw::test {

TEST_F(PlayTest, BuildsSevenGridsOfNineNestsAndShowsTheCurrentRoom) {
    GameController* gc = Play();
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(View()->slotGrids.size(), 7u);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(View()->GetSlotGrid(r)->GetItemSlotBehaviours().size(), 9u) << r;
    EXPECT_EQ(View()->grid.get(), View()->GetSlotGrid(0));
    EXPECT_EQ(View()->CurrentRoom(), gc->GetRoom(0));
    EXPECT_TRUE(PlayView::IsOnTop());
}

}  // namespace cw::test

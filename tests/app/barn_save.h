#pragma once
// A saved barn of nine white chickens (an egg worth 1 coin every 5 s, awake 5 minutes after
// a tap), all tapped as the player closed the game: the farm the window tests start from.
#include <memory>

#include "platform/date_time.h"
#include "session/session_fixture.h"

namespace cw::test {

inline void SaveBarnOfNineTappedChickens(const SessionOptions& options) {
    Engine engine;
    RegisterGameScenes(engine, options);
    engine.LoadScene("Play");
    engine.Frame(1.0 / 60);
    GameController* gc = GameController::Instance;
    ASSERT_NE(gc, nullptr);
    for (auto& slot : gc->GetRoom(0)->itemSlots) {
        slot->SetItem(std::make_shared<ChickItem>(gc->GetChickData(0)));
        slot->item()->state.eggState = false;
        slot->item()->state.SetLastTapTime(platform::DateTime::Now());
    }
    engine.Quit();
}

}  // namespace cw::test

#pragma once
// Moving a loaded save back in time: `--away SECONDS` starts the game as if its save had
// been written that long ago, with the clock left true.
namespace cw {

class GameState;

// Every date the state stores (play and pause times, taps, boosts, refills, gifts, daily
// quests) moves `seconds` into the past. Durations, game-time countdowns and dates that
// were never set stay as they are.
void AgeSavedDates(GameState& state, double seconds);

}  // namespace cw

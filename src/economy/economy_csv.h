#pragma once
// The economy's tables for designers, as CSV with the header "table,a,b,value":
//   room_soft, room_hard         a = room 0-6
//   nest_upgrade                 a = room 0-6, b = nest upgrade level
//   egg_price                    a = room 0-6, b = chicken index
//   prestige_gain                a = lifetime coins earned (no earlier prestige)
//   prize_multiplier             a = coins earned since the last prestige
// Values are the rounded numbers the game uses. Returns 0 (the process exit code).
#include <ostream>

namespace cw {

class ItemDatabase;

int PrintEconomyCsv(std::ostream& out, const ItemDatabase& db);

}  // namespace cw

#pragma once
// The content database that saved chickens and upgrades re-bind their types from (the
// game controller's database, set when it starts; none in tools and tests without one).
namespace cw {

class ItemDatabase;

struct ContentBinding {
    static inline const ItemDatabase* database = nullptr;
};

}  // namespace cw

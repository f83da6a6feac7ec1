#pragma once
// Base of the managers that read self-numbering content (daily quests, mutations,
// missions): takes the game state and the content database from the game controller
// when it starts, and checks that it has them before every operation.
#include <functional>
#include <string>

#include "engine/object.h"

namespace cw {

class GameState;
class ItemDatabase;

class AbstractDataManager : public Component {
public:
    // The game controller's state and database, or false when there is no controller.
    // Installed by the controller.
    static inline std::function<bool(GameState*& state, ItemDatabase*& database)> controllerLink;

    void Start() override { Init(); }
    // Takes the state and the database; initialised when both exist.
    void Init();
    // True when initialised; otherwise one more Init and, still failing, a warning naming
    // the operation.
    bool IsInitialized(const std::string& methodName);

    // A database of its own, used when there is no controller (tests, tools).
    void SetOwnDatabase(ItemDatabase* database) { itemDatabase_ = database; }

protected:
    bool initialized_ = false;
    GameState* gameState_ = nullptr;
    ItemDatabase* itemDatabase_ = nullptr;
};

}  // namespace cw

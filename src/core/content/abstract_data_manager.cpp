/*
 * A manager is ready only when it holds both a game state and a content database, which Init takes
 * through controllerLink. IsInitialized runs Init again on demand, so a manager started before its
 * controller can still become ready later.
 */
#include "core/content/abstract_data_manager.h"

#include "engine/log.h"

namespace cw {

void AbstractDataManager::Init() {
    GameState* state = nullptr;
    ItemDatabase* database = nullptr;
    // Without a link, or when it returns false, both pointers keep their values, so a database set
    // through SetOwnDatabase survives.
    if (controllerLink && controllerLink(state, database)) {
        gameState_ = state;
        itemDatabase_ = database;
    }
    if (!itemDatabase_) Log::Error("ERROR AbstractDataManager.Init: given itemDatabase null.");
    if (!gameState_) Log::Error("ERROR AbstractDataManager.Init: given gameState null.");
    initialized_ = itemDatabase_ != nullptr && gameState_ != nullptr;
}

bool AbstractDataManager::IsInitialized(const std::string& methodName) {
    if (initialized_) return true;
    Init();
    if (initialized_) return true;
    Log::Warning("WARNING AbstractDataManager.IsInitialized " + methodName + ": not initialized!");
    return false;
}

}  // namespace cw

#include "core/content/abstract_data_manager.h"

#include "engine/log.h"

namespace cw {

void AbstractDataManager::Init() {
    GameState* state = nullptr;
    ItemDatabase* database = nullptr;
    if (controllerLink && controllerLink(state, database)) {
        _gameState = state;
        _itemDatabase = database;
    }
    if (!_itemDatabase) Log::Error("ERROR AbstractDataManager.Init: given itemDatabase null.");
    if (!_gameState) Log::Error("ERROR AbstractDataManager.Init: given gameState null.");
    _initialized = _itemDatabase != nullptr && _gameState != nullptr;
}

bool AbstractDataManager::IsInitialized(const std::string& methodName) {
    if (_initialized) return true;
    Init();
    if (_initialized) return true;
    Log::Warning("WARNING AbstractDataManager.IsInitialized " + methodName + ": not initialized!");
    return false;
}

}  // namespace cw

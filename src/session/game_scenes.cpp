/*
 * Registers the "Play" scene and builds it on demand. Each build takes the content from a
 * per-process cache, installs its currencies, runs the builders other subsystems added, and then
 * creates the controller and hands it the content and options. If the content cannot be loaded,
 * the build stops before any of that and asks the engine to quit.
 */
#include "session/game_scenes.h"

#include <map>
#include <memory>
#include <utility>

#include "core/content/item_database.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "session/game_controller.h"

namespace cw {

namespace {

// The content is read once per process and file: the state carried across a prestige
// reload keeps pointing into the same records.
std::shared_ptr<const ItemDatabase> LoadContent(const std::string& file, std::vector<std::string>& errors) {
    // Only successful loads are stored, so a file that failed is read again on the next build.
    static std::map<std::string, std::shared_ptr<const ItemDatabase>> loaded;
    if (auto it = loaded.find(file); it != loaded.end()) return it->second;
    std::optional<ItemDatabase> db =
        file.empty() ? ItemDatabase::LoadDefault(errors) : ItemDatabase::LoadFromFile(file, errors);
    if (!db) {
        // Added only when the loader gave no reason itself, so a failed load leaves at least one
        // error to log.
        if (errors.empty())
            errors.push_back(
                Str("The content ", file.empty() ? "built into the game" : file, " could not be loaded."));
        return nullptr;
    }
    auto shared = std::make_shared<const ItemDatabase>(std::move(*db));
    loaded[file] = shared;
    return shared;
}

void BuildPlayScene(const SessionOptions& options) {
    std::vector<std::string> errors;
    auto content = LoadContent(options.contentFile, errors);
    if (!content) {
        GameController::startupFailed = true;
        GameController::startupErrors = errors;
        for (const auto& e : errors) Log::Error(e);
        Log::Error("The game cannot start without its content.");
        Engine::Current().RequestQuit();
        return;
    }
    // Must stay ahead of the loop below, which copies the currency data into the controller.
    content->InstallCurrencies();

    RunPlaySceneBuilders();

    GameObject* go = CreateObject("GameController");
    auto* controller = go->AddComponent<GameController>();
    controller->gameVersion = options.gameVersion;
    controller->developerSettings.OFFLINEMODE = options.offline;
    controller->itemDatabase = content;
    for (Currency c : {Currency::SOFT, Currency::HARD, Currency::PRESTIGE}) {
        const CurrencyData& data = Currencies::Get(c);
        if (c == Currency::SOFT)
            controller->SOFT_CURRENCY = data;
        else if (c == Currency::HARD)
            controller->HARD_CURRENCY = data;
        else
            controller->PRESTIGE_CURRENCY = data;
    }
}

}  // namespace

void RegisterGameScenes(Engine& engine, const SessionOptions& options) {
    // These are class-wide, so a failure left by an earlier registration is cleared here.
    GameController::startupFailed = false;
    GameController::startupErrors.clear();
    // The options are captured by value because the builder runs later, when the caller's object
    // may be gone.
    engine.RegisterScene("Play", [options] { BuildPlayScene(options); });
}

}  // namespace cw

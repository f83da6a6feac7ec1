#pragma once
// The game's notifications between subsystems: plain structs published on the engine's
// event bus (engine/events.h). The subsystem where a thing happens publishes it; tasks,
// analytics, effects, audio and the other screens subscribe to what they care about.
// Nobody listening costs nothing.
#include <string>

#include "core/money/currency.h"
#include "engine/math.h"

namespace cw {

class GameObject;
class GameState;
class ItemDatabase;
struct Template;

// ---------------------------------------------------------------- session

// A game was set up: a new one (also after a prestige reset) or a loaded one. Abilities
// and tasks set themselves up for it.
struct GameSetUp {
    GameState* state = nullptr;
    const ItemDatabase* content = nullptr;
    bool newGame = false;
};
// Daily quests set themselves up for a loaded (true) or a new (false) game.
struct DailyQuestsSetUp {
    bool loadedGame = false;
};
// The controller woke with its rooms in place (the egg counters size themselves); the
// spin wheel counts the spins refilled while the game was closed.
struct SessionLoaded {
    int roomCount = 0;
};
// The controller's Start begins: the play view comes on screen (and closes its upgrades view).
struct SessionStarting {};
// The controller's Start has run: the daily gift's cooldown and the in-game notifications.
struct SessionStarted {};
// Back in the game: at the start (wasGamePaused false) or from the background. Offline
// earnings are paid for the time away.
struct ReturnedToGame {
    bool wasGamePaused = false;
};
// Chickens that ran out of energy while the game was away fall asleep.
struct SleepingChickensCheckDue {
    bool wasGamePaused = false;
};
// Time to check for the notification gift (after a start, or after more than 10 s away).
struct NotificationGiftCheckDue {};
// A timed save was written (the daily gift's time is refreshed).
struct TimedSaveDone {};
struct GamePaused {};
struct GameResumed {};

// ---------------------------------------------------------------- money and the farm

// Coins or gems were added to a balance (task GOLD progress counts coins).
struct CoinsGained {
    int amount = 0;  // rounded
};
// A currency gain for analytics, with where it came from.
struct CurrencyGained {
    Currency currency = Currency::SOFT;
    float amount = 0;
    std::string source;
};
struct AbilitiesGained {
    int howMany = 0;
    std::string source;
};
// The player sold the egg pile: how many eggs (task EGG_SALES) ...
struct EggPileSold {
    int eggCount = 0;
};
// ... and what it brought (analytics).
struct EggPileCashedIn {
    int coins = 0;
};
struct ChickensRoasted {
    int count = 0;
};
struct SpecialMissionsFinished {
    int count = 0;
};
// A chicken was bought for a nest (task BUY_CHICKEN and analytics).
struct ChickenBought {
    int count = 1;
    int chickDataIndex = 0;
    int slotIndex = 0;
    float price = 0;
    std::string typeTitle;
};
// A chicken hatched from its egg (task CHICKEN).
struct ChickenHatched {
    bool tutorial = false;
};
struct ChickenFellAsleep {
    std::string chickTitle;
    std::string slotIndex;
};
struct ChickenDied {
    std::string chickTitle;
    std::string slotIndex;
};
// A chicken of the chickens-go-boom mission went off.
struct MissionChickenExploded {};
struct SlotUpgraded {
    int slotIndex = 0;
    float price = 0;
};
struct SlotMilestoneReached {
    int slotIndex = 0;
    int starLevel = 0;
};
// A room came on screen (room specials, the room browser, kitchen tutorials).
struct RoomOpened {
    int roomIndex = 0;
};
// A room's special machine checks whether it belongs on screen.
struct RoomSpecialCheckDue {
    int roomIndex = 0;
};
// The kitchens' specials check whether they are blocked (the pile changed).
struct KitchenSpecialCheckDue {};
// The room purchase rules: refresh the buy buttons; buy the room on screen.
struct RoomBuyButtonsRefreshDue {};
struct RoomPurchaseRequested {
    bool withGems = false;
};
// A nest of a laboratory changed: its special may be blocked now.
struct LaboratoryNestChanged {};
// The sleeping marks of a room's nests need redrawing.
struct SleepingChickensChanged {
    int roomIndex = 0;
};

// ---------------------------------------------------------------- interface

// A button of a view or dialog was pressed (analytics).
struct UiButtonClicked {
    std::string name;
};
// The upgrades view opened (true) or closed: the bottom menu's button and the touch trails follow.
struct UpgradesViewShown {
    bool shown = false;
};
// The profit boost mark went on or off.
struct ProfitBoostShown {
    bool active = false;
};
// The room on screen asks for the room specials' buttons, the menus and the background.
struct SpecialButtonsShown {
    bool show = false;
};
struct MenusShown {
    bool show = false;
};
struct RoomBackgroundShown {
    int roomIndex = 0;
};
struct UpgradesToggleEnabled {
    bool enabled = false;
};

// ---------------------------------------------------------------- sounds and effects

// A named sound event of the content; `interfaceSound` plays it on the interface channel.
struct SoundRequested {
    std::string soundEvent;
    bool interfaceSound = false;
};
// A clip by name with its volume and pitch (interface sounds of the shop).
struct ClipRequested {
    std::string clip;
    float volume = 1;
    float pitch = 1;
};
// A clip played `times` times with the given spacing, its randomisation, volume and pitch variance.
struct ClipLoopRequested {
    std::string clip;
    int times = 1;
    float interval = 0;
    float intervalRandom = 0;
    float volume = 1;
    float pitchVariance = 0;
};
struct ChickenExplosionSoundRequested {
    bool quiet = false;
};
// Background music of a dialog; an empty track goes back to the farm's music.
struct TemporaryMusicRequested {
    std::string track;
};
struct GameSoundsDamped {
    bool damped = false;
};
struct BounceRequested {
    GameObject* target = nullptr;
};
struct ParticlesRequested {
    const Template* prefab = nullptr;
    Vec3 position;
};
// A ready particle object fired at a position (the lay feathers).
struct PooledParticlesRequested {
    GameObject* particles = nullptr;
    Vec3 position;
};
struct ScreenFlashRequested {};
// A floating text that grows from small to large over an object.
struct FloatingTextRequested {
    const Template* prefab = nullptr;
    GameObject* over = nullptr;
    std::string text;
};
// The on-screen collect effect of a currency at a position.
struct CurrencyParticleRequested {
    std::string particleTemplate;
    Vec3 position;
};
// The upgrade bought effect at a button (completion 0..1).
struct UpgradeEffectRequested {
    GameObject* at = nullptr;
    float completionPercent = 0;
};

}  // namespace cw

#pragma once
// The save file: the game state as compact UTF-8 JSON, enciphered with AES-256-CBC, in the
// data folder under the name the controller gives (default "cluckwerk"). The file holds
// the cipher text and nothing else. See save_file.h for the backup and the set-aside files.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class GameState;

class GameStateSerializer {
public:
    // Stamps the state with `gameVersion` (the running game's version) and saves it. False
    // when nothing could be saved; the previous save then stays as it was, and the reason
    // goes to SaveStatus (save_status.h), which logs it once and tells the player.
    static bool SerializeGameState(GameState* state, const std::string& fileName,
                                   const std::string& gameVersion);
    // The saved state (from the backup when the save is unreadable or cannot continue a
    // farm); null when there is no usable save, which means a new game. Keys the file lacks
    // keep their defaults, and numbers out of range are brought into it (state_check.h).
    // After a load that found files but could use none, the next save sets them aside
    // rather than replacing them.
    static std::unique_ptr<GameState> DeserializeGameState(const std::string& fileName);
    // Removes the save and its backup (the developer reset); files set aside stay.
    static void DeleteSerializedState(const std::string& fileName);

    // The full path of a save name in the data folder ("undefined" for an empty name).
    static std::string FilePath(const std::string& fileName);

    // Enciphers a JSON document and writes it as the save. False (and logged) when it
    // could not be enciphered or written; the save on disk is then unchanged.
    static bool SerializeJson(std::string_view json, const std::string& fileName);
    // The JSON text of the save (or of its backup when the save is unreadable); none when
    // there is no readable file.
    static std::optional<std::string> DeserializeJson(const std::string& fileName);

private:
    static const std::string_view JSON_ENCRYPTION_KEY;

    static std::string ResolveName(const std::string& fileName, const char* operation);
    static std::optional<std::vector<uint8_t>> Encrypt(std::string_view jsonString);
    static std::optional<std::string> Decrypt(std::span<const uint8_t> encryptedContent);
    // Decrypt, then accept only a JSON object.
    static std::optional<std::string> ReadableDocument(std::span<const uint8_t> encryptedContent);
    // Decrypt, then accept only a state that can continue a farm (see state_check.h).
    static std::optional<std::string> UsableState(std::span<const uint8_t> encryptedContent);
    using Decoder = std::optional<std::string> (*)(std::span<const uint8_t>);
    static bool WriteJson(std::string_view json, const std::string& path, Decoder decode);
    static std::optional<std::string> ReadJson(const std::string& path, Decoder decode);
};

}  // namespace cw

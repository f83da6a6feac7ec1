/*
 * Moves the game state between memory and the enciphered save file. Saving goes from GameState to
 * JSON text, to cipher text, to SaveFile::Replace; loading comes back through SaveFile::Load. Both
 * directions pass a decoder that decides whether a file found on disk counts as good: UsableState
 * for whole game states, ReadableDocument for raw JSON. Failures after the conversion to JSON are
 * reported to SaveStatus, while a failed load ends as an empty result.
 */
#include "core/save/game_state_serializer.h"

#include <nlohmann/json.hpp>

#include "core/save/rijndael.h"
#include "core/save/save_file.h"
#include "core/save/save_status.h"
#include "core/state/game_state.h"
#include "core/state/state_check.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/save_key.h"

namespace cw {

// A view, not a copy: the bytes behind SaveKey() have to stay in place for as long as saves are
// read or written.
const std::string_view GameStateSerializer::JSON_ENCRYPTION_KEY(
    reinterpret_cast<const char*>(platform::SaveKey().data()), platform::SaveKey().size());

// An empty name is logged under the calling operation and replaced, so the work goes on with a
// file called undefined. FilePath makes the same choice without logging.
std::string GameStateSerializer::ResolveName(const std::string& fileName, const char* operation) {
    if (!fileName.empty()) return fileName;
    Log::Error(Str(operation, "() No filename specified!"));
    return "undefined";
}

std::string GameStateSerializer::FilePath(const std::string& fileName) {
    return platform::DataPath(fileName.empty() ? std::string("undefined") : fileName);
}

std::optional<std::vector<uint8_t>> GameStateSerializer::Encrypt(std::string_view jsonString) {
    return Rijndael().Encrypt(jsonString, JSON_ENCRYPTION_KEY);
}

std::optional<std::string> GameStateSerializer::Decrypt(std::span<const uint8_t> encryptedContent) {
    return Rijndael().Decrypt(encryptedContent, JSON_ENCRYPTION_KEY);
}

std::optional<std::string> GameStateSerializer::ReadableDocument(std::span<const uint8_t> encryptedContent) {
    auto text = Decrypt(encryptedContent);
    if (!text) return std::nullopt;
    size_t first = text->find_first_not_of(" \t\r\n");
    // accept alone would pass any JSON value, such as [1] or 5, so the first character that is not
    // blank must also open an object. The npos test comes first because text of blanks only has no
    // such character to look at.
    if (first == std::string::npos || (*text)[first] != '{' || !nlohmann::json::accept(*text)) {
        Log::Error("The save file deciphers but does not hold a JSON document");
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> GameStateSerializer::UsableState(std::span<const uint8_t> encryptedContent) {
    auto text = Decrypt(encryptedContent);
    if (!text) return std::nullopt;
    try {
        Json doc = Json::parse(*text);
        if (auto why = StateCheck::WhyUnusable(doc)) {
            Log::Error(Str("The save file cannot continue a farm: ", *why));
            return std::nullopt;
        }
        // A full trial load, since valid JSON can still hold a field of the wrong type, which
        // makes get_to throw. The probe is dropped and only the text is returned, so
        // DeserializeGameState parses it again to fill its own state.
        GameState probe;
        json_detail::QuietRanges quiet;  // the load that follows tells of them
        doc.get_to(probe);
    } catch (const std::exception& e) {
        Log::Error(Str("The save file deciphers but does not hold a game state: ", e.what()));
        return std::nullopt;
    }
    return text;
}

// Enciphering comes before the disk is touched, so a failure there cannot cost the old save.
// decode is not used on the new text: Replace applies it to files already in place, to tell which
// may become the backup and which are set aside.
bool GameStateSerializer::WriteJson(std::string_view json, const std::string& path, Decoder decode) {
    auto cipher = Encrypt(json);
    if (!cipher || cipher->empty()) {
        Log::Error(Str("Could not encipher the game state; ", path, " was left as it was"));
        SaveStatus::ReportFailed(path, "the game state could not be enciphered");
        return false;
    }
    std::string reason, detail;
    if (!SaveFile::Replace(path, *cipher, decode, &reason, &detail)) {
        SaveStatus::ReportFailed(path, reason, detail);
        return false;
    }
    SaveStatus::ReportSaved(path);
    Log::Info(Str("saved GameState at: ", path, " (", cipher->size(), " bytes)"));
    Log::Dev(std::string(json));
    return true;
}

std::optional<std::string> GameStateSerializer::ReadJson(const std::string& path, Decoder decode) {
    // Exists also counts a lone backup, so a missing main file still goes on to Load. The path
    // logged after loading may therefore be the backup's.
    if (!SaveFile::Exists(path)) {
        Log::Info(Str("no save file found at ", path));
        return std::nullopt;
    }
    auto loaded = SaveFile::Load(path, decode);
    if (!loaded) {
        Log::Error(Str("No readable save at ", path, "; a new game starts"));
        return std::nullopt;
    }
    Log::Info(Str("loading GameState at: ", loaded->path, " (", loaded->size, " bytes)"));
    Log::Dev(loaded->text);
    return std::move(loaded->text);
}

bool GameStateSerializer::SerializeJson(std::string_view json, const std::string& fileName) {
    return WriteJson(json, platform::DataPath(ResolveName(fileName, "SerializeGameState")),
                     &ReadableDocument);
}

std::optional<std::string> GameStateSerializer::DeserializeJson(const std::string& fileName) {
    return ReadJson(platform::DataPath(ResolveName(fileName, "DeserializeGameState")), &ReadableDocument);
}

bool GameStateSerializer::SerializeGameState(GameState* state, const std::string& fileName,
                                             const std::string& gameVersion) {
    std::string path = platform::DataPath(ResolveName(fileName, "SerializeGameState"));
    if (!state) {
        Log::Error("ERROR GameStateSerializer given GameState is null");
        return false;
    }
    // Written into the caller's object, where it stays even if the save then fails.
    state->gameVersion = gameVersion;
    std::string json;
    try {
        // A text that is not valid UTF-8 is saved with replacement characters rather than
        // making every save fail.
        json = Json(*state).dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::Error(Str("Could not turn the game state into JSON: ", e.what()));
        return false;
    }
    return WriteJson(json, path, &UsableState);
}

std::unique_ptr<GameState> GameStateSerializer::DeserializeGameState(const std::string& fileName) {
    auto text = ReadJson(platform::DataPath(ResolveName(fileName, "DeserializeGameState")), &UsableState);
    if (!text) return nullptr;
    try {
        auto state = std::make_unique<GameState>();
        Json::parse(*text).get_to(*state);
        // Clamping changes the loaded object alone; the file keeps its old numbers until the next
        // save.
        if (int n = StateCheck::ClampLoadedValues(*state))
            Log::Warning(Str(n, " value(s) of the save were out of range and were brought into it"));
        return state;
    } catch (const std::exception& e) {
        Log::Error(Str("Could not read the game state from the save: ", e.what()));
        return nullptr;
    }
}

void GameStateSerializer::DeleteSerializedState(const std::string& fileName) {
    std::string path = platform::DataPath(ResolveName(fileName, "DeleteSerializedState"));
    SaveFile::Remove(path);
}

}  // namespace cw

#pragma once
// The designer content the game looks records up in by index. Loaded from JSON (the
// embedded default or a --content file) and checked at start-up: a broken file gives
// messages naming the file, the record and the field, and no database.
//
// A content file is one JSON object with one key per section ("chickens", "upgrades",
// "currencies", "characters", "colors", "audioEvents", "musicTracks", ...). The sections
// are listed in content_sections.cpp; a new record kind adds its array here and one row
// there. Sections the game does not know are reported as warnings and skipped.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/chick_data.h"
#include "core/content/small_records.h"
#include "core/content/upgrade_data.h"
#include "core/money/currency.h"

namespace cw {

class ContentErrors;

// The farm's fixed room catalogue has seven rooms (indices 0-6).
inline constexpr int kRoomCatalogueSize = 7;

class ItemDatabase {
public:
    // The arrays the game looks up by index; a record's position is its index.
    std::vector<ChickData> chickTypes;      // one per ChickType, in that order
    std::vector<UpgradeData> upgradeTypes;  // global upgrades
    // Further record kinds (tasks, missions, abilities, mutations, daily quests, room
    // managers) are added here as their subsystems arrive.

    // Records the components look up by name.
    std::array<std::optional<CurrencyData>, 3> currencies;  // by Currency value
    std::vector<CharacterData> characters;
    std::vector<ColorData> colors;
    std::vector<AudioEventData> audioEvents;
    std::vector<MusicTrackData> musicTracks;

    // Index lookups: none outside the array.
    const ChickData* GetChickData(int index) const;
    const UpgradeData* GetUpgradeData(int index) const;
    const CharacterData* FindCharacter(const std::string& name) const;
    const ColorData* FindColor(const std::string& name) const;
    const AudioEventData* FindAudioEvent(const std::string& name) const;
    const MusicTrackData* FindMusicTrack(const std::string& name) const;

    // Makes the file's currency assets the ones money text uses.
    void InstallCurrencies() const;

    // Parses and checks a content text. On any error: none, with the problems in errors
    // (the first ContentErrors::kMaxMessages, then "... and N more problems"); nothing in
    // it throws. Warnings (unknown sections) are logged.
    static std::optional<ItemDatabase> LoadFromText(std::string_view json, const std::string& fileName,
                                                    std::vector<std::string>& errors);
    // Reads a content file (messages name the file by its path).
    static std::optional<ItemDatabase> LoadFromFile(const std::string& path,
                                                    std::vector<std::string>& errors);
    // The content built into the game ("content.json").
    static std::optional<ItemDatabase> LoadDefault(std::vector<std::string>& errors);
    static std::string_view DefaultContentText();

    // The rules the game relies on across records: index rules, 11 chicken types in type
    // order, non-decreasing room locks, values above 0. Appends messages; true when none.
    bool CheckRules(const std::string& fileName, std::vector<std::string>& errors) const;
    // The same, skipping the records that already have a message in errors.
    void CheckRules(ContentErrors& errors) const;

    // Larger content files are refused before they are parsed.
    static constexpr size_t kMaxContentBytes = 16u << 20;

private:
    static std::optional<ItemDatabase> Read(std::string_view json, ContentErrors& err);
};

}  // namespace cw

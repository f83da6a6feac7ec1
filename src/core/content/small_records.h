#pragma once
// Small designer records: tutorial speakers, named colours, music tracks, sound events,
// localised texts, and the common base of self-numbering records.
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace cw {

// The speaker of tutorial dialogs.
struct CharacterData {
    std::string name;         // how content refers to it
    std::string title;        // name shown
    std::string avatar;       // portrait sprite
    std::string dialogSound;  // sound event played with a line
};

// A named colour (mission dialogs, coloured graphics).
struct ColorData {
    std::string name;
    Color color = Color::White();
};

// A sound event: one of the clips, with pitch and volume and their random spread.
struct AudioEventData {
    std::string name;
    std::vector<std::string> clips;
    float pitch = 1;
    float volume = 1;
    float randomizePitchAmt = 0.05f;
    float randomizeVolumeAmt = 0;
    bool usePrioritySFXSource = false;
};

struct MusicTrackData {
    std::string name;
    std::string clip;
    std::string title;
    // Plays the track looped as temporary music through the installed player.
    void Play() const {
        if (player) player(*this);
    }
    // Installed by the audio code.
    static inline std::function<void(const MusicTrackData&)> player;
};

// Rooms are built by the game itself; the record kind carries nothing.
struct RoomData {};

// One text per language.
struct TextContentData {
    std::vector<std::string> content;
    // The language the game shows; 0, the only one it selects.
    static inline int languageIndex = 0;
    // The entry of the current language ("" when the record has none for it).
    std::string GetContent() const {
        if (languageIndex < 0 || languageIndex >= static_cast<int>(content.size())) return {};
        return content[static_cast<size_t>(languageIndex)];
    }
};

// Common fields of the records that number themselves in their database array
// (daily quests, mutations, room managers).
struct AbstractData {
    bool alreadyInDatabase = false;
    int databaseId = -1;  // position in its array
    std::string title;
};

}  // namespace cw

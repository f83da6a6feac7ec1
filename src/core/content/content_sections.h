#pragma once
// The sections of a content file and the function that reads each into the database.
#include <vector>

#include "platform/json_record.h"

namespace cw {

class ItemDatabase;
class ContentErrors;

struct ContentSection {
    const char* key;  // the section's key in the file
    bool required;    // a file without it is refused
    // Reads the section's value into the database, reporting problems to errors.
    void (*read)(const Json& value, ContentErrors& errors, ItemDatabase& db);
};

// Every section, in the order they are read.
const std::vector<ContentSection>& ContentSections();

// Readers of the sections (one file per record kind).
void ReadChickenSection(const Json& value, ContentErrors& errors, ItemDatabase& db);
void ReadUpgradeSection(const Json& value, ContentErrors& errors, ItemDatabase& db);
void ReadCurrencySection(const Json& value, ContentErrors& errors, ItemDatabase& db);
void ReadCharacterSection(const Json& value, ContentErrors& errors, ItemDatabase& db);
void ReadColorSection(const Json& value, ContentErrors& errors, ItemDatabase& db);
void ReadAudioEventSection(const Json& value, ContentErrors& errors, ItemDatabase& db);
void ReadMusicTrackSection(const Json& value, ContentErrors& errors, ItemDatabase& db);

}  // namespace cw

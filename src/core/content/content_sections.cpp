/*
 * Builds, on the first call and once only, the table that ItemDatabase::Read walks; row order is
 * reading order, and true marks a section the file must have.
 */
#include "core/content/content_sections.h"

namespace cw {

const std::vector<ContentSection>& ContentSections() {
    static const std::vector<ContentSection> sections = {
        {"chickens", true, &ReadChickenSection},        {"upgrades", true, &ReadUpgradeSection},
        {"currencies", false, &ReadCurrencySection},    {"characters", false, &ReadCharacterSection},
        {"colors", false, &ReadColorSection},           {"audioEvents", false, &ReadAudioEventSection},
        {"musicTracks", false, &ReadMusicTrackSection},
    };
    return sections;
}

}  // namespace cw

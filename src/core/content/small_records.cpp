/*
 * Reads the currency, character, colour, audio event and music track sections into an
 * ItemDatabase. Four of them share ReadNamedList, which handles the list, the names and the
 * unknown keys and calls a small lambda for the remaining fields; currencies are an object keyed
 * by name instead. Problems go to the shared ContentErrors while reading continues, so a faulty
 * record may still be stored, and ItemDatabase::Read drops the database afterwards.
 */
#include "core/content/small_records.h"

#include <set>

#include "core/content/content_reader.h"
#include "core/content/content_sections.h"
#include "core/content/item_database.h"

namespace cw {
namespace {

// Reads a list of named records: each must be an object with a unique, non-empty "name".
template <class T, class Fill>
void ReadNamedList(const char* section, const Json& value, ContentErrors& errors, std::vector<T>& out,
                   Fill fill) {
    if (!value.is_array()) {
        errors.Add(section, "must be a list");
        return;
    }
    std::set<std::string> names;
    for (size_t i = 0; i < value.size(); ++i) {
        T rec;
        RecordReader r(errors, std::string(section) + "[" + std::to_string(i) + "]", value[i]);
        // Nothing is stored for such an entry, so later records may sit at a lower position than
        // in the file; these kinds are looked up by name.
        if (!r.isObject()) continue;
        if (r.Read("name", rec.name, true)) {
            r.SetTitle(rec.name);
            // Emptiness is tested before the insert, so two empty names are not also reported as
            // duplicates.
            if (rec.name.empty())
                r.Fail("name", "must not be empty");
            else if (!names.insert(rec.name).second)
                r.Fail("name", "\"" + rec.name + "\" is used by an earlier record");
        }
        // Runs even when the name was bad, so the other fields are checked in the same pass. It
        // must come before RejectUnknownKeys, which reports every key not yet asked for.
        fill(r, rec);
        r.RejectUnknownKeys();
        out.push_back(std::move(rec));
    }
}

}  // namespace

void ReadCurrencySection(const Json& value, ContentErrors& errors, ItemDatabase& db) {
    if (!value.is_object()) {
        errors.Add("currencies", "must be an object with SOFT, HARD and PRESTIGE entries");
        return;
    }
    // The order must follow the Currency values, because the matching index becomes the slot in
    // db.currencies: "HARD" gives slot 1. The match is case-sensitive, so "hard" is refused.
    const char* const names[] = {"SOFT", "HARD", "PRESTIGE"};
    for (auto it = value.begin(); it != value.end(); ++it) {
        int slot = -1;
        for (int i = 0; i < 3; ++i)
            if (it.key() == names[i]) slot = i;
        if (slot < 0) {
            errors.Add("currencies", "\"" + it.key() + "\" is not one of SOFT, HARD, PRESTIGE");
            continue;
        }
        CurrencyData c;
        RecordReader r(errors, "currencies." + it.key(), it.value());
        if (!r.isObject()) continue;
        r.Read("title", c.title, true);
        if (r.Read("textSpriteAsset", c.textSpriteAsset, true) && c.textSpriteAsset.empty())
            r.Fail("textSpriteAsset", "must not be empty");
        r.Read("screenSpaceParticle", c.screenSpaceParticle);
        r.RejectUnknownKeys();
        db.currencies[static_cast<size_t>(slot)] = c;
    }
}

void ReadCharacterSection(const Json& value, ContentErrors& errors, ItemDatabase& db) {
    ReadNamedList("characters", value, errors, db.characters, [](RecordReader& r, CharacterData& c) {
        r.Read("title", c.title, true);
        r.Read("avatar", c.avatar);
        r.Read("dialogSound", c.dialogSound);
    });
}

void ReadColorSection(const Json& value, ContentErrors& errors, ItemDatabase& db) {
    ReadNamedList("colors", value, errors, db.colors,
                  [](RecordReader& r, ColorData& c) { r.Read("color", c.color, true); });
}

void ReadAudioEventSection(const Json& value, ContentErrors& errors, ItemDatabase& db) {
    ReadNamedList("audioEvents", value, errors, db.audioEvents, [](RecordReader& r, AudioEventData& a) {
        r.Read("clips", a.clips, true);
        // The bounds are doubles but the field is a float: 0.1 is stored as about 0.1000000015,
        // just above the lower bound, so it passes.
        if (r.Read("pitch", a.pitch)) r.RequireBetween("pitch", a.pitch, 0.1, 4);
        if (r.Read("volume", a.volume)) r.RequireBetween("volume", a.volume, 0, 1);
        if (r.Read("randomizePitchAmt", a.randomizePitchAmt))
            r.RequireBetween("randomizePitchAmt", a.randomizePitchAmt, 0, 1);
        if (r.Read("randomizeVolumeAmt", a.randomizeVolumeAmt))
            r.RequireBetween("randomizeVolumeAmt", a.randomizeVolumeAmt, 0, 1);
        r.Read("usePrioritySFXSource", a.usePrioritySFXSource);
    });
}

void ReadMusicTrackSection(const Json& value, ContentErrors& errors, ItemDatabase& db) {
    ReadNamedList("musicTracks", value, errors, db.musicTracks, [](RecordReader& r, MusicTrackData& m) {
        r.Read("clip", m.clip, true);
        r.Read("title", m.title);
    });
}

}  // namespace cw

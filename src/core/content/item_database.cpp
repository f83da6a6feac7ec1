/*
 * Turns content JSON into a checked ItemDatabase, or into messages and no database at all.
 * LoadFromFile and LoadDefault both hand their text to LoadFromText, which wraps the caller's
 * message list in one ContentErrors and passes it to Read. Read parses, runs the section readers
 * on a local database, then applies CheckRules; the shared error count decides whether that
 * database is returned. The lookups give pointers into the vectors, which last only while those
 * vectors are neither changed nor destroyed.
 */
#include "core/content/item_database.h"

#include <algorithm>

#include "core/content/content_reader.h"
#include "core/content/content_sections.h"
#include "engine/log.h"
#include "platform/files.h"

// Declared outside namespace cw, since inside it these would name different variables.
extern const unsigned char cw_default_content_data[];
extern const std::size_t cw_default_content_size;

namespace cw {
namespace {

// "line L, column C: the number 1e400 is too large" from the parser's
// "number overflow parsing '1e400'".
std::string NumberOverflowText(std::string_view json, const std::string& what) {
    // Takes the text between the first two quotes of the parser's message; without such a pair the
    // token stays empty and the whole message is shown instead.
    std::string token;
    auto q = what.find('\'');
    if (q != std::string::npos) {
        auto end = what.find('\'', q + 1);
        if (end != std::string::npos) token = what.substr(q + 1, end - q - 1);
    }
    if (token.empty()) return "holds a number too large to use (" + what + ")";
    std::string where;
    auto at = json.find(token);
    if (at != std::string_view::npos) {
        size_t line = 1, col = 1;
        for (size_t i = 0; i < at; ++i) {
            if (json[i] == '\n')
                ++line, col = 1;
            else
                ++col;
        }
        where = "line " + std::to_string(line) + ", column " + std::to_string(col) + ": ";
    }
    return where + "the number " + token + " is too large to use (numbers must fit a double, about 1.8e308)";
}

template <class T>
const T* ByName(const std::vector<T>& list, const std::string& name) {
    for (const auto& r : list)
        if (r.name == name) return &r;
    return nullptr;
}

// An empty title gives the bare "chickens[3]", the form CheckRules passes to Reported to ask about
// a record whatever its title.
std::string Where(const char* section, size_t i, const std::string& title) {
    std::string w = std::string(section) + "[" + std::to_string(i) + "]";
    if (!title.empty()) w += " (" + title + ")";
    return w;
}

}  // namespace

const ChickData* ItemDatabase::GetChickData(int index) const {
    // A negative index must be refused before the cast to size_t, which would turn -1 into a huge
    // position.
    if (index < 0 || index >= static_cast<int>(chickTypes.size())) return nullptr;
    return &chickTypes[static_cast<size_t>(index)];
}
const UpgradeData* ItemDatabase::GetUpgradeData(int index) const {
    if (index < 0 || index >= static_cast<int>(upgradeTypes.size())) return nullptr;
    return &upgradeTypes[static_cast<size_t>(index)];
}
const CharacterData* ItemDatabase::FindCharacter(const std::string& n) const {
    return ByName(characters, n);
}
const ColorData* ItemDatabase::FindColor(const std::string& n) const {
    return ByName(colors, n);
}
const AudioEventData* ItemDatabase::FindAudioEvent(const std::string& n) const {
    return ByName(audioEvents, n);
}
const MusicTrackData* ItemDatabase::FindMusicTrack(const std::string& n) const {
    return ByName(musicTracks, n);
}

// The array position is the Currency value. An empty slot is skipped, so a currency the file left
// out is not set here.
void ItemDatabase::InstallCurrencies() const {
    for (size_t i = 0; i < currencies.size(); ++i)
        if (currencies[i]) Currencies::Set(static_cast<Currency>(i), *currencies[i]);
}

bool ItemDatabase::CheckRules(const std::string& fileName, std::vector<std::string>& out) const {
    // A fresh ContentErrors makes the result depend on this run alone, even when out already holds
    // messages.
    ContentErrors errors(fileName, out);
    CheckRules(errors);
    errors.Finish();
    return errors.count() == 0;
}

void ItemDatabase::CheckRules(ContentErrors& errors) const {
    if (chickTypes.size() != static_cast<size_t>(kChickTypeCount))
        errors.Add("chickens", "must list " + std::to_string(kChickTypeCount) +
                                   " chicken types, one per chicken type from WHITE to DIAMOND (found " +
                                   std::to_string(chickTypes.size()) + ")");
    // Highest room lock among the records checked so far; skipped records do not raise it. Locks
    // 0, 2, 1 report the third as "1 after 2", and the maximum stays 2, so another 1 after it is
    // reported too.
    int highestLock = 0;
    for (size_t i = 0; i < chickTypes.size(); ++i) {
        const ChickData& c = chickTypes[i];
        std::string where = Where("chickens", i, c.title);
        // A record that could not be read whole has its message already.
        if (errors.Reported(Where("chickens", i, ""))) continue;
        if (c.databaseIndex != static_cast<int>(i))
            errors.Add(where, "databaseIndex must be " + std::to_string(i) +
                                  ", its position in the list (is " + std::to_string(c.databaseIndex) + ")");
        // Records past kChickTypeCount have no ChickType to match, so they are left to the count
        // message above.
        if (static_cast<int>(c.chickType) != static_cast<int>(i) && i < static_cast<size_t>(kChickTypeCount))
            errors.Add(where, std::string("chickType must be ") + ChickTypeName(static_cast<ChickType>(i)) +
                                  " at this position (is " + ChickTypeName(c.chickType) + ")");
        // Written as !(x > 0) because NaN fails every comparison: x <= 0 would let it through.
        if (!(c.eggValue.amount > 0))
            errors.Add(where, "eggValue must be above 0 (is " + NumberText(c.eggValue.amount) + ")");
        if (!(c.basePrice.amount > 0))
            errors.Add(where, "basePrice must be above 0 (is " + NumberText(c.basePrice.amount) + ")");
        if (i == 0 && c.lockedUntilRoomIndexAtLeast != 0)
            errors.Add(where,
                       "lockedUntilRoomIndexAtLeast must be 0 for the first chicken type, so the first room "
                       "has one to buy");
        if (c.lockedUntilRoomIndexAtLeast < highestLock)
            errors.Add(where, "lockedUntilRoomIndexAtLeast must not be below an earlier chicken type's (" +
                                  std::to_string(c.lockedUntilRoomIndexAtLeast) + " after " +
                                  std::to_string(highestLock) + ")");
        highestLock = std::max(highestLock, c.lockedUntilRoomIndexAtLeast);
    }
    if (upgradeTypes.empty()) errors.Add("upgrades", "must list at least one upgrade type");
    for (size_t i = 0; i < upgradeTypes.size(); ++i) {
        const UpgradeData& u = upgradeTypes[i];
        if (errors.Reported(Where("upgrades", i, ""))) continue;
        // ReadUpgradeSection presets dataIndex to the position, so in a loaded file only a
        // differing number written there is reported.
        if (u.dataIndex != static_cast<int>(i))
            errors.Add(Where("upgrades", i, u.title), "dataIndex must be " + std::to_string(i) +
                                                          ", its position in the list (is " +
                                                          std::to_string(u.dataIndex) + ")");
    }
}

std::optional<ItemDatabase> ItemDatabase::LoadFromText(std::string_view json, const std::string& fileName,
                                                       std::vector<std::string>& errors) {
    ContentErrors err(fileName, errors);
    try {
        auto db = Read(json, err);
        // Must follow Read, which can add messages up to its end; the closing line counts the ones
        // left out.
        err.Finish();
        return db;
    } catch (const std::exception& e) {
        // Nothing in reading should throw; if something does, it is still this file's fault.
        err.AddFile(std::string("cannot be read: ") + e.what());
        err.Finish();
        return std::nullopt;
    }
}

std::optional<ItemDatabase> ItemDatabase::Read(std::string_view json, ContentErrors& err) {
    // Tested before parsing, so an oversized text costs no parse. The limit is 16 * 1,048,576 =
    // 16,777,216 bytes, and a text of exactly that size passes.
    if (json.size() > kMaxContentBytes) {
        err.AddFile("is " + std::to_string(json.size()) + " bytes; a content file may hold at most " +
                    std::to_string(kMaxContentBytes) + " bytes");
        return std::nullopt;
    }
    Json doc;
    // The two specific handlers must come before Json::exception, their base class, which would
    // otherwise catch the overflow and lose its line and column.
    try {
        doc = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        err.AddFile(std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    } catch (const Json::out_of_range& e) {
        err.AddFile(NumberOverflowText(json, e.what()));
        return std::nullopt;
    } catch (const Json::exception& e) {
        err.AddFile(std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
    if (!doc.is_object()) {
        err.AddFile("must be one JSON object with a key per section");
        return std::nullopt;
    }
    ItemDatabase db;
    const auto& sections = ContentSections();
    // Sections are read in table order, whatever their order in the file. A missing required one
    // adds a message and the loop goes on, so one load can report problems from several sections;
    // a missing optional one leaves its part of db empty.
    for (const auto& s : sections) {
        auto it = doc.find(s.key);
        if (it == doc.end()) {
            if (s.required) err.AddFile(std::string("the \"") + s.key + "\" section is missing");
            continue;
        }
        s.read(*it, err, db);
    }
    // Keys must match exactly: "Chickens" draws this warning as well as the missing-section error
    // for "chickens". The warning alone does not add to err, so it does not refuse the file.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool known = std::any_of(sections.begin(), sections.end(),
                                 [&](const ContentSection& s) { return it.key() == s.key; });
        if (!known)
            Log::Warning(err.fileName() + ": section \"" + it.key() +
                         "\" is not used by this version of the game");
    }
    // Past the message cap the file is refused anyway; rules across records would only
    // repeat the problems of records already counted.
    if (!err.full()) db.CheckRules(err);
    // One error discards the whole db, including the default records that ReadUpgradeSection adds
    // for entries that are not objects.
    if (err.count() > 0) return std::nullopt;
    return db;
}

std::optional<ItemDatabase> ItemDatabase::LoadFromFile(const std::string& path,
                                                       std::vector<std::string>& errors) {
    auto text = platform::Files::ReadText(path);
    if (!text) {
        errors.push_back(path + ": cannot be read (missing or not a readable file)");
        return std::nullopt;
    }
    return LoadFromText(*text, path, errors);
}

std::string_view ItemDatabase::DefaultContentText() {
    // The length is given explicitly, so the data needs no terminating zero. The view refers to
    // the embedded array without copying it.
    return {reinterpret_cast<const char*>(cw_default_content_data), cw_default_content_size};
}

std::optional<ItemDatabase> ItemDatabase::LoadDefault(std::vector<std::string>& errors) {
    return LoadFromText(DefaultContentText(), "content.json", errors);
}

}  // namespace cw

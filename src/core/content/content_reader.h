#pragma once
// Reading designer records from JSON with messages that name the file, the record and
// the field: "content.json: chickens[3] (Brown): eggValue must be above 0".
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/content/hsv_color.h"
#include "core/money/money_value.h"
#include "platform/json_record.h"

namespace cw {

class ContentErrors {
public:
    // At most this many messages are kept; the rest are counted ("... and N more").
    static constexpr size_t kMaxMessages = 200;

    ContentErrors(std::string fileName, std::vector<std::string>& out)
        : file_(std::move(fileName)), out_(out) {}
    // Adds "<file>: ... and N more problems" when messages were left out. Call once, last.
    void Finish();
    // Whether so many problems came up that the rest are only counted.
    bool full() const { return count_ >= kMaxMessages; }
    // "<file>: <where>: <message>"
    void Add(const std::string& where, const std::string& message);
    // "<file>: <message>"
    void AddFile(const std::string& message);
    size_t count() const { return count_; }
    const std::string& fileName() const { return file_; }
    // Whether a message was already given for this record (its "where" text, or one
    // nested inside it).
    bool Reported(const std::string& where) const;

private:
    std::string file_;
    std::set<std::string> wheres_;
    std::vector<std::string>& out_;
    size_t count_ = 0;
};

// One record (a JSON object) being read. Every Read names the key; a missing key leaves
// the field as it is unless the key is required; a value of the wrong kind is an error.
class RecordReader {
public:
    RecordReader(ContentErrors& errors, std::string where, const Json& object);

    bool isObject() const { return object_.is_object(); }
    const std::string& where() const { return where_; }
    // Adds the record's title to its name in messages: "chickens[3] (Brown)".
    void SetTitle(const std::string& title);
    bool Has(const char* key) const;
    // Errors reported for this record so far.
    int errorCount() const { return errorCount_; }

    bool Read(const char* key, std::string& out, bool required = false);
    bool Read(const char* key, float& out, bool required = false);
    bool Read(const char* key, int& out, bool required = false);
    bool Read(const char* key, bool& out, bool required = false);
    // A number (coins) or {"amount": n, "currency": 0|1|2 or "SOFT"|"HARD"|"PRESTIGE"}.
    bool Read(const char* key, MoneyValue& out, bool required = false);
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with parts 0..1.
    bool Read(const char* key, Color& out, bool required = false);
    // {"HUE": deg, "saturation": 0..1024, "value": 0..1, "alpha": 0..1, "backupColor": colour}
    bool Read(const char* key, HSVColor& out, bool required = false);
    bool Read(const char* key, std::vector<std::string>& out, bool required = false);
    // An enumeration by its name (any case) or its integer value.
    bool ReadEnumValue(const char* key, int& out, std::span<const char* const> names, bool required);
    template <class E>
    bool ReadEnum(const char* key, E& out, std::span<const char* const> names, bool required = false) {
        int v = static_cast<int>(out);
        if (!ReadEnumValue(key, v, names, required)) return false;
        out = static_cast<E>(v);
        return true;
    }

    // "<field> <message>" against this record.
    void Fail(const std::string& field, const std::string& message);
    // Range checks that report "<field> must be ...".
    void RequireAbove(const char* field, double value, double limit);
    void RequireAtLeast(const char* field, double value, double limit);
    void RequireBetween(const char* field, double value, double lo, double hi);
    // Reports every key of the record that no Read asked for (usually a typo).
    void RejectUnknownKeys();

private:
    const Json* Find(const char* key, bool required);
    void WrongKind(const char* key, const char* expected);

    ContentErrors& errors_;
    std::string where_;
    const Json& object_;
    std::set<std::string> asked_;
    int errorCount_ = 0;
};

// The shortest text of a number, for messages.
std::string NumberText(double v);
// A JSON number as a float: false when it is not finite as a float (1e39, 1e400) or is
// subnormal (1e-40), which no tuning value may be.
bool FloatOf(const Json& v, float& out);

}  // namespace cw

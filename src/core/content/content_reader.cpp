/*
 * Reads typed fields out of JSON records and gathers readable error messages instead of stopping
 * at the first problem. Each Read overload fetches its value through Find, which notes the key as
 * asked for, then checks the kind and writes the target only on success, so a default set
 * beforehand survives a missing or bad field. Nested records get a RecordReader of their own that
 * shares the same ContentErrors, and their error count is added to the outer one.
 * RejectUnknownKeys compares the record with the noted keys and so belongs after the last Read.
 */
#include "core/content/content_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/money/string_format_utility.h"

namespace cw {
namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes above 127 can be where char is signed.
std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Positions are cast straight to Currency, so the order must match that enum.
const char* const kCurrencyNames[] = {"SOFT", "HARD", "PRESTIGE"};

}  // namespace

bool FloatOf(const Json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.is_number_unsigned()  ? static_cast<double>(v.get<uint64_t>())
               : v.is_number_integer() ? static_cast<double>(v.get<int64_t>())
                                       : v.get<double>();
    // The range is tested before the cast, because converting a double beyond the float range is
    // undefined. 1e39 fails here.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    float f = static_cast<float>(d);
    // Subnormal floats (below about 1e-38) lose precision and slow arithmetic down.
    if (f != 0 && std::fabs(f) < std::numeric_limits<float>::min()) return false;
    out = f;
    return true;
}

std::string NumberText(double v) {
    // The formatter takes a float, so NaN, infinity and larger values go to %g instead: 1e39
    // becomes "1e+39".
    if (std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))
        return StringFormatUtility::GeneralNumber(static_cast<float>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

void ContentErrors::Add(const std::string& where, const std::string& message) {
    // The count goes on past the limit so that Finish can say how many messages were dropped. A
    // dropped message leaves no entry in wheres_ either, so Reported knows only the places of
    // listed ones.
    if (count_++ >= kMaxMessages) return;
    out_.push_back(file_ + ": " + where + ": " + message);
    wheres_.insert(where);
}
void ContentErrors::Finish() {
    if (count_ > kMaxMessages)
        out_.push_back(file_ + ": ... and " + std::to_string(count_ - kMaxMessages) + " more problems");
}
bool ContentErrors::Reported(const std::string& where) const {
    // The set is sorted, so all places that begin with the wanted text follow each other from
    // lower_bound on, and the loop can end at the first that does not.
    for (auto it = wheres_.lower_bound(where);
         it != wheres_.end() && it->compare(0, where.size(), where) == 0; ++it) {
        // "chickens[1]" covers "chickens[1] (Green)" and "chickens[1] (Green): hsvColor",
        // not "chickens[10]".
        if (it->size() == where.size() || (*it)[where.size()] == ' ' || (*it)[where.size()] == ':')
            return true;
    }
    return false;
}
void ContentErrors::AddFile(const std::string& message) {
    // Shares the limit with Add but records no place, so Reported never matches a message about
    // the whole file.
    if (count_++ >= kMaxMessages) return;
    out_.push_back(file_ + ": " + message);
}

RecordReader::RecordReader(ContentErrors& errors, std::string where, const Json& object)
    : errors_(errors), where_(std::move(where)), object_(object) {
    if (!object_.is_object()) {
        errors_.Add(where_, "must be an object");
        ++errorCount_;
    }
}

void RecordReader::SetTitle(const std::string& title) {
    if (!title.empty()) where_ += " (" + title + ")";
}

bool RecordReader::Has(const char* key) const {
    return object_.is_object() && object_.contains(key);
}

void RecordReader::Fail(const std::string& field, const std::string& message) {
    errors_.Add(where_, field + " " + message);
    // Counted here even when ContentErrors drops the message, so errorCount() still shows that the
    // record is bad.
    ++errorCount_;
}

void RecordReader::RequireAbove(const char* field, double value, double limit) {
    // Written as a negation so that NaN, which fails every comparison, is reported. The two checks
    // below do the same.
    if (!(value > limit))
        Fail(field, "must be above " + NumberText(limit) + " (is " + NumberText(value) + ")");
}
void RecordReader::RequireAtLeast(const char* field, double value, double limit) {
    if (!(value >= limit))
        Fail(field, "must be at least " + NumberText(limit) + " (is " + NumberText(value) + ")");
}
void RecordReader::RequireBetween(const char* field, double value, double lo, double hi) {
    if (!(value >= lo && value <= hi))
        Fail(field, "must be between " + NumberText(lo) + " and " + NumberText(hi) + " (is " +
                        NumberText(value) + ")");
}

const Json* RecordReader::Find(const char* key, bool required) {
    // Noted before the lookup, so a key with a value of the wrong kind is not reported again as
    // unknown.
    asked_.insert(key);
    // The constructor has reported this already; returning here keeps required fields from adding
    // a "is missing" message each.
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    // An explicit null counts as absent: an optional field keeps its default, a required one
    // fails.
    if (it == object_.end() || it->is_null()) {
        if (required) Fail(key, "is missing");
        return nullptr;
    }
    return &*it;
}

void RecordReader::WrongKind(const char* key, const char* expected) {
    Fail(key, std::string("must be ") + expected);
}

bool RecordReader::Read(const char* key, std::string& out, bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    if (!v->is_string()) return WrongKind(key, "a text"), false;
    out = v->get<std::string>();
    return true;
}

bool RecordReader::Read(const char* key, float& out, bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    if (!v->is_number()) return WrongKind(key, "a number"), false;
    float f;
    if (!FloatOf(*v, f))
        return WrongKind(key, "a number that fits a float (about 1e-38 to 3e38, or 0)"), false;
    out = f;
    return true;
}

bool RecordReader::Read(const char* key, int& out, bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    // A float without a fraction is accepted, so 3.0 reads as 3 while 3.5 is refused.
    bool whole =
        v->is_number_integer() || (v->is_number_float() && std::trunc(v->get<double>()) == v->get<double>());
    if (!whole) return WrongKind(key, "a whole number"), false;
    // The range is checked as a double before narrowing, so 3000000000 is refused rather than
    // wrapped to a negative int.
    double d = v->is_number_unsigned() ? static_cast<double>(v->get<uint64_t>()) : v->get<double>();
    if (d < -2147483648.0 || d > 2147483647.0) return WrongKind(key, "a 32-bit whole number"), false;
    out = static_cast<int>(v->is_number_integer() ? v->get<int64_t>() : static_cast<int64_t>(d));
    return true;
}

bool RecordReader::Read(const char* key, bool& out, bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    if (!v->is_boolean()) return WrongKind(key, "true or false"), false;
    out = v->get<bool>();
    return true;
}

bool RecordReader::ReadEnumValue(const char* key, int& out, std::span<const char* const> names,
                                 bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + std::string(names[i]);
    if (v->is_string()) {
        // Only the input is put in upper case, so "green" matches GREEN, but a name in the table
        // with lower-case letters could never match.
        std::string want = Upper(v->get<std::string>());
        for (size_t i = 0; i < names.size(); ++i)
            if (want == names[i]) {
                out = static_cast<int>(i);
                return true;
            }
        Fail(key, "\"" + v->get<std::string>() + "\" is not one of " + list);
        return false;
    }
    if (v->is_number_integer()) {
        int64_t i = v->get<int64_t>();
        // The number is the position in the names: with four names, 0 to 3 pass and 4 fails.
        if (i >= 0 && i < static_cast<int64_t>(names.size())) {
            out = static_cast<int>(i);
            return true;
        }
        Fail(key,
             std::to_string(i) + " is not one of 0.." + std::to_string(names.size() - 1) + " (" + list + ")");
        return false;
    }
    WrongKind(key, ("one of " + list).c_str());
    return false;
}

bool RecordReader::Read(const char* key, MoneyValue& out, bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    if (v->is_number()) {
        float f;
        if (!FloatOf(*v, f))
            return WrongKind(key, "an amount that fits a float (about 1e-38 to 3e38, or 0)"), false;
        // A bare number keeps the currency the target already has, so 50 read into a SOFT default
        // means 50 SOFT.
        out = MoneyValue(out.currency(), f);
        return true;
    }
    if (!v->is_object()) return WrongKind(key, "a number or {\"amount\": n, \"currency\": ...}"), false;
    RecordReader inner(errors_, where_ + ": " + key, *v);
    // Both parts start from the target's present value, so an object without "currency" keeps the
    // one it had.
    float amount = out.amount;
    int cur = static_cast<int>(out.currency());
    bool ok = inner.Read("amount", amount, true);
    inner.ReadEnumValue("currency", cur, kCurrencyNames, false);
    inner.RejectUnknownKeys();
    // The inner reader has already written its messages, so only the count is carried over.
    // Calling Fail here would report the problem twice.
    errorCount_ += inner.errorCount();
    if (!ok || inner.errorCount() > 0) return false;
    out = MoneyValue(static_cast<Currency>(cur), amount);
    return true;
}

bool RecordReader::Read(const char* key, Color& out, bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    if (v->is_string()) {
        Color c;
        if (!Color::FromHex(v->get<std::string>().c_str(), c))
            return WrongKind(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\""), false;
        out = c;
        return true;
    }
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        // Alpha stays 1 when the list has three parts.
        float parts[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v->size(); ++i) {
            const Json& p = (*v)[i];
            float f = 0;
            if (!FloatOf(p, f) || f < 0 || f > 1)
                return WrongKind(key, "[r, g, b] or [r, g, b, a] with parts from 0 to 1"), false;
            parts[i] = f;
        }
        out = Color{parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    WrongKind(key, "a colour \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a]");
    return false;
}

bool RecordReader::Read(const char* key, HSVColor& out, bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    RecordReader inner(errors_, where_ + ": " + key, *v);
    if (!inner.isObject()) {
        // The inner constructor has added the message; this only marks the outer record as faulty.
        ++errorCount_;
        return false;
    }
    // Fields are read into a copy, so one bad part leaves the whole target colour unchanged. Parts
    // left out keep the target's values and pass through the range checks with the rest.
    HSVColor c = out;
    inner.Read("HUE", c.HUE);
    inner.Read("saturation", c.saturation);
    inner.Read("value", c.value);
    inner.Read("alpha", c.alpha);
    inner.Read("backupColor", c.backupColor);
    inner.RejectUnknownKeys();
    inner.RequireBetween("HUE", c.HUE, 0, 360);
    inner.RequireBetween("saturation", c.saturation, 0, 1024);
    inner.RequireBetween("value", c.value, 0, 1);
    inner.RequireBetween("alpha", c.alpha, 0, 1);
    errorCount_ += inner.errorCount();
    if (inner.errorCount() > 0) return false;
    out = c;
    return true;
}

bool RecordReader::Read(const char* key, std::vector<std::string>& out, bool required) {
    const Json* v = Find(key, required);
    if (!v) return false;
    // An empty list passes, since all_of is true for no elements, and then clears the target.
    if (!v->is_array() || !std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_string(); }))
        return WrongKind(key, "a list of texts"), false;
    out.clear();
    for (const auto& e : *v) out.push_back(e.get<std::string>());
    return true;
}

void RecordReader::RejectUnknownKeys() {
    if (!object_.is_object()) return;
    // Looks at this record's own keys only; a nested record is checked by its own reader.
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!asked_.count(it.key())) Fail("\"" + it.key() + "\"", "is not a field of this record");
}

}  // namespace cw

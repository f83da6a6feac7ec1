#pragma once
// JSON mapping of plain records: keys in declaration order, 64-bit integers exact,
// missing keys keep the field's default, unknown keys are ignored, and numbers that do not
// fit the field's type keep the default too.
//
//   struct ChickState { bool processing = false; float stressProgress = 0; };
//   CW_JSON_RECORD(ChickState, processing, stressProgress)
//
// The macro must be used in the record's namespace. Nested records, vectors and enums
// (as integers) work through nlohmann::ordered_json's own conversions.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/log.h"

namespace cw {
using Json = nlohmann::ordered_json;

namespace json_detail {
template <class T>
void Put(Json& j, const char* key, const T& v) {
    if constexpr (std::is_enum_v<T>)
        j[key] = static_cast<std::underlying_type_t<T>>(v);
    else
        j[key] = v;
}

// While one lives, values out of range are kept at their defaults without a warning (for
// a document read only to check it; the real read warns).
inline int quietRanges = 0;
struct QuietRanges {
    QuietRanges() { ++quietRanges; }
    ~QuietRanges() { --quietRanges; }
    QuietRanges(const QuietRanges&) = delete;
    QuietRanges& operator=(const QuietRanges&) = delete;
};

// A loaded value that does not fit its field: the field keeps its value.
inline void WarnRange(const char* key, const Json& v) {
    if (quietRanges > 0) return;
    Log::Warning(Str("The value ", v.dump(), " of \"", key, "\" is out of range; the default is kept"));
}

// A JSON number as an integer of type T, or false when it is not a whole number inside
// T's range (never a conversion with undefined behaviour).
template <class T>
bool WholeNumber(const Json& v, T& out) {
    using L = std::numeric_limits<T>;
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        // 64-bit values (binary dates with their kind bits) written unsigned by another
        // tool read as the same bits.
        if constexpr (std::is_same_v<T, int64_t>) {
            out = static_cast<int64_t>(u);
            return true;
        }
        if (u > static_cast<uint64_t>(L::max())) return false;
        out = static_cast<T>(u);
        return true;
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(L::max())) return false;
        } else {
            if (i < static_cast<int64_t>(L::min()) || i > static_cast<int64_t>(L::max())) return false;
        }
        out = static_cast<T>(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The bounds are powers of two, exact as doubles; the top one is one past the range.
        const double lo = static_cast<double>(L::min());
        const double top = std::is_unsigned_v<T> ? 2.0 * static_cast<double>(L::max() / 2 + 1)
                                                 : -static_cast<double>(L::min());
        if (!(d >= lo && d < top)) return false;
        out = static_cast<T>(d);
        return true;
    }
    return false;
}

// Reads a key if present and of a usable type; otherwise the field keeps its value.
// Numbers outside the field's type (1e300 for an int, 1e39 for a float) keep it too.
template <class T>
void Take(const Json& j, const char* key, T& v) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> u{};
            if (it->is_number()) {
                if (WholeNumber(*it, u))
                    v = static_cast<T>(u);
                else
                    WarnRange(key, *it);
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            if (it->is_boolean()) v = it->template get<bool>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (it->is_number()) {
                double d = it->template get<double>();
                if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))
                    v = static_cast<T>(d);
                else
                    WarnRange(key, *it);
            }
        } else if constexpr (std::is_integral_v<T>) {
            if (it->is_number()) {
                T w{};
                if (WholeNumber(*it, w))
                    v = w;
                else
                    WarnRange(key, *it);
            }
        } else {
            it->get_to(v);
        }
    } catch (const nlohmann::json::exception&) {
        // A mistyped value keeps the default, like a missing one.
    }
}
}  // namespace json_detail
}  // namespace cw

#define CW_JSON_PUT_(field) ::cw::json_detail::Put(j, #field, r.field);
#define CW_JSON_TAKE_(field) ::cw::json_detail::Take(j, #field, r.field);
#define CW_JSON_RECORD(Type, ...)                                             \
    inline void to_json(::cw::Json& j, const Type& r) {                       \
        j = ::cw::Json::object();                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CW_JSON_PUT_, __VA_ARGS__))  \
    }                                                                         \
    inline void from_json(const ::cw::Json& j, Type& r) {                     \
        if (!j.is_object()) return;                                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CW_JSON_TAKE_, __VA_ARGS__)) \
    }

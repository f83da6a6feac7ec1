#pragma once
// JSON mapping of plain records: keys in declaration order, 64-bit integers exact,
// missing keys keep the field's default, unknown keys are ignored.
//
//   struct ChickState { bool processing = false; float stressProgress = 0; };
//   CW_JSON_RECORD(ChickState, processing, stressProgress)
//
// The macro must be used in the record's namespace. Nested records, vectors and enums
// (as integers) work through nlohmann::ordered_json's own conversions.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace cw {
using Json = nlohmann::ordered_json;

namespace json_detail {
template <class T>
void Put(Json& j, const char* key, const T& v) {
    if constexpr (std::is_enum_v<T>) j[key] = static_cast<std::underlying_type_t<T>>(v);
    else j[key] = v;
}
// Reads a key if present and of a usable type; otherwise the field keeps its value.
template <class T>
void Take(const Json& j, const char* key, T& v) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        if constexpr (std::is_enum_v<T>) {
            v = static_cast<T>(it->template get<std::underlying_type_t<T>>());
        } else if constexpr (std::is_same_v<T, bool>) {
            if (it->is_boolean()) v = it->template get<bool>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (it->is_number()) v = it->template get<T>();
        } else if constexpr (std::is_integral_v<T>) {
            if (it->is_number_integer()) v = it->template get<T>();
            else if (it->is_number_float()) v = static_cast<T>(it->template get<double>());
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
#define CW_JSON_RECORD(Type, ...)                                                          \
    inline void to_json(::cw::Json& j, const Type& r) {                                    \
        j = ::cw::Json::object();                                                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CW_JSON_PUT_, __VA_ARGS__))              \
    }                                                                                      \
    inline void from_json(const ::cw::Json& j, Type& r) {                                  \
        if (!j.is_object()) return;                                                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CW_JSON_TAKE_, __VA_ARGS__))             \
    }

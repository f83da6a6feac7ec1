#pragma once
// JSON forms shared by the saved records:
// - std::shared_ptr<T>: the record, or null when there is none;
// - AssetRef<T>: a reference to a designer asset, written as {"instanceID": n}. Such a
//   reference means nothing after a restart; the game re-binds the asset from the index
//   stored beside it.
#include <memory>

#include "platform/json_record.h"

namespace cw {

template <class T>
void to_json(Json& j, const std::shared_ptr<T>& p) {
    if (p)
        j = *p;
    else
        j = nullptr;
}
template <class T>
void from_json(const Json& j, std::shared_ptr<T>& p) {
    if (j.is_null()) {
        p.reset();
        return;
    }
    auto made = std::make_shared<T>();
    from_json(j, *made);
    p = std::move(made);
}

template <class T>
struct AssetRef {
    const T* ptr = nullptr;  // the bound asset (not saved)
    int instanceID = 0;      // 0: none

    AssetRef() = default;
    AssetRef(const T* p, int id) : ptr(p), instanceID(p ? id : 0) {}
    const T* get() const { return ptr; }
    const T* operator->() const { return ptr; }
    explicit operator bool() const { return ptr != nullptr; }
};

template <class T>
void to_json(Json& j, const AssetRef<T>& r) {
    j = Json::object();
    j["instanceID"] = r.instanceID;
}
template <class T>
void from_json(const Json& j, AssetRef<T>& r) {
    r.ptr = nullptr;
    r.instanceID = 0;
    if (j.is_object()) json_detail::Take(j, "instanceID", r.instanceID);
}

// Instance ids the game gives its content assets while it runs (only for the saved form).
inline constexpr int kChickAssetIdBase = 1000;
inline constexpr int kUpgradeAssetIdBase = 2000;
inline constexpr int kQuestAssetIdBase = 3000;
inline constexpr int kRoomIconAssetIdBase = 4000;

}  // namespace cw

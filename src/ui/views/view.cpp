/*
 * Keeps a map from view class names to live view objects and derives short class names from
 * mangled ones. Views enter the map when they awake and leave it when they are destroyed.
 */
#include "ui/views/view.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "engine/handle.h"

namespace cw {
namespace {
std::map<std::string, Handle<View<>>>& Live() {
    static std::map<std::string, Handle<View<>>> m;
    return m;
}
}  // namespace

View<>* View<>::LiveInstance(const std::string& name) {
    auto it = Live().find(name);
    return it == Live().end() ? nullptr : it->second.get();
}

void View<>::SetLive(const std::string& name, View<>* v) {
    Live()[name] = Handle<View<>>(v);
}

void View<>::ClearLive(const std::string& name, View<>* v) {
    auto it = Live().find(name);
    // The entry may already belong to a newer view of the same name, which must stay.
    if (it != Live().end() && (it->second.raw() == v || !it->second)) Live().erase(it);
}

std::string DemangledClassName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
    std::string name = status == 0 && d ? d.get() : mangled;
    // Template arguments are cut off before the search for "::", so "cw::A<cw::B>" gives
    // "A<cw::B>" and not "B>".
    auto lt = name.find('<');
    std::string head = lt == std::string::npos ? name : name.substr(0, lt);
    auto colons = head.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace cw

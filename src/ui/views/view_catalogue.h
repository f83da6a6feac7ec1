#pragma once
// The view template registry: one entry per view class of the game, by class name.
//
// Every entry starts as an empty full-screen frame. The subsystem that owns a view
// registers its real template once at start-up (before the play scene is built):
//
//   ViewCatalogue::Register<ShopDialog>([](GameObject& root) { ...build widgets... });
//
// The builder gets the template's root object (named after the class); a T component is
// added to it when the builder does not add one itself. A view manager copies the
// catalogue when it is created.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "ui/views/view.h"

namespace cw {

struct ViewTemplate {
    enum class Kind { TopLevel, Dialog };
    std::string className;
    Kind kind = Kind::Dialog;
    Template prefab;
    // Adds the view component to a built object that lacks one (set by Register<T>).
    std::function<View<>*(GameObject&)> attach;
};

class ViewCatalogue {
public:
    // Every view class the game has, with its kind, in the registry's order.
    static const std::vector<std::pair<std::string, ViewTemplate::Kind>>& ViewClasses();

    static std::map<std::string, ViewTemplate>& Entries();
    static const ViewTemplate* Find(const std::string& className);

    template <class T>
    static void Register(std::function<void(GameObject&)> build) {
        std::string name = ViewClassNameOf<T>();
        ViewTemplate& e = Entries()[name];
        e.className = name;
        e.prefab.name = name;
        e.prefab.build = [build = std::move(build)](GameObject& root) {
            MakeFrame(root);
            if (build) build(root);
            if (!root.GetComponent<T>()) root.AddComponent<T>();
        };
        e.attach = [](GameObject& o) -> View<>* { return o.AddComponent<T>(); };
    }
    // Restores the empty frames (and the game's own built-in dialogs).
    static void Reset();
    // A full-screen interface rectangle on the object.
    static void MakeFrame(GameObject& root);
};

// The stand-in view of a class whose subsystem has not registered its template yet: an
// empty dialog frame that opens, closes and answers the back key like any dialog.
class FrameView;

}  // namespace cw

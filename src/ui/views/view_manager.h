#pragma once
// ViewManager: the stack of open views, the back key and the template registry.
//
// One per play scene, on the interface root object (named "ViewManager", with a Canvas).
// Views it opens are created from their templates as children of that object.
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "core/game/game_services.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "ui/views/view.h"
#include "ui/views/view_catalogue.h"

namespace cw {

class ViewManager : public Component {
public:
    static inline ViewManager* _instance = nullptr;
    // The registered manager; with none, the first one in the scene is registered.
    static ViewManager* Instance();

    std::vector<Handle<View<>>> viewStack;  // back = top
    bool disableBackButton = false;
    std::map<std::string, ViewTemplate> templates;

    // Opens v, or a new T from the registry when v is null.
    template <class T>
    void OpenView(T* v, bool closePrevious);
    // Opens by class name (the live instance when there is one).
    void OpenViewByName(const std::string& className, bool closePrevious);
    void CloseView();
    int CurrentViewCount() const { return static_cast<int>(viewStack.size()); }
    // The top entry when it is a live object, else null.
    View<>* Top() const;
    bool IsTopLive() const { return !viewStack.empty() && Live(viewStack.back()); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // An entry is live while its object exists and is not being destroyed.
    static bool Live(const Handle<View<>>& h) { return h && !h->gameObject().isBeingDestroyed(); }

private:
    // Builds a new object from the class's template (throws when there is none).
    GameObject* Create(const std::string& className);
    void OpenResolved(View<>* v, bool closePrevious);
    void HideCovered(View<>* v);
    void OnNullViewError(const std::string& mode);
};

template <class T>
void ViewManager::OpenView(T* v, bool closePrevious) {
    View<>* view = v;
    try {
        if (!view) {
            GameObject* obj = Create(ViewClassNameOf<T>());
            T* t = obj->GetComponent<T>();
            if (!t) t = obj->AddComponent<T>();
            view = t;
        }
    } catch (const std::exception& e) {
        Log::Error(Str("ViewManager.OpenView ERROR. Stacktrace: ", e.what()));
        return;
    }
    OpenResolved(view, closePrevious);
}

// ---- class-wide view operations

template <class T>
void View<T>::Open(bool closePrevious) {
    ViewManager* m = ViewManager::Instance();
    if (!m) {
        Log::Error(Str("View.Open: no ViewManager for ", ViewClassNameOf<T>()));
        return;
    }
    m->OpenView<T>(Instance, closePrevious);
}

template <class T>
void View<T>::Close() {
    // A view already closed this frame (its object is going away) is not live.
    if (!Instance || Instance->gameObject().isBeingDestroyed()) return;
    if (ViewManager* m = ViewManager::Instance()) m->CloseView();
}

template <class T>
bool View<T>::IsOnTop() {
    if (!IsOpen()) return false;
    try {
        ViewManager* m = ViewManager::Instance();
        if (!m || m->viewStack.empty()) return false;
        const auto& top = m->viewStack.back();
        if (!ViewManager::Live(top) || top.get() != static_cast<View<>*>(Instance)) return false;
        if (OnTop::MissionOverlayOpen()) return false;
        if (OnTop::TutorialStepOverlayOpen()) return false;
        return true;
    } catch (const std::exception& e) {
        Log::Error(Str("View.IsOnTop ERROR. Stacktrace: ", e.what()));
        return false;
    }
}

}  // namespace cw

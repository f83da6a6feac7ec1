/*
 * Creates views from their templates and keeps the open ones in a stack whose back is the view in
 * front. Both ways of opening end in OpenResolved, which can hide the view below before it pushes
 * and activates the new one; CloseView pops and destroys the top and reactivates the next. The
 * stack holds handles, so an object destroyed elsewhere leaves a dead entry, which OnNullViewError
 * clears once it reaches the top.
 */
#include "ui/views/view_manager.h"

#include <stdexcept>

#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "ui/views/dialog_view.h"

namespace cw {

ViewManager* ViewManager::Instance() {
    if (_instance) return _instance;
    if (!Engine::HasCurrent()) return nullptr;
    _instance = Engine::Current().FindObjectOfType<ViewManager>(true);
    return _instance;
}

void ViewManager::Awake() {
    // A later manager takes over the registration; the check in OnDestroy keeps the earlier one
    // from clearing it when it goes.
    if (_instance && _instance != this) Log::Warning("multiple view managers?");
    _instance = this;
    disableBackButton = false;
    EnsureRect(gameObject());
    // Templates set before Awake are kept. The copy is taken once, so a class registered
    // afterwards is unknown to this manager.
    if (templates.empty()) templates = ViewCatalogue::Entries();
}

void ViewManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

View<>* ViewManager::Top() const {
    if (viewStack.empty() || !Live(viewStack.back())) return nullptr;
    return viewStack.back().get();
}

void ViewManager::Update() {
    if (!Input::GetBackKeyDown()) return;
    if (viewStack.empty() || disableBackButton || !Live(viewStack.back())) return;
    viewStack.back()->OnBackPressed();
}

GameObject* ViewManager::Create(const std::string& className) {
    auto it = templates.find(className);
    if (it == templates.end()) {
        Log::Error("ViewManager: no view template registered for " + className);
        // OpenView and OpenViewByName catch this and return before the stack is touched.
        throw std::runtime_error("no view template for " + className);
    }
    return Engine::Current().Instantiate(it->second.prefab, &gameObject());
}

void ViewManager::OpenViewByName(const std::string& className, bool closePrevious) {
    // A live instance is reused, so no second object of the class is created.
    View<>* view = View<>::LiveInstance(className);
    try {
        if (!view) {
            GameObject* obj = Create(className);
            // The builder may have added the view component itself; the first one found is used.
            for (auto& c : obj->components())
                if (auto* v = dynamic_cast<View<>*>(c.get()); v && !view) view = v;
            if (!view) {
                auto it = templates.find(className);
                if (it != templates.end() && it->second.attach) {
                    view = it->second.attach(*obj);
                } else {
                    auto* frame = obj->AddComponent<FrameView>();
                    frame->SetClassName(className);
                    view = frame;
                }
            }
        }
    } catch (const std::exception& e) {
        Log::Error(Str("ViewManager.OpenView ERROR. Stacktrace: ", e.what()));
        return;
    }
    OpenResolved(view, closePrevious);
}

void ViewManager::HideCovered(View<>* v) {
    // The play view is only made invisible and its object stays active, while other views are
    // deactivated as whole objects.
    if (v->IsPlayView())
        v->MakeVisible(false);
    else
        v->gameObject().SetActive(false);
}

void ViewManager::OpenResolved(View<>* v, bool closePrevious) {
    Handle<View<>> view(v);
    try {
        // Despite its name, closePrevious only hides the previous view: it stays in the stack and
        // returns when the new one closes.
        if (closePrevious && !viewStack.empty()) {
            if (Live(viewStack.back()))
                HideCovered(viewStack.back().get());
            else
                OnNullViewError("open");
        }
        viewStack.push_back(view);
        if (Live(viewStack.back())) {
            viewStack.back()->gameObject().SetActive(true);
            viewStack.back()->OnOpened();
        }
        // OnOpened may have destroyed the view, so the handle is tested again before its name is
        // read.
        if (view) Publish(UiButtonClicked{view->gameObject().name});
    } catch (const std::exception& e) {
        Log::Error(Str("ViewManager.OpenView ERROR. Stacktrace: ", e.what()));
    }
}

void ViewManager::CloseView() {
    if (!viewStack.empty() && Live(viewStack.back()) && viewStack.back()->IsPlayView()) {
        Log::Error("ViewManager.CloseView: Tried to close PlayView. Not allowing this.");
        return;
    }
    try {
        Handle<View<>> popped;
        if (!viewStack.empty()) {
            popped = viewStack.back();
            // Popped before OnClosed runs, so that code called from there already sees the stack
            // without this view.
            viewStack.pop_back();
        }
        if (Live(popped)) {
            popped->OnClosed();
            // OnClosed may itself have destroyed the object, hence the second test of the handle.
            if (popped) Engine::Current().Destroy(&popped->gameObject());
        }
        if (!viewStack.empty()) {
            if (Live(viewStack.back()))
                viewStack.back()->gameObject().SetActive(true);
            else
                OnNullViewError("close");
        }
    } catch (const std::exception& e) {
        Log::Error(Str("ViewManager.CloseView ERROR. Stacktrace: ", e.what()));
        OnNullViewError("close");
    }
    // Also reached after an exception above; only the refused close of PlayView skips it.
    if (View<>* play = View<>::LiveInstance("PlayView")) play->CheckOnTopAfterDelay();
}

void ViewManager::OnNullViewError(const std::string& mode) {
    try {
        int count = 0;
        // Removes dead entries from the top down to the first live one: with PlayView below two
        // destroyed dialogs, count becomes 2 and PlayView is the top. Dead entries beneath a live
        // view stay until they surface.
        while (!viewStack.empty() && !Live(viewStack.back())) {
            viewStack.pop_back();
            ++count;
        }
        if (!viewStack.empty()) {
            View<>* top = viewStack.back().get();
            // After a close the uncovered view must show; on an open it is about to be covered, so
            // it is hidden instead.
            if (mode == "close")
                top->gameObject().SetActive(true);
            else
                HideCovered(top);
        }
        Log::Warning(Str("WARNING: Tried to ", mode, " a null / destroyed View. Cleared ", count,
                         " null Views. Disabled the other views."));
    } catch (const std::exception& e) {
        Log::Error(Str("Unexpected ERROR in ViewManager.OnNullViewError: ", e.what()));
    }
}

}  // namespace cw

#pragma once
// Screens of the game. Every screen is a view class with one live object at a time:
//
//   class ShopDialog : public DialogView<ShopDialog> { ... };
//   ShopDialog::Show();            // open over what is showing
//   if (PlayView::IsOnTop()) ...   // nothing above the play view
//
// View<> is the base every view shares (what the view manager's stack holds); View<T>
// gives class T its own statics. The view manager (view_manager.h) does the opening and
// closing; the class-wide operations defined there call it.
#include <functional>
#include <string>

#include "core/game/game_events.h"
#include "engine/events.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace cw {

// Views tell the rest of the game what they do through events (sounds, music, buttons
// pressed: core/game/game_events.h); whether a tutorial step or a mission overlay covers
// them they ask through OnTop (core/game/game_services.h).

template <class T = void>
class View;

// The base of every view.
template <>
class View<void> : public Component {
public:
    virtual void OnBackPressed() = 0;
    virtual void OnOpened() = 0;
    virtual void OnClosed() = 0;

    // The view class's name ("ShopDialog"); the registry and the stack compare by it.
    virtual std::string ViewClassName() const = 0;
    bool IsPlayView() const { return ViewClassName() == "PlayView"; }
    // The play view moves off screen instead of being deactivated when covered.
    virtual void MakeVisible(bool visible) {}
    virtual void CheckOnTopAfterDelay() {}
    // The class-wide IsOnTop of this object's class.
    virtual bool IsOnTopNow() const = 0;
    virtual bool isOpen() const = 0;

    // The live object of a view class by name, or null.
    static View<>* LiveInstance(const std::string& className);

protected:
    static void SetLive(const std::string& className, View<>* v);
    static void ClearLive(const std::string& className, View<>* v);
};

// "cw::ShopDialog" -> "ShopDialog".
std::string DemangledClassName(const char* mangled);

template <class T>
std::string ViewClassNameOf() {
    if constexpr (requires { T::kViewName; })
        return std::string(T::kViewName);
    else
        return DemangledClassName(typeid(T).name());
}

template <class T>
class View : public View<void> {
public:
    // The live object of class T, or null.
    static inline T* Instance = nullptr;

    // Designer settings.
    std::string openSound;  // sound event played on open; may be empty

    // Class-wide operations (defined in view_manager.h).
    static void Open(bool closePrevious);
    static void Close();
    static bool IsOpen() { return Instance && Instance->isOpen_; }
    static bool IsOnTop();

    void OnBackPressed() override { Close(); }
    void OnOpened() override {
        if (!openSound.empty()) Publish(SoundRequested{openSound, true});
        isOpen_ = true;
    }
    void OnClosed() override { isOpen_ = false; }

    std::string ViewClassName() const override { return ViewClassNameOf<T>(); }
    bool IsOnTopNow() const override { return IsOnTop(); }
    bool isOpen() const override { return isOpen_; }

    bool OnTopAfterDelay() const { return onTopAfterDelay_; }
    void SetOnTopAfterDelay(bool v) {
        onTopAfterDelay_ = v;
        if (v) OnTopAfterDelayOnTrue();
    }
    virtual void OnTopAfterDelayOnTrue() {}
    bool checkingOnTopAfterDelay() const { return checkingOnTopAfterDelay_; }

    // Learns 0.1 s of game time later whether the view is on top.
    void CheckOnTopAfterDelay() override {
        if (!isActiveAndEnabled()) return;
        StartRoutine(DelayedOnTopCheck());
    }

    void OnDisable() override {
        // Routines stop with the object; a pending mark must not outlive them.
        checkingOnTopAfterDelay_ = false;
    }

protected:
    void EngineAwake() override {
        Instance = static_cast<T*>(this);
        SetLive(ViewClassNameOf<T>(), this);
    }
    void EngineDestroyed() override {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
        ClearLive(ViewClassNameOf<T>(), this);
    }

    bool isOpen_ = false;
    bool checkingOnTopAfterDelay_ = false;
    bool onTopAfterDelay_ = false;

private:
    Routine DelayedOnTopCheck() {
        if (checkingOnTopAfterDelay_) co_return;
        checkingOnTopAfterDelay_ = true;
        co_await Wait::Seconds(0.1);
        SetOnTopAfterDelay(IsOnTop());
        checkingOnTopAfterDelay_ = false;
    }
};

}  // namespace cw

#pragma once
// Dialogs: open over the views below (which stay visible), with open and close sounds,
// temporary music, dampened game sounds, their own back-key lock and a button cooldown.
//
// Guarded button handlers follow one pattern:
//   void ShopDialog::OnBuyPressed() {
//       if (IsOnCooldown("ShopDialog.OnBuyPressed")) return;
//       StartButtonCooldown();
//       ...act...
//   }
#include <string>

#include "ui/views/view_manager.h"

namespace cw {

template <class T>
class DialogView : public View<T> {
public:
    static void Show() { View<T>::Open(false); }
    static void Hide() { View<T>::Close(); }

    // Designer settings.
    std::string closeSound;           // sound event; may be empty
    std::string tempBackgroundMusic;  // music track; may be empty
    bool dampenGameSounds = false;
    bool disableBackButton = false;
    float BUTTON_COOLDOWN_IN_SECONDS = 0.5f;

    bool ButtonOnCooldown() const { return buttonOnCooldown_; }
    virtual void ActionAfterButtonCooldown() {}

    bool IsOnCooldown(const std::string& buttonName) {
        if (buttonOnCooldown_) {
            Log::Warning("Tried to touch " + buttonName + " button while on cooldown.");
            return true;
        }
        return false;
    }

    void StartButtonCooldown() {
        if (buttonOnCooldown_ || !this->isActiveAndEnabled()) return;
        this->StartRoutine(Cooldown());
    }

    void OnBackPressed() override {
        if (disableBackButton) {
            Log::Info("prevented back button on dialog");
            return;
        }
        View<T>::Close();
    }

    void OnOpened() override {
        View<T>::OnOpened();
        if (dampenGameSounds) Publish(GameSoundsDamped{true});
        if (!tempBackgroundMusic.empty()) Publish(TemporaryMusicRequested{tempBackgroundMusic});
        buttonOnCooldown_ = false;
    }

    void OnClosed() override {
        if (!closeSound.empty()) Publish(SoundRequested{closeSound, true});
        if (dampenGameSounds) Publish(GameSoundsDamped{false});
        if (!tempBackgroundMusic.empty()) Publish(TemporaryMusicRequested{});
        View<T>::OnClosed();
    }

    void OnDisable() override {
        View<T>::OnDisable();
        // The cooldown routine stops with the object; its mark must not stay set.
        buttonOnCooldown_ = false;
    }

protected:
    bool buttonOnCooldown_ = false;

private:
    Routine Cooldown() {
        if (buttonOnCooldown_) co_return;
        buttonOnCooldown_ = true;
        co_await Wait::Seconds(BUTTON_COOLDOWN_IN_SECONDS);
        buttonOnCooldown_ = false;
        ActionAfterButtonCooldown();
    }
};

// Stand-in for a dialog class whose template has not been registered yet.
class FrameView : public DialogView<FrameView> {
public:
    std::string ViewClassName() const override { return className_; }
    void SetClassName(const std::string& name) {
        className_ = name;
        SetLive(name, this);
    }
    bool IsOnTopNow() const override {
        ViewManager* m = ViewManager::Instance();
        return isOpen_ && m && !m->viewStack.empty() && m->viewStack.back().get() == this &&
               !OnTop::MissionOverlayOpen() && !OnTop::TutorialStepOverlayOpen();
    }

protected:
    void EngineDestroyed() override {
        DialogView<FrameView>::EngineDestroyed();
        ClearLive(className_, this);
    }

private:
    std::string className_ = "FrameView";
};

}  // namespace cw

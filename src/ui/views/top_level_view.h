#pragma once
// Full-screen views (the play view). Showing one hides the view below it.
#include "ui/views/view_manager.h"

namespace cw {

template <class T>
class TopLevelView : public View<T> {
public:
    static void Show() { View<T>::Open(true); }
    static void Hide() { View<T>::Close(); }

    // The back key asks whether to leave the game, once the first tutorial is over.
    void OnBackPressed() override {
        if (!ViewHooks::Ask(ViewHooks::tutorialRunning) && ViewHooks::Ask(ViewHooks::startTutorialComplete)) {
            if (ViewManager* m = ViewManager::Instance()) m->OpenViewByName("ExitGameDialog", false);
        } else {
            Log::Warning("Tried to show ExitGameDialog during tutorial.");
        }
    }
};

}  // namespace cw

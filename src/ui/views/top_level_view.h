#pragma once
// Full-screen views (the play view). Showing one hides the view below it.
#include "core/game/game_services.h"
#include "economy/game_session.h"
#include "ui/views/view_manager.h"

namespace cw {

template <class T>
class TopLevelView : public View<T> {
public:
    static void Show() { View<T>::Open(true); }
    static void Hide() { View<T>::Close(); }

    // The back key asks whether to leave the game, once the first tutorial is over.
    void OnBackPressed() override {
        const GameSession* session = GameSession::Current();
        const bool startTutorialComplete =
            session && session->gameState && session->gameState->startTutorialComplete;
        if (!OnTop::TutorialRunning() && startTutorialComplete) {
            if (ViewManager* m = ViewManager::Instance()) m->OpenViewByName("ExitGameDialog", false);
        } else {
            Log::Warning("Tried to show ExitGameDialog during tutorial.");
        }
    }
};

}  // namespace cw

#pragma once
// ExitGameDialog: the back key on the farm asks before the game closes. "Stay" goes back
// to the farm; "Quit" closes the game the way closing the window does (the farm is saved).
#include "ui/views/dialog_view.h"

namespace cw {

class ExitGameDialog : public DialogView<ExitGameDialog> {
public:
    static constexpr const char* kViewName = "ExitGameDialog";

    void OnStayPressed();
    void OnQuitPressed();

    static void RegisterTemplate();
};

}  // namespace cw

/*
 * Asks whether to leave the game and acts on the answer. The registered builder creates the dialog
 * shell, a caption and two buttons. Stay and the shell's own close action just hide the dialog,
 * while Quit passes a request to the running engine.
 */
#include "ui/views/exit_game_dialog.h"

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "ui/dialog_kit.h"
#include "ui/dialog_shell.h"
#include "ui/views/view_catalogue.h"

namespace cw {

void ExitGameDialog::OnStayPressed() {
    Hide();
}

void ExitGameDialog::OnQuitPressed() {
    // This only requests the quit and leaves the dialog open. With no current engine the press has
    // no effect.
    if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

void ExitGameDialog::RegisterTemplate() {
    // TopLevelView opens this dialog by the string "ExitGameDialog", so kViewName has to keep that
    // spelling.
    ViewCatalogue::Register<ExitGameDialog>([](GameObject& root) {
        auto* d = root.AddComponent<ExitGameDialog>();
        GameObject* box = ui::BuildDialogShell(root, *d,
                                               {.panelSize = {440, 330},
                                                .title = "Leave the farm?",
                                                .titleFontSize = 36,
                                                .titlePosition = {0, -46},
                                                .titleSize = {400, 52},
                                                .onClose = [] { ExitGameDialog::Hide(); }})
                              .panel;
        ui::Line(*box, "Caption", "Your chickens keep working while you are away.", 20, {0.5f, 1}, {0, -112},
                 {400, 60});
        Button* stay = ui::SpriteButton(*box, "Stay", "button_green", "Stay", 28);
        // Centres at -100 and 100 with widths of 180 leave 20 units between the buttons.
        ui::Place(stay->gameObject(), {0.5f, 0}, {-100, 66}, {180, 78});
        stay->onClick.AddListener([h = Handle<ExitGameDialog>(d)] {
            if (auto* x = h.get()) x->OnStayPressed();
        });
        Button* quit = ui::SpriteButton(*box, "Quit", "button_orange", "Quit", 28);
        ui::Place(quit->gameObject(), {0.5f, 0}, {100, 66}, {180, 78});
        quit->onClick.AddListener([h = Handle<ExitGameDialog>(d)] {
            if (auto* x = h.get()) x->OnQuitPressed();
        });
    });
}

}  // namespace cw

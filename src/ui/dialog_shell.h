#pragma once
// The frame every dialog shares: the dimmer over the screen behind it (which also catches
// the taps meant for that screen), the open and close sounds, the panel with its title and
// the round close button. A dialog's template builds the shell, then fills the panel:
//
//   ViewCatalogue::Register<ShopDialog>([](GameObject& root) {
//       auto* d = root.AddComponent<ShopDialog>();
//       ui::DialogShell shell = ui::BuildDialogShell(root, *d, {.panelSize = {500, 780}, .title = "Shop",
//                                                    .onClose = [] { ShopDialog::Hide(); }});
//       ... widgets under shell.panel ...
//   });
#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/ui/ui.h"
#include "ui/views/dialog_view.h"

namespace cw::ui {

struct DialogShellStyle {
    Vec2 panelSize{460, 440};
    float dimAlpha = 0.6f;  // how dark the screen behind gets
    std::string openSound = "dialog_open";
    std::string closeSound = "dialog_close";
    bool dampenGameSounds = false;  // the farm's sounds go quiet while it is open
    // The title line at the top of the panel (empty: none), its size and place.
    std::string title;
    float titleFontSize = 34;
    Vec2 titlePosition{0, -42};
    Vec2 titleSize{360, 50};
    // Set: the round close button in the panel's corner calls it.
    std::function<void()> onClose;
};

struct DialogShell {
    Image* dimmer = nullptr;
    GameObject* panel = nullptr;
    Text* title = nullptr;
    Button* closeButton = nullptr;
};

// The dimmer, panel, title and close button under a dialog's root object.
DialogShell BuildDialogShellParts(GameObject& root, const DialogShellStyle& style);

// The whole shell of a dialog: its sounds and the parts above.
template <class T>
DialogShell BuildDialogShell(GameObject& root, DialogView<T>& dialog, const DialogShellStyle& style) {
    dialog.openSound = style.openSound;
    dialog.closeSound = style.closeSound;
    dialog.dampenGameSounds = style.dampenGameSounds;
    return BuildDialogShellParts(root, style);
}

}  // namespace cw::ui

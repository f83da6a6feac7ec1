/*
 * Assembles a dialog's frame under its root; the title and close button stay null in the result
 * when the style leaves them out.
 */
#include "ui/dialog_shell.h"

#include "ui/dialog_kit.h"

namespace cw::ui {

DialogShell BuildDialogShellParts(GameObject& root, const DialogShellStyle& style) {
    DialogShell shell;
    shell.dimmer = root.GetComponent<Image>();
    // An image already on the root is reused and recoloured as the dimmer.
    if (!shell.dimmer) shell.dimmer = root.AddComponent<Image>();
    shell.dimmer->color = {0, 0, 0, style.dimAlpha};
    shell.panel = Panel(root, "Box", style.panelSize);
    if (!style.title.empty())
        shell.title = Line(*shell.panel, "Title", style.title, style.titleFontSize, {0.5f, 1},
                           style.titlePosition, style.titleSize);
    if (style.onClose) shell.closeButton = CloseButton(*shell.panel, style.onClose);
    return shell;
}

}  // namespace cw::ui

// The shell every dialog is built on: dimmer, panel, title, close button and sounds.
#include "ui/dialog_shell.h"

#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "support/headless.h"
#include "support/wiring.h"
#include "ui/views/view_catalogue.h"
#include "ui/views/view_manager.h"

namespace cw {

// An empty class is enough: it gives DialogView a type of its own, so Show, Hide, IsOpen and
// Instance speak of this dialog alone.
class ShellDialog : public DialogView<ShellDialog> {};

namespace test {
namespace {

class DialogShellTest : public HeadlessTest {
protected:
    DialogShellTest() {
        Input::Reset();
        ViewCatalogue::Reset();
        // Templates are registered before the view manager wakes.
        ViewCatalogue::Register<ShellDialog>([this](GameObject& root) {
            auto* d = root.AddComponent<ShellDialog>();
            // The handles are stored in the fixture so that a test can reach the parts of the
            // opened dialog. The builder holds `this`, so it must not run once the fixture is
            // gone.
            shell = ui::BuildDialogShell(root, *d,
                                         {.panelSize = {300, 200},
                                          .dimAlpha = 0.5f,
                                          .dampenGameSounds = true,
                                          .title = "Hello",
                                          .onClose = [] { ShellDialog::Hide(); }});
        });
        GameObject* ui = CreateObject("ViewManager");
        ui->AddComponent<Canvas>();
        ui->AddComponent<ViewManager>();
    }
    ~DialogShellTest() override {
        // The registered builder points at this fixture, so the catalogue is reset before the
        // fixture goes away.
        ViewCatalogue::Reset();
        Input::Reset();
    }
    ui::DialogShell shell;
};

TEST_F(DialogShellTest, BuildsTheFrameAndPlaysTheDialogsSounds) {
    // Both listeners must exist before Show, or the events of opening would go unheard.
    Heard<SoundRequested> sounds;
    Heard<GameSoundsDamped> damped;
    ShellDialog::Show();
    Frame();
    ASSERT_TRUE(ShellDialog::IsOpen());
    ASSERT_NE(shell.dimmer, nullptr);
    EXPECT_FLOAT_EQ(shell.dimmer->color.a, 0.5f);
    // The dimmer sits on the dialog's root object itself, not on a child.
    EXPECT_EQ(shell.dimmer->gameObjectPtr(), ShellDialog::Instance->gameObjectPtr());
    ASSERT_NE(shell.panel, nullptr);
    EXPECT_EQ(shell.panel->GetComponent<RectTransform>()->sizeDelta, (Vec2{300, 200}));
    ASSERT_NE(shell.title, nullptr);
    EXPECT_EQ(shell.title->text, "Hello");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds.events[0].soundEvent, "dialog_open");
    EXPECT_TRUE(sounds.events[0].interfaceSound);

    ASSERT_NE(shell.closeButton, nullptr);
    // Pressing runs onClose, which calls Hide; the frame after it completes the closing before
    // IsOpen is asked.
    shell.closeButton->Press();
    Frame();
    EXPECT_FALSE(ShellDialog::IsOpen());
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds.events[1].soundEvent, "dialog_close");
    ASSERT_EQ(damped.size(), 2u);  // quiet while open, back when closed
    EXPECT_TRUE(damped.events[0].damped);
    EXPECT_FALSE(damped.events[1].damped);
}

TEST_F(DialogShellTest, WithoutTitleOrCloseActionThereIsNeither) {
    GameObject* root = CreateObject("Root");
    // Built straight on a bare object, without a dialog component. Empty options still give a
    // dimmer, at the default alpha of 0.6 instead of the 0.5 the fixture asks for.
    ui::DialogShell s = ui::BuildDialogShellParts(*root, {});
    EXPECT_EQ(s.title, nullptr);
    EXPECT_EQ(s.closeButton, nullptr);
    EXPECT_FLOAT_EQ(s.dimmer->color.a, 0.6f);
}

}  // namespace
}  // namespace test
}  // namespace cw

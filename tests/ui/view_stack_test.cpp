/*
 * Tests how views are stacked, covered and closed, using small view classes in place of the game's
 * own. The fixture registers them, wakes a ViewManager and opens the play view, so each test
 * starts with a stack of one. Tests then open and close views through the static Show and Hide,
 * the back key or the manager itself, and check the stack count, the Instance pointers and the
 * log. Closed views are destroyed at the end of a frame, so a frame has to run before a test
 * expects an Instance to be null.
 */
#include <memory>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "support/fake_session.h"
#include "support/game_fakes.h"
#include "support/headless.h"
#include "ui/views/dialog_view.h"
#include "ui/views/error_dialog.h"
#include "ui/views/exit_game_dialog.h"
#include "ui/views/top_level_view.h"

namespace cw {

// Stand-ins shaped like the game's views.
class PlayView : public TopLevelView<PlayView> {
public:
    // Only records what the manager last asked for, which lets tests tell a view moved off screen
    // from a deactivated one.
    bool visible = true;
    int onTopChecks = 0;
    void MakeVisible(bool v) override { visible = v; }
    void OnTopAfterDelayOnTrue() override { ++onTopChecks; }
};
class ShopDialog : public DialogView<ShopDialog> {};
class MenuDialog : public DialogView<MenuDialog> {};
class CollectRewardDialog : public DialogView<CollectRewardDialog> {
public:
    int presses = 0, afterCooldown = 0;
    void OnCollectPressed() {
        // The name passed here is the one that appears in the warning about a refused press. The
        // check must come before StartButtonCooldown, or the press would block itself.
        if (IsOnCooldown("CollectRewardDialog.OnCollectPressed")) return;
        StartButtonCooldown();
        ++presses;
    }
    void ActionAfterButtonCooldown() override { ++afterCooldown; }
};

namespace test {
namespace {

class ViewStackTest : public HeadlessTest {
protected:
    ViewStackTest() {
        Input::Reset();
        ViewCatalogue::Reset();
        // A null builder adds no content; the view still opens with its own component.
        ViewCatalogue::Register<PlayView>(nullptr);
        ViewCatalogue::Register<ShopDialog>(
            [](GameObject& root) { root.AddComponent<ShopDialog>()->openSound = "dialog_open"; });
        ViewCatalogue::Register<MenuDialog>(nullptr);
        ViewCatalogue::Register<CollectRewardDialog>(nullptr);
        GameObject* ui = CreateObject("ViewManager");
        ui->AddComponent<Canvas>();
        manager = ui->AddComponent<ViewManager>();
        // With the first tutorial marked as done, the back key on the play view may lead to the
        // exit dialog.
        session.gameState->startTutorialComplete = true;
        PlayView::Show();
        Frame();
    }
    ~ViewStackTest() override {
        ViewCatalogue::Reset();
        Input::Reset();
    }
    void Back() {
        // The key press is only noted here; the frame handles it and also destroys a view that it
        // closes.
        Input::PressBackKey();
        Frame();
    }

    ViewManager* manager;
    // Interface sounds the views ask for.
    std::vector<std::string> sounds;
    // Members are initialised before the constructor body, so this already listens when the
    // fixture opens the play view. It is declared after `sounds`, so it is destroyed first and
    // cannot write to a dead vector.
    Subscription soundsHeard = Subscribe<SoundRequested>([this](const SoundRequested& e) {
        if (e.interfaceSound) sounds.push_back(e.soundEvent);
    });
    FakeGameSession session;
    // A reference into the session's state, so it has to be declared after `session`.
    bool& tutorialDone = session.gameState->startTutorialComplete;
};

TEST_F(ViewStackTest, RegistryHoldsEveryViewClass) {
    // The fixture registers just four classes, yet the catalogue lists 25, and the manager must
    // hold a template entry for each of them.
    EXPECT_EQ(ViewCatalogue::ViewClasses().size(), 25u);
    for (auto& [name, kind] : ViewCatalogue::ViewClasses())
        EXPECT_TRUE(manager->templates.count(name)) << name;
    EXPECT_EQ(manager->templates.at("PlayView").kind, ViewTemplate::Kind::TopLevel);
    EXPECT_EQ(ViewClassNameOf<ShopDialog>(), "ShopDialog");
}

TEST_F(ViewStackTest, DialogsOpenOverThePlayViewAndCloseOnBack) {
    ASSERT_TRUE(PlayView::Instance);
    EXPECT_TRUE(PlayView::IsOnTop());
    ShopDialog::Show();
    ASSERT_TRUE(ShopDialog::Instance);
    EXPECT_EQ(ShopDialog::Instance->gameObject().name, "ShopDialog(Clone)");
    EXPECT_EQ(ShopDialog::Instance->gameObject().parent(), &manager->gameObject());
    EXPECT_TRUE(ShopDialog::IsOnTop());
    EXPECT_FALSE(PlayView::IsOnTop());
    EXPECT_TRUE(PlayView::Instance->visible);  // dialogs leave the view below showing
    EXPECT_EQ(sounds, std::vector<std::string>{"dialog_open"});
    EXPECT_EQ(manager->CurrentViewCount(), 2);
    Back();
    EXPECT_EQ(ShopDialog::Instance, nullptr);  // destroyed at the end of the frame
    EXPECT_EQ(manager->CurrentViewCount(), 1);
    EXPECT_TRUE(PlayView::IsOnTop());
    // The play view learns 0.1 s later that it is on top again.
    EXPECT_FALSE(PlayView::Instance->OnTopAfterDelay());
    // Whole frames only: 0.12 s takes 8 frames of 1/60 s, about 0.133 s, which is past the 0.1 s
    // delay.
    Advance(0.12);
    EXPECT_TRUE(PlayView::Instance->OnTopAfterDelay());
    // One check in total: the play view had been up for a single frame when the shop covered it,
    // too short for the first delay to run out.
    EXPECT_EQ(PlayView::Instance->onTopChecks, 1);
}

TEST_F(ViewStackTest, BackKeyDoesNothingWhenLocked) {
    ShopDialog::Show();
    manager->disableBackButton = true;
    Back();
    EXPECT_TRUE(ShopDialog::IsOpen());
    // The manager's lock is lifted first, so the next key press is stopped by the dialog's own
    // lock alone.
    manager->disableBackButton = false;
    ShopDialog::Instance->disableBackButton = true;
    Back();
    EXPECT_TRUE(ShopDialog::IsOpen());
    EXPECT_TRUE(log.Contains("prevented back button on dialog"));
    // An empty stack ignores the key.
    manager->viewStack.clear();
    Back();
    EXPECT_EQ(manager->CurrentViewCount(), 0);
}

TEST_F(ViewStackTest, BackOnThePlayViewAsksToExitOnlyAfterTheFirstTutorial) {
    tutorialDone = false;
    Back();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tried to show ExitGameDialog during tutorial."));
    EXPECT_EQ(manager->CurrentViewCount(), 1);
    tutorialDone = true;
    {
        // The fake is the engine's tutorial service only inside this block; after it no tutorial
        // is running and the same key press opens the dialog.
        FakeTutorials tutorials;
        tutorials.running[Tutorial::ANY] = true;
        Back();
        EXPECT_EQ(manager->CurrentViewCount(), 1);
    }
    Back();
    ASSERT_EQ(manager->CurrentViewCount(), 2);
    EXPECT_EQ(manager->Top()->ViewClassName(), "ExitGameDialog");  // by its name, before any template
    EXPECT_TRUE(PlayView::Instance->visible);
    Back();  // the frame closes like any dialog
    EXPECT_EQ(manager->CurrentViewCount(), 1);
    // Once registered, the real class opens.
    ViewCatalogue::Register<ExitGameDialog>(nullptr);
    // The manager works from its own table, filled before this registration, so the table is
    // replaced by hand.
    manager->templates = ViewCatalogue::Entries();
    Back();
    EXPECT_TRUE(ExitGameDialog::IsOnTop());
}

TEST_F(ViewStackTest, HideOfADialogBelowClosesTheTopOne) {
    ShopDialog::Show();
    MenuDialog::Show();
    // The stack is play, shop, menu. Hide takes the top entry whatever class it is called on,
    // which leaves play and shop.
    ShopDialog::Hide();
    Frame();
    EXPECT_EQ(MenuDialog::Instance, nullptr);
    EXPECT_TRUE(ShopDialog::IsOnTop());
}

TEST_F(ViewStackTest, ClosingThePlayViewIsRefused) {
    manager->CloseView();
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "ViewManager.CloseView: Tried to close PlayView. Not allowing this."));
    EXPECT_EQ(manager->CurrentViewCount(), 1);
    EXPECT_TRUE(PlayView::IsOpen());
}

TEST_F(ViewStackTest, DialogShownTwiceRecoversTheDestroyedEntry) {
    ShopDialog::Show();
    ShopDialog::Show();
    // The play view plus two entries for the shop. The first Hide takes one of them; the other
    // then refers to a destroyed view and is cleared, which leaves 1.
    EXPECT_EQ(manager->CurrentViewCount(), 3);
    ShopDialog::Hide();
    ShopDialog::Hide();  // already going away: nothing more to close
    Frame();
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "WARNING: Tried to close a null / destroyed View. Cleared 1 null Views. Disabled the other views."));
    // Recovery must stop at the dead entry and not go on to close the play view beneath it.
    EXPECT_FALSE(log.Contains("Tried to close PlayView"));
    EXPECT_EQ(manager->CurrentViewCount(), 1);
    EXPECT_TRUE(PlayView::IsOnTop());
}

TEST_F(ViewStackTest, TopLevelViewsHideTheOneBelow) {
    ShopDialog::Show();
    // The stack is now play, shop, play, with the same play view instance in it twice.
    PlayView::Show();  // as the mission flow does: pushed again, the shop is hidden
    EXPECT_FALSE(ShopDialog::Instance->gameObject().activeSelf());
    EXPECT_TRUE(PlayView::IsOnTop());
    PlayView::Instance->MakeVisible(true);
    // Opening over a play view on top moves it off screen instead of deactivating it.
    manager->viewStack.pop_back();
    // Removing the entry by hand skips the manager's own closing steps, so the shop that was
    // deactivated when covered has to be switched on again.
    ShopDialog::Instance->gameObject().SetActive(true);
    manager->CloseView();  // shop closes; play view is live below
    Frame();
    // The play view is opened over itself. The view below is hidden through MakeVisible, so its
    // object stays active.
    manager->OpenView<PlayView>(PlayView::Instance, true);
    EXPECT_FALSE(PlayView::Instance->visible);
    EXPECT_TRUE(PlayView::Instance->gameObject().activeSelf());
}

TEST_F(ViewStackTest, OverlaysTakeTheTopFromThePlayView) {
    FakeMissions missions;
    FakeTutorials tutorials;
    bool& mission = missions.overlay;
    bool& tutorial = tutorials.overlay;
    mission = true;
    EXPECT_FALSE(PlayView::IsOnTop());
    // Each overlay is tried alone, so either one is enough to take the top away.
    mission = false;
    tutorial = true;
    EXPECT_FALSE(PlayView::IsOnTop());
    tutorial = false;
    EXPECT_TRUE(PlayView::IsOnTop());
}

TEST_F(ViewStackTest, GuardedButtonIgnoresASecondPressWithinTheCooldown) {
    CollectRewardDialog::Show();
    auto* d = CollectRewardDialog::Instance;
    d->OnCollectPressed();
    // 0.3 s is still within the cooldown, so the next press is refused and not counted.
    Advance(0.3);
    d->OnCollectPressed();
    EXPECT_EQ(d->presses, 1);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "Tried to touch CollectRewardDialog.OnCollectPressed button while on cooldown."));
    // Now 0.55 s after the first press, the cooldown is over. The refused press did not restart
    // it, or only 0.25 s of a new one would have passed.
    Advance(0.25);
    EXPECT_EQ(d->afterCooldown, 1);
    d->OnCollectPressed();
    EXPECT_EQ(d->presses, 2);
    // Hidden mid-cooldown (covered by a top-level view): shown again, its buttons work.
    PlayView::Show();
    EXPECT_FALSE(d->ButtonOnCooldown());
}

TEST_F(ViewStackTest, MissingTemplateOpensNothing) {
    // Taken out of the manager's table, not the catalogue, as OpenView looks there.
    manager->templates.erase("MenuDialog");
    MenuDialog::Show();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MenuDialog"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ViewManager.OpenView ERROR. Stacktrace: "));
    EXPECT_EQ(manager->CurrentViewCount(), 1);
}

TEST_F(ViewStackTest, SecondManagerWarnsAndWins) {
    auto* other = CreateObject("Other")->AddComponent<ViewManager>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "multiple view managers?"));
    // The manager that wakes last becomes the instance; the fixture's `manager` still points at
    // the first.
    EXPECT_EQ(ViewManager::Instance(), other);
}

TEST_F(ViewStackTest, ErrorPopupShowsOnlyInDebugMode) {
    ErrorDialog::Error("boom");
    EXPECT_FALSE(ErrorDialog::IsOpen());
    ErrorDialog::_debugMode = true;
    ErrorDialog::Error("boom");
    // The flag is static and would carry over into later tests. It is cleared before the ASSERT
    // lines, because a failing ASSERT leaves the test at once.
    ErrorDialog::_debugMode = false;
    ASSERT_TRUE(ErrorDialog::IsOnTop());
    ASSERT_TRUE(ErrorDialog::Instance->errorText);
    EXPECT_EQ(ErrorDialog::Instance->errorText->text, "boom");
    // Clicks through the event system, as a player would, so the button's own wiring is tested
    // too.
    ExecuteEvents::PointerClick(&ErrorDialog::Instance->closeButton->gameObject());
    Frame();
    EXPECT_FALSE(ErrorDialog::IsOpen());
}

}  // namespace
}  // namespace test
}  // namespace cw

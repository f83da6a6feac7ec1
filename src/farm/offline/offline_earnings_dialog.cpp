/*
 * Shows the session's offline estimate and passes the reward, single or doubled, to the reward
 * dialog. Collecting hands it over and closes; the advert button waits for one of the two advert
 * callbacks, which hands over the double or the normal amount. All these paths go through
 * SetOfflineReward before Close, and OnClosed fills in a normal reward when none did. OnClosed
 * then opens the reward dialog, so the item has to be set by that time.
 */
#include "farm/offline/offline_earnings_dialog.h"

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/game/reward_item.h"
#include "core/game/session_flags.h"
#include "core/money/string_format_utility.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "farm/offline/offline_earnings.h"
#include "progression/reward/collect_reward_dialog.h"
#include "ui/dialog_kit.h"
#include "ui/dialog_shell.h"
#include "ui/views/view_catalogue.h"

namespace cw {

void OfflineEarningsDialog::OnOpened() {
    DialogView<OfflineEarningsDialog>::OnOpened();
    SessionFlags::Get().OFFLINE_EARNINGS_REWARD_JUST_GIVEN =
        SessionFlags::Get().OFFLINE_EARNINGS_DOUBLE_REWARD = false;
    viewClosed = collectPressed = watchAdPressed = false;
    // These two are static and outlive a dialog object. Left set from an earlier opening, they
    // would make the callbacks turn away the result of a new advert.
    _watchAdFailed = _adFinishedCalled = false;
    rewardHandedOver = false;
    BUTTON_COOLDOWN_IN_SECONDS = 1;
    GameSession* gc = GameSession::Current();
    if (gc && gc->gameState) {
        if (Text* t = timeSinceLastPlayText.get())
            t->SetText(
                StringFormatUtility::AnalogTime(platform::DateTime::Now() - gc->gameState->lastPlayTime()));
        if (Text* t = softEarnedText.get()) t->SetText(gc->softCurrencyEarnedSinceLastPlay.ToString());
    }
    if (GameObject* g = doubleGlow.get()) g->SetActive(true);
}

namespace {
// One of the two buttons may be pressed once, after the cooldown; a second press of either
// (a double tap, the other button) is turned away.
bool FirstPress(OfflineEarningsDialog& d, const std::string& where) {
    if (d.IsOnCooldown(where)) return false;
    // Started before the flags are tested, so a press that they refuse begins a cooldown too.
    d.StartButtonCooldown();
    if (d.collectPressed) {
        Log::Warning(Str(where, " _collectPressed already true"));
        return false;
    }
    if (d.watchAdPressed) {
        Log::Warning(Str(where, " _watchAdPressed already true"));
        return false;
    }
    return true;
}
}  // namespace

// Building the reward also counts it in the lifetime statistic and spends the extra awake seconds,
// so this is more than a setter. The mark it leaves tells OnClosed not to build another.
void OfflineEarningsDialog::SetOfflineReward(bool doubled) {
    CollectRewardDialog::SetRewardItem(OfflineEarnings::GetOfflineEarningsAsReward(doubled), true);
    rewardHandedOver = true;
}

void OfflineEarningsDialog::OnCollectPressed() {
    if (!FirstPress(*this, "OfflineEarningsDialog.OnCollectPressed")) return;
    collectPressed = true;
    Publish(UiButtonClicked{"CollectOfflineEarnings"});
    // Has to come before Close: OnClosed would otherwise find no reward handed over and build one
    // itself.
    SetOfflineReward(false);
    Close();
}

void OfflineEarningsDialog::OnWatchAdPressed() {
    if (!FirstPress(*this, "OfflineEarningsDialog.OnWatchAdPressed")) return;
    watchAdPressed = true;
    disableBackButton = true;
    Publish(UiButtonClicked{"OfflineEarningsDouble"});
    // Raised before the request, so that if the failure callback comes from inside RequestVideoAd,
    // its reset to false still has the last word.
    SessionFlags::Get().OFFLINE_EARNINGS_DOUBLE_REWARD = true;
    RequestVideoAd(AD_PLACEMENT, *this);
}

void OfflineEarningsDialog::OnAdFinished() {
    // A repeated callback stops here, since another pass would count the doubled earnings a second
    // time.
    if (_adFinishedCalled) {
        Log::Warning("OfflineEarningsDialog.OnAdFinished: _adFinishedCalled already true");
        return;
    }
    // A failure has already handed over the normal amount, so a finish that arrives while this is
    // set is refused instead of being counted on top.
    if (_watchAdFailed) {
        Log::Error("OfflineEarningsDialog.OnAdFinished: _watchAdFailed already true");
        return;
    }
    _adFinishedCalled = true;
    SetOfflineReward(true);
    Close();
}

void OfflineEarningsDialog::OnWatchAdFailed() {
    // Done before the checks, so even a repeated or contradictory failure gives the back button
    // back.
    disableBackButton = false;
    if (_watchAdFailed) {
        Log::Warning("OfflineEarningsDialog.OnWatchAdFailed: _watchAdFailed already true");
        return;
    }
    if (_adFinishedCalled) {
        Log::Error("OfflineEarningsDialog.OnWatchAdFailed: _adFinishedCalled already true");
        return;
    }
    _watchAdFailed = true;
    GameSession* gc = GameSession::Current();
    // The connection only chooses the log text; online or not, the player gets the normal amount.
    if (gc && gc->IsOnline())
        Log::Warning("OfflineEarningsDialog.OnWatchAdFailed while user is online. Giving normal payout.");
    else
        Log::Warning("OfflineEarningsDialog.OnWatchAdFailed. Game is not online. Giving normal payout.");
    SessionFlags::Get().OFFLINE_EARNINGS_DOUBLE_REWARD = false;
    SetOfflineReward(false);
    Close();
}

// Lets the buttons answer again if the dialog is still open. _adFinishedCalled is left alone, so a
// finished advert stays on record until the next opening.
void OfflineEarningsDialog::ActionAfterButtonCooldown() {
    collectPressed = watchAdPressed = false;
    _watchAdFailed = false;
    disableBackButton = false;
}

void OfflineEarningsDialog::OnClosed() {
    // A second close would open the reward dialog again, so it ends here.
    if (viewClosed) {
        Log::Error("OfflineEarningsDialog.OnClosed: viewClosed already true");
        return;
    }
    viewClosed = true;
    if (GameObject* g = doubleGlow.get()) g->SetActive(false);
    // Closed with the back key: the player still gets the earnings, never a reward left
    // over from an earlier dialog.
    if (!rewardHandedOver) SetOfflineReward(false);
    SessionFlags::Get().OFFLINE_EARNINGS_REWARD_JUST_GIVEN = true;
    DialogView<OfflineEarningsDialog>::OnClosed();
    CollectRewardDialog::Show();
}

void OfflineEarningsDialog::RegisterTemplate() {
    ViewCatalogue::Register<OfflineEarningsDialog>([](GameObject& root) {
        auto* d = root.AddComponent<OfflineEarningsDialog>();
        GameObject* box = ui::BuildDialogShell(root, *d,
                                               {.panelSize = {460, 440},
                                                .dimAlpha = 0.55f,
                                                .title = "Welcome back!",
                                                .titleFontSize = 40,
                                                .titlePosition = {0, -44},
                                                .titleSize = {420, 56}})
                              .panel;
        ui::Line(*box, "AwayCaption", "Your chickens worked while you were away", 20, {0.5f, 1}, {0, -102},
                 {420, 30});
        d->timeSinceLastPlayText = ui::Line(*box, "Time", "", 28, {0.5f, 1}, {0, -140}, {420, 36});
        d->softEarnedText = ui::Line(*box, "Earned", "", 54, {0.5f, 0.5f}, {0, 10}, {420, 70});
        Button* collect = ui::SpriteButton(*box, "Collect", "button_green", "Collect", 28);
        ui::Place(collect->gameObject(), {0.5f, 0}, {-104, 70}, {190, 80});
        // The listener holds a handle, not the raw pointer, and checks it on each click, so a
        // click after the dialog is gone does nothing.
        collect->onClick.AddListener([h = Handle<OfflineEarningsDialog>(d)] {
            if (auto* x = h.get()) x->OnCollectPressed();
        });
        Button* dbl = ui::SpriteButton(*box, "Double", "button_orange", "2X", 28);
        ui::Place(dbl->gameObject(), {0.5f, 0}, {104, 70}, {190, 80});
        dbl->onClick.AddListener([h = Handle<OfflineEarningsDialog>(d)] {
            if (auto* x = h.get()) x->OnWatchAdPressed();
        });
        d->doubleButton = &dbl->gameObject();
        GameObject* glow = CreateObject("Glow", &dbl->gameObject());
        // The glow reaches 6 units past the button on each side. It takes no raycasts, so it does
        // not catch presses meant for the button.
        EnsureRect(*glow)->Stretch({-6, -6}, {6, 6});
        Image* g = ui::AddImage(*glow, "button_orange", Image::Type::Sliced);
        g->color = {1, 0.95f, 0.45f, 0.55f};
        g->raycastTarget = false;
        glow->SetAsFirstSibling();
        d->doubleGlow = glow;
    });
}

}  // namespace cw

/*
 * Leads one reward from its closed picture to its payment. SetRewardItem() leaves the item and its
 * kind in class-wide fields, which must happen before the dialog opens. OnOpened() takes the item
 * and shows the first panels, a tap reveals the value, the end of an advert swaps the choice panel
 * for the plain collect panel, and OnCollectPressed() pays. Money then counts down in Update()
 * until the dialog closes, while other kinds close at once.
 */
#include "progression/reward/collect_reward_dialog.h"

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/game/reward_item.h"
#include "core/money/counting_money_value_label.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "progression/reward/collect_reward.h"
#include "ui/dialog_kit.h"
#include "ui/dialog_shell.h"
#include "ui/views/view_catalogue.h"

namespace cw {

void CollectRewardDialog::ResetClassValues() {
    setReward.reset();
    _abilityReward = _dailyQuestReward = _skipFirstPhase = false;
}

void CollectRewardDialog::SetRewardItem(std::shared_ptr<RewardItem> toItem, bool skipFirstPhase) {
    setReward = toItem;
    // A live dialog gets the new item at once, but its panels and its revealed and collected flags
    // stay as they were.
    if (Instance) Instance->reward = toItem;
    _abilityReward = toItem && toItem->kind() == RewardItem::Kind::ABILITY;
    _dailyQuestReward = toItem && toItem->kind() == RewardItem::Kind::DAILY_QUEST;
    _skipFirstPhase = skipFirstPhase;
}

void CollectRewardDialog::AttemptToForceCollectReward() {
    if (!setReward) {
        Log::Warning("CollectRewardDialog.AttemptToForceCollectReward: setReward is null");
        return;
    }
    // Pays the handed-in item directly, past the dialog and its collected flags. Without a current
    // session nothing is paid.
    if (GameSession* gc = GameSession::Current()) CollectReward(*gc, *setReward);
}

float CollectRewardDialog::CalculateOptimalRewardEffectDuration(const RewardItem* rewardItem,
                                                                float defaultValue) {
    if (!rewardItem) {
        Log::Warning("CalculateOptimalRewardEffectDuration: rewardItem null");
        return 1;
    }
    const float r = MoneyValue::RoundedAmount(rewardItem->Amount());
    // Small sums get a tenth of a second per unit: 3 counts for 0.3 s and 5 for 0.5 s, while
    // anything above 5 takes defaultValue.
    return r <= 5 ? r * 0.1f : defaultValue;
}

void CollectRewardDialog::SetLabel(float amount, float countTime) {
    // Stored before the label is looked up, so ShownTarget() is right even when there is no label.
    shownTarget_ = amount;
    CountingMoneyValueLabel* l = rewardAmountLabel.get();
    if (!l) return;
    l->effectDuration = countTime;
    const Currency c = reward && reward->rewardValue ? reward->rewardValue->currency() : Currency::SOFT;
    l->SetValue(MoneyValue(c, amount));
}

static void SetActive(Handle<GameObject>& h, bool on) {
    if (GameObject* o = h.get()) o->SetActive(on);
}

void CollectRewardDialog::OnOpened() {
    DialogView<CollectRewardDialog>::OnOpened();
    if (!setReward) {
        Log::Info("opened reward dialog with no reward item set");
        // With nothing to show, the sound damping is lifted and an empty music request is sent
        // before the dialog closes.
        if (dampenGameSounds) Publish(GameSoundsDamped{false});
        if (!tempBackgroundMusic.empty()) Publish(TemporaryMusicRequested{});
        Close();
        return;
    }
    reward = setReward;
    particlesSpawned = 0;
    if (Text* t = title.get()) t->SetText(reward->rewardTitle);
    SetActive(rewardIconPanel, true);
    SetActive(rewardInfoPanel, false);
    SetActive(canDoubleCollectPanel, false);
    SetActive(tapToCollectPanel, false);
    SetActive(revealRewardPanel, true);
    if (Image* img = rewardIcon.get(); img && !reward->icon.empty()) img->sprite = reward->icon;
    if (!IsPlainCurrency()) {
        // Ability and quest rewards have no sum to count, so the label stays hidden even after the
        // info panel is shown.
        if (CountingMoneyValueLabel* l = rewardAmountLabel.get()) l->gameObject().SetActive(false);
    } else {
        // Puts the label at 0, from where the reveal counts up.
        SetLabel(0, 0.1f);
    }
    if (Text* t = canDoubleCollectMultiplierText.get()) t->SetText(Str(reward->rewardAdMultiplier, "X"));
    // These flags belong to the object, not to one opening. Left over from an earlier reward, they
    // would block the reveal or the payment of this one.
    rewardAlreadyCollected = collectRewardPressed = rewardDoubled = false;
    collectRewardEffectStarted = false;
    revealed = adOffered = false;
    BUTTON_COOLDOWN_IN_SECONDS = 1;
    // Must come after revealed is cleared, or the call would return at once. The skip request is
    // then used up, so it holds for one opening.
    if (_skipFirstPhase) OnRevealRewardValuePressed();
    _skipFirstPhase = false;
}

void CollectRewardDialog::OnRevealRewardValuePressed() {
    // A second tap is ignored, so it can't restart the count or bring back the advert offer.
    if (!reward || revealed) return;
    revealed = true;
    if (Text* t = title.get()) t->SetText(reward->rewardRevealTitle);
    if (!IsPlainCurrency()) {
        if (Image* img = rewardIcon.get())
            if (std::string sprite = reward->RevealSprite(); !sprite.empty()) img->sprite = sprite;
        SetActive(rewardIconPanel, true);
        SetActive(rewardInfoPanel, true);
    } else {
        SetActive(rewardIconPanel, false);
        SetActive(rewardInfoPanel, true);
        SetLabel(reward->Amount(),
                 CalculateOptimalRewardEffectDuration(reward.get(), collectRewardEffectDuration));
    }
    // Exactly one of the two panels is shown. Both have a collect button leading to
    // OnCollectPressed(), so a player who declines the advert still gets the plain reward.
    adOffered = reward->canDoubleWithAd;
    SetActive(canDoubleCollectPanel, adOffered);
    SetActive(tapToCollectPanel, !adOffered);
    SetActive(revealRewardPanel, false);
}

void CollectRewardDialog::OnWatchAdPressed() {
    if (IsOnCooldown("CollectRewardDialog.OnWatchAdPressed") || collectRewardPressed) return;
    StartButtonCooldown();
    // The dialog passes itself as the listener, and the result comes back through OnAdFinished()
    // or OnWatchAdFailed().
    RequestVideoAd(AD_PLACEMENT, *this);
    Publish(UiButtonClicked{"CollectRewardDialogWatchAd"});
}

void CollectRewardDialog::OnAdFinished() {
    if (rewardDoubled) {
        Log::Warning("CollectRewardDialog.OnAdFinished: Reward already doubled!");
        return;
    }
    // An advert that ends after the player has collected changes nothing, because the reward is
    // already paid.
    if (!reward || collectRewardPressed) return;
    rewardDoubled = true;
    if (!IsPlainCurrency()) {
        reward->ApplyAdMultiplier();
        if (Text* t = title.get()) t->SetText(reward->rewardRevealTitle);
    } else if (reward->rewardValue) {
        // Changes the reward item itself, so CollectReward() later pays the larger sum: 50 with a
        // multiplier of 2 pays 100.
        reward->rewardValue->amount *= static_cast<float>(reward->rewardAdMultiplier);
        tempDoubleRewardValue = *reward->rewardValue;
        SetLabel(reward->rewardValue->amount, 0.5f);
    }
    SetActive(canDoubleCollectPanel, false);
    SetActive(tapToCollectPanel, true);
}

void CollectRewardDialog::OnWatchAdFailed() {
    // The reward keeps its plain value and the offer goes away, leaving the collect button.
    SetActive(canDoubleCollectPanel, false);
    SetActive(tapToCollectPanel, true);
}

void CollectRewardDialog::OnCollectPressed() {
    if (collectRewardPressed || IsOnCooldown("CollectRewardDialog.OnCollectPressed")) return;
    collectRewardPressed = true;
    if (!reward) {
        Log::Info("no reward item");
        return;
    }
    Publish(UiButtonClicked{"ReceivedItemCollect"});
    if (!collectMusic.empty()) {
        Publish(TemporaryMusicRequested{});
        Publish(TemporaryMusicRequested{collectMusic});
    }
    if (rewardAlreadyCollected) {
        Log::Warning(
            "CollectRewardDialog.CollectReward: _rewardAlreadyCollected is true. Not giving reward.");
    } else {
        // Set before paying, so that a call coming back in during the payment can't pay a second
        // time.
        rewardAlreadyCollected = true;
        if (GameSession* gc = GameSession::Current()) CollectReward(*gc, *reward);
    }
    if (!IsPlainCurrency()) {
        Close();
        return;
    }
    // The money is already paid at this point; the countdown that follows is for show, and closing
    // early loses nothing.
    collectRewardEffectStarted = true;
    collectRewardEffectStartTime = Time::time();
    SetLabel(0, collectRewardEffectDuration);
}

void CollectRewardDialog::Update() {
    if (!collectRewardEffectStarted || !reward) return;
    if (CountingMoneyValueLabel* l = rewardAmountLabel.get()) {
        const std::string& text = l->LastTextComponentValue();
        // Each change of the label's text sends one particle, up to the rounded amount: a reward
        // of 3 sends at most 3, however often the text changes.
        if (text != lastText && particlesSpawned < MoneyValue::RoundedAmount(reward->Amount())) {
            lastText = text;
            const CurrencyData& cd =
                reward->rewardValue ? reward->rewardValue->currencyData() : Currencies::Get(Currency::SOFT);
            Publish(CurrencyParticleRequested{cd.screenSpaceParticle, l->gameObject().position()});
            ++particlesSpawned;
        }
    }
    // Runs on the clock and not on the label, so the dialog closes even when the label is missing.
    if (Time::time() - collectRewardEffectStartTime >= collectRewardEffectDuration) {
        collectRewardEffectStarted = false;
        Close();
    }
}

void CollectRewardDialog::OnClosed() {
    DialogView<CollectRewardDialog>::OnClosed();
}

// ---------------------------------------------------------------- the dialog's screen

void CollectRewardDialog::RegisterTemplate() {
    // The function is the recipe for the dialog's screen: it builds the widgets and puts them into
    // the fields that the methods above use.
    ViewCatalogue::Register<CollectRewardDialog>([](GameObject& root) {
        auto* d = root.AddComponent<CollectRewardDialog>();
        ui::DialogShell shell = ui::BuildDialogShell(root, *d,
                                                     {.panelSize = {440, 480},
                                                      .dimAlpha = 0.55f,
                                                      .dampenGameSounds = true,
                                                      .title = "Reward!",
                                                      .titleFontSize = 40,
                                                      .titlePosition = {0, -44},
                                                      .titleSize = {400, 60}});
        GameObject* box = shell.panel;
        EnsureRect(*box)->anchoredPosition = {0, 20};
        d->title = shell.title;
        GameObject* iconPanel = CreateObject("IconPanel", box);
        ui::Place(*iconPanel, {0.5f, 0.5f}, {0, 10}, {180, 180});
        Image* icon = ui::AddImage(*iconPanel, "icon_coin");
        icon->preserveAspect = true;
        d->rewardIconPanel = iconPanel;
        d->rewardIcon = icon;
        GameObject* info = CreateObject("InfoPanel", box);
        ui::Place(*info, {0.5f, 0.5f}, {0, 20}, {400, 90});
        Text* amountText = ui::Label(*info, "Amount", "", 54);
        amountText->wordWrap = false;
        auto* counter = amountText->gameObject().AddComponent<CountingMoneyValueLabel>();
        counter->textComponent = amountText;
        d->rewardAmountLabel = counter;
        d->rewardInfoPanel = info;
        GameObject* dbl = CreateObject("DoublePanel", box);
        ui::Place(*dbl, {0.5f, 0}, {0, 80}, {420, 100});
        Button* watch = ui::SpriteButton(*dbl, "WatchAd", "button_orange", "2X", 34);
        ui::Place(watch->gameObject(), {0.5f, 0.5f}, {-100, 0}, {190, 80});
        // The button reads "2X" until OnOpened() writes the reward's own multiplier over it.
        d->canDoubleCollectMultiplierText = ui::ButtonLabel(*watch);
        // The listener holds a handle instead of a bare pointer, so a click that arrives after the
        // dialog is gone does nothing.
        watch->onClick.AddListener([h = Handle<CollectRewardDialog>(d)] {
            if (auto* x = h.get()) x->OnWatchAdPressed();
        });
        // Collects without the advert; it shares its handler with the single button in the collect
        // panel.
        Button* skip = ui::SpriteButton(*dbl, "Collect", "button_green", "Collect", 28);
        ui::Place(skip->gameObject(), {0.5f, 0.5f}, {100, 0}, {190, 80});
        skip->onClick.AddListener([h = Handle<CollectRewardDialog>(d)] {
            if (auto* x = h.get()) x->OnCollectPressed();
        });
        d->canDoubleCollectPanel = dbl;
        GameObject* collect = CreateObject("CollectPanel", box);
        ui::Place(*collect, {0.5f, 0}, {0, 80}, {420, 100});
        Button* c = ui::SpriteButton(*collect, "Collect", "button_green", "Collect", 28);
        ui::Place(c->gameObject(), {0.5f, 0.5f}, {0, 0}, {240, 80});
        c->onClick.AddListener([h = Handle<CollectRewardDialog>(d)] {
            if (auto* x = h.get()) x->OnCollectPressed();
        });
        d->tapToCollectPanel = collect;
        // A child of the root and stretched over it, so a tap beside the box reveals the reward as
        // well.
        GameObject* reveal = CreateObject("RevealPanel", &root);
        EnsureRect(*reveal)->Stretch();
        ui::AddImage(*reveal, "")->color = Color::Clear();
        auto* rb = reveal->AddComponent<Button>();
        rb->transition = Selectable::Transition::None;
        rb->onClick.AddListener([h = Handle<CollectRewardDialog>(d)] {
            if (auto* x = h.get()) x->OnRevealRewardValuePressed();
        });
        ui::Line(*reveal, "Hint", "Tap to open", 26, {0.5f, 0.5f}, {0, -170}, {400, 40}, Color::White());
        d->revealRewardPanel = reveal;
        // The panels of the later phase start hidden; OnOpened() sets them again at each opening.
        info->SetActive(false);
        dbl->SetActive(false);
        collect->SetActive(false);
    });
}

}  // namespace cw

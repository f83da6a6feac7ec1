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
    if (Instance) Instance->_reward = toItem;
    _abilityReward = toItem && toItem->kind() == RewardItem::Kind::ABILITY;
    _dailyQuestReward = toItem && toItem->kind() == RewardItem::Kind::DAILY_QUEST;
    _skipFirstPhase = skipFirstPhase;
}

void CollectRewardDialog::AttemptToForceCollectReward() {
    if (!setReward) {
        Log::Warning("CollectRewardDialog.AttemptToForceCollectReward: setReward is null");
        return;
    }
    if (GameSession* gc = GameSession::Current()) CollectReward(*gc, *setReward);
}

float CollectRewardDialog::CalculateOptimalRewardEffectDuration(const RewardItem* rewardItem, float defaultValue) {
    if (!rewardItem) {
        Log::Warning("CalculateOptimalRewardEffectDuration: rewardItem null");
        return 1;
    }
    const float r = MoneyValue::RoundedAmount(rewardItem->Amount());
    return r <= 5 ? r * 0.1f : defaultValue;
}

void CollectRewardDialog::SetLabel(float amount, float countTime) {
    _shownTarget = amount;
    CountingMoneyValueLabel* l = rewardAmountLabel.get();
    if (!l) return;
    l->effectDuration = countTime;
    const Currency c = _reward && _reward->rewardValue ? _reward->rewardValue->currency() : Currency::SOFT;
    l->SetValue(MoneyValue(c, amount));
}

static void SetActive(Handle<GameObject>& h, bool on) {
    if (GameObject* o = h.get()) o->SetActive(on);
}

void CollectRewardDialog::OnOpened() {
    DialogView<CollectRewardDialog>::OnOpened();
    if (!setReward) {
        Log::Info("opened reward dialog with no reward item set");
        if (dampenGameSounds) Publish(GameSoundsDamped{false});
        if (!tempBackgroundMusic.empty()) Publish(TemporaryMusicRequested{});
        Close();
        return;
    }
    _reward = setReward;
    _particlesSpawned = 0;
    if (Text* t = title.get()) t->SetText(_reward->rewardTitle);
    SetActive(rewardIconPanel, true);
    SetActive(rewardInfoPanel, false);
    SetActive(canDoubleCollectPanel, false);
    SetActive(tapToCollectPanel, false);
    SetActive(revealRewardPanel, true);
    if (Image* img = rewardIcon.get(); img && !_reward->icon.empty()) img->sprite = _reward->icon;
    if (!IsPlainCurrency()) {
        if (CountingMoneyValueLabel* l = rewardAmountLabel.get()) l->gameObject().SetActive(false);
    } else {
        SetLabel(0, 0.1f);
    }
    if (Text* t = canDoubleCollectMultiplierText.get()) t->SetText(Str(_reward->rewardAdMultiplier, "X"));
    _rewardAlreadyCollected = _collectRewardPressed = _rewardDoubled = false;
    collectRewardEffectStarted = false;
    revealed = adOffered = false;
    BUTTON_COOLDOWN_IN_SECONDS = 1;
    if (_skipFirstPhase) OnRevealRewardValuePressed();
    _skipFirstPhase = false;
}

void CollectRewardDialog::OnRevealRewardValuePressed() {
    if (!_reward || revealed) return;
    revealed = true;
    if (Text* t = title.get()) t->SetText(_reward->rewardRevealTitle);
    if (!IsPlainCurrency()) {
        if (Image* img = rewardIcon.get())
            if (std::string sprite = _reward->RevealSprite(); !sprite.empty()) img->sprite = sprite;
        SetActive(rewardIconPanel, true);
        SetActive(rewardInfoPanel, true);
    } else {
        SetActive(rewardIconPanel, false);
        SetActive(rewardInfoPanel, true);
        SetLabel(_reward->Amount(), CalculateOptimalRewardEffectDuration(_reward.get(), collectRewardEffectDuration));
    }
    adOffered = _reward->canDoubleWithAd;
    SetActive(canDoubleCollectPanel, adOffered);
    SetActive(tapToCollectPanel, !adOffered);
    SetActive(revealRewardPanel, false);
}

void CollectRewardDialog::OnWatchAdPressed() {
    if (IsOnCooldown("CollectRewardDialog.OnWatchAdPressed") || _collectRewardPressed) return;
    StartButtonCooldown();
    RequestVideoAd(AD_PLACEMENT, *this);
    Publish(UiButtonClicked{"CollectRewardDialogWatchAd"});
}

void CollectRewardDialog::OnAdFinished() {
    if (_rewardDoubled) {
        Log::Warning("CollectRewardDialog.OnAdFinished: Reward already doubled!");
        return;
    }
    if (!_reward || _collectRewardPressed) return;
    _rewardDoubled = true;
    if (!IsPlainCurrency()) {
        _reward->ApplyAdMultiplier();
        if (Text* t = title.get()) t->SetText(_reward->rewardRevealTitle);
    } else if (_reward->rewardValue) {
        _reward->rewardValue->amount *= static_cast<float>(_reward->rewardAdMultiplier);
        _tempDoubleRewardValue = *_reward->rewardValue;
        SetLabel(_reward->rewardValue->amount, 0.5f);
    }
    SetActive(canDoubleCollectPanel, false);
    SetActive(tapToCollectPanel, true);
}

void CollectRewardDialog::OnWatchAdFailed() {
    SetActive(canDoubleCollectPanel, false);
    SetActive(tapToCollectPanel, true);
}

void CollectRewardDialog::OnCollectPressed() {
    if (_collectRewardPressed || IsOnCooldown("CollectRewardDialog.OnCollectPressed")) return;
    _collectRewardPressed = true;
    if (!_reward) {
        Log::Info("no reward item");
        return;
    }
    Publish(UiButtonClicked{"ReceivedItemCollect"});
    if (!collectMusic.empty()) {
        Publish(TemporaryMusicRequested{});
        Publish(TemporaryMusicRequested{collectMusic});
    }
    if (_rewardAlreadyCollected) {
        Log::Warning("CollectRewardDialog.CollectReward: _rewardAlreadyCollected is true. Not giving reward.");
    } else {
        _rewardAlreadyCollected = true;
        if (GameSession* gc = GameSession::Current()) CollectReward(*gc, *_reward);
    }
    if (!IsPlainCurrency()) {
        Close();
        return;
    }
    collectRewardEffectStarted = true;
    collectRewardEffectStartTime = Time::time();
    SetLabel(0, collectRewardEffectDuration);
}

void CollectRewardDialog::Update() {
    if (!collectRewardEffectStarted || !_reward) return;
    if (CountingMoneyValueLabel* l = rewardAmountLabel.get()) {
        const std::string& text = l->LastTextComponentValue();
        if (text != _lastText && _particlesSpawned < MoneyValue::RoundedAmount(_reward->Amount())) {
            _lastText = text;
            const CurrencyData& cd = _reward->rewardValue ? _reward->rewardValue->currencyData()
                                                          : Currencies::Get(Currency::SOFT);
            Publish(CurrencyParticleRequested{cd.screenSpaceParticle, l->gameObject().position()});
            ++_particlesSpawned;
        }
    }
    if (Time::time() - collectRewardEffectStartTime >= collectRewardEffectDuration) {
        collectRewardEffectStarted = false;
        Close();
    }
}

void CollectRewardDialog::OnClosed() { DialogView<CollectRewardDialog>::OnClosed(); }

// ---------------------------------------------------------------- the dialog's screen

void CollectRewardDialog::RegisterTemplate() {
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
        d->canDoubleCollectMultiplierText = ui::ButtonLabel(*watch);
        watch->onClick.AddListener([h = Handle<CollectRewardDialog>(d)] {
            if (auto* x = h.get()) x->OnWatchAdPressed();
        });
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
        info->SetActive(false);
        dbl->SetActive(false);
        collect->SetActive(false);
    });
}

}  // namespace cw

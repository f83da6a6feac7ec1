#include "progression/reward/collect_reward_dialog.h"

#include "core/money/counting_money_value_label.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "farm/slots/farm_seams.h"
#include "progression/reward/collect_reward.h"
#include "progression/reward/reward_seams.h"
#include "progression/reward_item.h"
#include "session/game_controller.h"
#include "ui/views/view_catalogue.h"

namespace cw {

void CollectRewardDialog::ResetClassValues() {
    setReward.reset();
    _abilityReward = _dailyQuestReward = _skipFirstPhase = false;
}

void CollectRewardDialog::SetRewardItem(std::shared_ptr<RewardItem> toItem, bool skipFirstPhase) {
    setReward = toItem;
    if (Instance) Instance->_reward = toItem;
    auto& h = RewardHooks();
    _abilityReward = toItem && h.isAbilityReward && h.isAbilityReward(*toItem);
    _dailyQuestReward = toItem && h.isDailyQuestReward && h.isDailyQuestReward(*toItem);
    _skipFirstPhase = skipFirstPhase;
}

void CollectRewardDialog::AttemptToForceCollectReward() {
    if (!setReward) {
        Log::Warning("CollectRewardDialog.AttemptToForceCollectReward: setReward is null");
        return;
    }
    if (GameController* gc = GameController::Instance) CollectReward(*gc, *setReward);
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
        if (dampenGameSounds && ViewHooks::setDampenGameSounds) ViewHooks::setDampenGameSounds(false);
        if (!tempBackgroundMusic.empty() && ViewHooks::stopTemporaryMusic) ViewHooks::stopTemporaryMusic();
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
        auto& h = RewardHooks();
        if (Image* img = rewardIcon.get(); img && h.revealSprite) img->sprite = h.revealSprite(*_reward);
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
    if (RewardHooks().requestVideoAd) RewardHooks().requestVideoAd(AD_PLACEMENT);
    else OnWatchAdFailed();
    if (ViewHooks::logClickedUIButton) ViewHooks::logClickedUIButton("CollectRewardDialogWatchAd");
}

void CollectRewardDialog::OnAdFinished() {
    if (_rewardDoubled) {
        Log::Warning("CollectRewardDialog.OnAdFinished: Reward already doubled!");
        return;
    }
    if (!_reward || _collectRewardPressed) return;
    _rewardDoubled = true;
    if (!IsPlainCurrency()) {
        if (RewardHooks().applyAdMultiplier) RewardHooks().applyAdMultiplier(*_reward);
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
    if (ViewHooks::logClickedUIButton) ViewHooks::logClickedUIButton("ReceivedItemCollect");
    if (!collectMusic.empty()) {
        if (ViewHooks::stopTemporaryMusic) ViewHooks::stopTemporaryMusic();
        if (ViewHooks::playTemporaryMusic) ViewHooks::playTemporaryMusic(collectMusic);
    }
    if (_rewardAlreadyCollected) {
        Log::Warning("CollectRewardDialog.CollectReward: _rewardAlreadyCollected is true. Not giving reward.");
    } else {
        _rewardAlreadyCollected = true;
        if (GameController* gc = GameController::Instance) CollectReward(*gc, *_reward);
    }
    if (!IsPlainCurrency()) {
        if (RewardHooks().playAbilityGainedSound) RewardHooks().playAbilityGainedSound();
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
            if (FarmHooks().spawnCurrencyParticle)
                FarmHooks().spawnCurrencyParticle(cd.screenSpaceParticle, l->gameObject().position());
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

namespace {
RectTransform* Place(GameObject* o, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = EnsureRect(*o);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}
Text* Label(GameObject* parent, const std::string& text, float size, Color c) {
    GameObject* o = CreateObject("Text", parent);
    EnsureRect(*o)->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->alignment = TextAlignment::Center;
    t->wordWrap = false;
    return t;
}
Button* MakeButton(GameObject* parent, const char* name, const char* sprite, Vec2 pos, Vec2 size, const std::string& text) {
    GameObject* o = CreateObject(name, parent);
    Place(o, {0.5f, 0.5f}, pos, size);
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->type = Image::Type::Sliced;
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = img;
    if (!text.empty()) Label(o, text, 28, Color::White());
    return b;
}
}  // namespace

void CollectRewardDialog::RegisterTemplate() {
    ViewCatalogue::Register<CollectRewardDialog>([](GameObject& root) {
        auto* d = root.AddComponent<CollectRewardDialog>();
        d->dampenGameSounds = true;
        d->openSound = "dialog_open";
        d->closeSound = "dialog_close";
        auto* shade = root.AddComponent<Image>();
        shade->color = {0, 0, 0, 0.55f};
        GameObject* box = CreateObject("Box", &root);
        Place(box, {0.5f, 0.5f}, {0, 20}, {440, 480});
        auto* boxImg = box->AddComponent<Image>();
        boxImg->sprite = "panel";
        boxImg->type = Image::Type::Sliced;
        GameObject* title = CreateObject("Title", box);
        Place(title, {0.5f, 1}, {0, -44}, {400, 60});
        d->title = Label(title, "Reward!", 40, {0.35f, 0.2f, 0.1f, 1});
        GameObject* iconPanel = CreateObject("IconPanel", box);
        Place(iconPanel, {0.5f, 0.5f}, {0, 10}, {180, 180});
        auto* icon = iconPanel->AddComponent<Image>();
        icon->sprite = "icon_coin";
        icon->preserveAspect = true;
        d->rewardIconPanel = iconPanel;
        d->rewardIcon = icon;
        GameObject* info = CreateObject("InfoPanel", box);
        Place(info, {0.5f, 0.5f}, {0, 20}, {400, 90});
        GameObject* amount = CreateObject("Amount", info);
        EnsureRect(*amount)->Stretch();
        auto* amountText = amount->AddComponent<Text>();
        amountText->fontSize = 54;
        amountText->color = {0.35f, 0.2f, 0.1f, 1};
        amountText->alignment = TextAlignment::Center;
        amountText->wordWrap = false;
        auto* counter = amount->AddComponent<CountingMoneyValueLabel>();
        counter->textComponent = amountText;
        d->rewardAmountLabel = counter;
        d->rewardInfoPanel = info;
        GameObject* dbl = CreateObject("DoublePanel", box);
        Place(dbl, {0.5f, 0}, {0, 80}, {420, 100});
        Button* watch = MakeButton(dbl, "WatchAd", "button_orange", {-100, 0}, {190, 80}, "");
        d->canDoubleCollectMultiplierText = Label(&watch->gameObject(), "2X", 34, Color::White());
        watch->onClick.AddListener([h = Handle<CollectRewardDialog>(d)] {
            if (auto* x = h.get()) x->OnWatchAdPressed();
        });
        Button* skip = MakeButton(dbl, "Collect", "button_green", {100, 0}, {190, 80}, "Collect");
        skip->onClick.AddListener([h = Handle<CollectRewardDialog>(d)] {
            if (auto* x = h.get()) x->OnCollectPressed();
        });
        d->canDoubleCollectPanel = dbl;
        GameObject* collect = CreateObject("CollectPanel", box);
        Place(collect, {0.5f, 0}, {0, 80}, {420, 100});
        Button* c = MakeButton(collect, "Collect", "button_green", {0, 0}, {240, 80}, "Collect");
        c->onClick.AddListener([h = Handle<CollectRewardDialog>(d)] {
            if (auto* x = h.get()) x->OnCollectPressed();
        });
        d->tapToCollectPanel = collect;
        GameObject* reveal = CreateObject("RevealPanel", &root);
        EnsureRect(*reveal)->Stretch();
        auto* revealImg = reveal->AddComponent<Image>();
        revealImg->color = Color::Clear();
        auto* rb = reveal->AddComponent<Button>();
        rb->transition = Selectable::Transition::None;
        rb->onClick.AddListener([h = Handle<CollectRewardDialog>(d)] {
            if (auto* x = h.get()) x->OnRevealRewardValuePressed();
        });
        GameObject* hint = CreateObject("Hint", reveal);
        Place(hint, {0.5f, 0.5f}, {0, -170}, {400, 40});
        Label(hint, "Tap to open", 26, Color::White());
        d->revealRewardPanel = reveal;
        info->SetActive(false);
        dbl->SetActive(false);
        collect->SetActive(false);
    });
}

}  // namespace cw

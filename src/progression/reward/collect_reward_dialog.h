#pragma once
// CollectRewardDialog: the one dialog that shows a reward. It opens with the reward's
// picture and title, reveals the amount (counting up) on a tap, may offer to multiply it
// by watching an advert, and pays it once when the player collects, counting the shown
// amount down with currency particles before it closes.
//
//   CollectRewardDialog::SetRewardItem(reward, /*skipFirstPhase=*/true);
//   CollectRewardDialog::Show();
#include <memory>
#include <string>

#include "core/game/game_services.h"
#include "core/money/money_value.h"
#include "ui/views/dialog_view.h"

namespace cw {

class CountingMoneyValueLabel;
class Image;
class RewardItem;
class Text;

class CollectRewardDialog : public DialogView<CollectRewardDialog>, public AdvertListener {
public:
    static constexpr const char* kViewName = "CollectRewardDialog";
    static inline const char* AD_PLACEMENT = "collectRewardDoubleReward";

    // ---- widgets
    Handle<GameObject> rewardInfoPanel, rewardIconPanel, canDoubleCollectPanel, tapToCollectPanel,
        revealRewardPanel;
    Handle<Image> rewardIcon;
    Handle<Text> title, canDoubleCollectMultiplierText;
    Handle<CountingMoneyValueLabel> rewardAmountLabel;
    std::string collectMusic;
    float collectRewardEffectDuration = 1;

    // ---- class-wide
    static inline std::shared_ptr<RewardItem> setReward;
    static inline bool _abilityReward = false, _dailyQuestReward = false, _skipFirstPhase = false;

    static void SetRewardItem(std::shared_ptr<RewardItem> toItem) { SetRewardItem(std::move(toItem), false); }
    static void SetRewardItem(std::shared_ptr<RewardItem> toItem, bool skipFirstPhase);
    static void AttemptToForceCollectReward();
    static float CalculateOptimalRewardEffectDuration(const RewardItem* rewardItem, float defaultValue);
    // Forgets the handed-in reward (tests).
    static void ResetClassValues();

    // ---- state
    std::shared_ptr<RewardItem> reward;
    bool rewardDoubled = false;
    MoneyValue tempDoubleRewardValue{Currency::SOFT, 0};
    bool collectRewardPressed = false;
    bool rewardAlreadyCollected = false;
    std::string lastText = "uniquetextvalue";
    int particlesSpawned = 0;
    bool collectRewardEffectStarted = false;
    float collectRewardEffectStartTime = 0;
    bool revealed = false;
    bool adOffered = false;

    // ---- buttons and advert results
    void OnRevealRewardValuePressed();
    void OnWatchAdPressed();
    void OnCollectPressed();
    void OnAdFinished() override;
    void OnWatchAdFailed() override;

    void OnOpened() override;
    void OnClosed() override;
    void Update() override;

    static void RegisterTemplate();
    // The currency reward's shown amount (what the label counts to).
    float ShownTarget() const { return shownTarget_; }

private:
    bool IsPlainCurrency() const { return !_abilityReward && !_dailyQuestReward; }
    void SetLabel(float amount, float countTime);
    float shownTarget_ = 0;
};

}  // namespace cw

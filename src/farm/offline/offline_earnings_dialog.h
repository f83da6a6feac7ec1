#pragma once
// OfflineEarningsDialog: what the chickens earned while the player was away, with the
// choice to collect it or to double it by watching an advert. Either way the reward is
// handed to the reward dialog, which pays it.
#include "core/game/game_services.h"
#include "ui/views/dialog_view.h"

namespace cw {

class CountingMoneyValueLabel;
class Text;

class OfflineEarningsDialog : public DialogView<OfflineEarningsDialog>, public AdvertListener {
public:
    static constexpr const char* kViewName = "OfflineEarningsDialog";
    static inline const char* AD_PLACEMENT = "offlineEarningsDoubleReward";

    Handle<Text> timeSinceLastPlayText, softEarnedText;
    Handle<GameObject> doubleButton, doubleGlow;

    bool viewClosed = false, collectPressed = false, watchAdPressed = false;
    static inline bool _watchAdFailed = false, _adFinishedCalled = false;
    // OFFLINE_EARNINGS_DOUBLE_REWARD, _REWARD_JUST_GIVEN and _FORCE_CLOSE are SessionFlags.
    // The reward went to the reward dialog in this opening.
    bool rewardHandedOver = false;

    void OnCollectPressed();
    void OnWatchAdPressed();
    void OnAdFinished() override;
    void OnWatchAdFailed() override;
    void SetOfflineReward(bool doubled);

    void OnOpened() override;
    void OnClosed() override;
    void ActionAfterButtonCooldown() override;

    static void RegisterTemplate();
};

}  // namespace cw

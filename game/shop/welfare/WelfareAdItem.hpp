// One row of the video-ad welfare: an icon per required video (grey until watched), the watch
// button while videos are missing, then the receive button.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/Reward.hpp"

namespace game {

class RewardItem;
struct WelfareAdConfig;

class WelfareAdItem : public engine::Component {
public:
    static constexpr const char* WATCH_BUTTON = "WatchAdButton";
    static constexpr const char* RECEIVE_BUTTON = "ReceiveRewardButton";
    static constexpr const char* AD_ICONS = "AdIcons";
    static constexpr const char* SCENE = "视讯部";

    const WelfareAdConfig* config() const { return m_Config.get(); }
    // Shows one icon per required video and the row's reward.
    void SetConfig(std::shared_ptr<const WelfareAdConfig> config);
    void Refresh();
    void WatchAd();
    engine::Task<void> WatchAdAsync();
    void ReceiveReward();
    engine::Task<void> ReceiveRewardAsync();
    const std::vector<engine::Ref<engine::Image>>& adIcons() const { return m_AdIcons; }

    engine::Ref<engine::Button> m_WatchAdButton, m_ReceiveRewardButton;
    engine::Ref<engine::Text> m_ReceiveRewardButtonLabel;
    engine::Ref<RewardItem> m_RewardItem;
    engine::Ref<engine::GameObject> m_AdIconSpawner;  // the icons' parent

    // The row's tree under `parent`.
    static WelfareAdItem* Create(engine::GameObject* parent, int number);

private:
    std::vector<engine::Ref<engine::Image>> m_AdIcons;
    std::shared_ptr<const WelfareAdConfig> m_Config;
    std::vector<Reward> m_Rewards;
    engine::Subscription m_WatchListener, m_ReceiveListener;
};

}  // namespace game

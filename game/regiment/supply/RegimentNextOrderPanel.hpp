// The next day's three orders, shown for information; a deputy or the chief replaces them for 200
// snow-fox badges, at most once in five seconds.
#pragma once

#include <chrono>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class RegimentPanel;
class RegimentSupplyRewardItem;
class RegimentSupplyTrophyItem;

class RegimentNextOrderPanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    static constexpr int SNOW_FOX_BADGE_REFRESH_COST = 200;
    static constexpr std::chrono::seconds REFRESH_INTERVAL{5};

    void Refresh();
    engine::Task<void> OnRefreshButtonClick();
    engine::Task<void> FetchAsync();

    std::vector<RegimentSupplyRewardItem*> m_RewardItems;
    std::vector<RegimentSupplyTrophyItem*> m_TrophyItems;
    engine::Ref<engine::Button> m_RefreshButton;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Subscription m_RefreshClick;
};

}  // namespace game

// An online-time reward cell over a WelfareOnlineConfig row. No page hosts it and no clock feeds it;
// the backend has no command for it, so a claim only tells the player so and grants nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

struct WelfareOnlineConfig;

class WelfareOnlineItem : public engine::Component {
public:
    static constexpr const char* UNAVAILABLE = "在线奖励暂未开放";

    // "×{0}" with the count, "在线达到x分钟可领取" with the minutes; `index` is the row's place in the table.
    void Init(std::shared_ptr<const WelfareOnlineConfig> config, int index);
    // Disabled "领取奖励" until `seconds` reach the minutes; then "已领取" when listed in
    // onlineRewardReceived, else "领取奖励" with the red dot.
    void Refresh(std::int64_t seconds);
    // Hints that the reward is not served; nothing is granted or listed.
    void OnGetBtnClick();

    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_CountLabel, m_DescriptionLabel;
    engine::Ref<engine::Button> m_GetBtn;
    engine::Ref<engine::Text> m_GetBtnLabel;
    engine::Ref<engine::GameObject> m_RedDot;

private:
    std::shared_ptr<const WelfareOnlineConfig> m_Config;
    int m_Index = 0;
    engine::Subscription m_GetListener;
};

}  // namespace game

// One service cell of the logistics page: title, description, rewards, and the days left or the
// permanent hint.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/shop/privilege/LogisticsServiceConfig.hpp"

namespace game {

class RewardItem;

class LogisticsServiceItem : public engine::Component {
public:
    static constexpr int REWARD_CELLS = 3;

    const std::shared_ptr<LogisticsServiceConfig>& config() const { return m_Config; }
    // Binds the row and builds the cell from it.
    void SetConfig(std::shared_ptr<LogisticsServiceConfig> config);
    // The days left of the cell's service for the current player.
    void RefreshRemainDays();

    // The cell's tree under `parent`, named `name`.
    static LogisticsServiceItem* Create(engine::GameObject* parent, const std::string& name);

    engine::Ref<engine::Text> m_TitleLabel, m_DescriptionLabel, m_PermanentHintLabel, m_RemainDaysLabel;
    engine::Ref<engine::GameObject> m_RemainDaysRoot, m_RewardItemContainer;
    std::vector<RewardItem*> m_RewardItems;

private:
    void Find();

    std::shared_ptr<LogisticsServiceConfig> m_Config;
    bool m_Found = false;
};

}  // namespace game

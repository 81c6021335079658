// The target page of the mission panel: one row per statistic with its stage on offer.
#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class AchievementItem;
class ItemSpawner;
class RedDot;

class ActivityMissionPageTarget : public UIPageBase {
public:
    static constexpr const char* ROWS = "Rows";
    static constexpr const char* RED_DOT = "PageRedDot";

    const std::vector<engine::Ref<AchievementItem>>& achievementItems() const { return m_AchievementItems; }

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    engine::Ref<ItemSpawner> m_ItemSpawner;
    std::vector<engine::Ref<AchievementItem>> m_AchievementItems;
    engine::Ref<RedDot> m_ParentRedDot;
};

}  // namespace game

// One target-mission row: the stage on offer of one statistic, its progress and rewards, and the
// claim of the stage.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/missions/StatType.hpp"

namespace game {

// Declarations are enough, since the class holds these types only through pointers, shared_ptr and
// Ref.
struct AchievementConfig;
class ActivityMissionPageTarget;
class ItemSpawner;
class RedDot;
class RewardItem;

class AchievementItem : public engine::Component {
public:
    static constexpr const char* DESCRIPTION_LABEL = "DescriptionLabel";
    static constexpr const char* SLIDER = "Slider";
    static constexpr const char* SLIDER_LABEL = "SliderLabel";
    static constexpr const char* BUTTON = "Btn";
    static constexpr const char* RECEIVE_IMG = "ReceiveImg";
    static constexpr const char* RECEIVE_BACKGROUND = "ReceiveBackgroundImg";
    static constexpr const char* RED_DOT = "RedDot";
    static constexpr const char* REWARDS = "Rewards";

    // Names the row by statistic and stage, the same pair that
    // AchievementManager::GetAchievementConfig takes, where stages count from 0.
    void SetData(StatType statType, int stage);
    void Refresh();
    engine::Task<void> ClaimAsync();

    StatType statType() const { return m_StatType; }
    int stage() const { return m_Stage; }
    const std::shared_ptr<AchievementConfig>& config() const { return m_Config; }
    RedDot* redDot() const { return m_RedDot.Get(); }
    void SetParentPage(ActivityMissionPageTarget* page);

    // Static and returning the object, so that BuildTargetPage can pass its address to the
    // ItemSpawner of the target page as the row factory.
    static engine::GameObject* Create(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> m_DescriptionLabel;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Text> m_SliderLabel;
    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::Text> m_BtnLabel;
    engine::Ref<engine::GameObject> m_ReceiveImg;
    engine::Ref<engine::GameObject> m_ReceiveBackgroundImg;
    engine::Ref<RedDot> m_RedDot;
    engine::Ref<ItemSpawner> m_RewardItemSpawner;
    std::vector<RewardItem*> m_RewardItems;
    // The default is the enum value 0, which is also the real statistic totalGold, so this field
    // alone can't tell that no data has been set.
    StatType m_StatType{};
    int m_Stage = 0;
    // The shared pointer keeps the config row alive for this item even after AchievementManager
    // has dropped its cached table.
    std::shared_ptr<AchievementConfig> m_Config;
    engine::Ref<ActivityMissionPageTarget> m_ParentPage;
    engine::Subscription m_Click;
};

}  // namespace game

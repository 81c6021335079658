// One bounty of the elite-bounty list: its boss, danger, team bonus, rewards, and the track and
// cancel buttons.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/reward/Reward.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class RarityItem;
class RewardItem;
class SimpleSkeletonAnimator;
class TeamAdditionDisplay;
struct EliteBountyData;

class EliteBountyItem : public engine::Component {
public:
    // An item with its boss root, danger, three reward cells, buttons and mask under `parent`.
    static EliteBountyItem* Create(engine::GameObject* parent);
    // The bounty's position in the list; refreshes.
    void SetPosition(int index);
    engine::Task<void> RefreshItem();
    engine::Task<void> OnTrackButton();
    engine::Task<void> OnCancelButton();
    int index() const { return m_Index; }
    // Space-time energy 1, items 501001 and 502001 times the difficulty.
    static std::vector<Reward> DisplayedRewards(int difficulty);

    engine::Transform* m_MonsterRoot = nullptr;
    RarityItem* m_DangerItem = nullptr;
    TeamAdditionDisplay* m_TeamAdditionDisplay = nullptr;
    std::vector<RewardItem*> m_RewardItems;
    engine::Button* m_TrackButton = nullptr;
    engine::Button* m_CancelButton = nullptr;
    engine::GameObject* m_CompletedMask = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int m_Index = 0;
    EliteBountyData* m_Data = nullptr;
    int m_BossId = 0;
    SimpleSkeletonAnimator* m_Figure = nullptr;
    engine::Subscription m_TrackClick, m_CancelClick;
};

}  // namespace game

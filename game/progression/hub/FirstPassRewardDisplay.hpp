// The bubble over a chapter point that shows what the level's first pass gives: gold, training
// books, unpurified crystals when any, and the random-equipment hint (the BT edition: an item instead).
#pragma once

#include <array>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "game/progression/BattleReward.hpp"

namespace game {

class BattleRewardItem;
class ChapterPoint;

class FirstPassRewardDisplay : public engine::Component {
public:
    static constexpr int BT_ITEM_ID = 511005;
    static constexpr int BT_ITEM_COUNT = 10;

    // Ignored while a request is in flight; else hides, follows the point, asks "calculateRewards"
    // and shows.
    engine::Task<void> Show(ChapterPoint* chapterPoint);
    void Hide();
    bool isFetching() const { return m_IsFetching; }
    // The cells' rewards from a reply: gold, books, crystals above 0; none hides a cell.
    static std::array<std::optional<BattleReward>, 3> CellRewards(const std::vector<BattleReward>& rewards);

    // 0 gold, 1 training books, 2 unpurified crystals, 3 the BT edition's item.
    std::array<BattleRewardItem*, 4> m_RewardItems{};
    engine::GameObject* m_RandomEquipmentInfoItem = nullptr;

protected:
    void LateUpdate() override;

private:
    static void SetCell(BattleRewardItem* cell, const std::optional<BattleReward>& reward);

    engine::Ref<engine::Transform> m_CurrentChapterPointTransform;
    bool m_IsFetching = false;
};

}  // namespace game

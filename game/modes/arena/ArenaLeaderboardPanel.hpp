// The arena leaderboard: a recycling list of arena cards in ranking order, each with its ranking's
// rewards, its team and its profile.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/arena/ArenaPlayerData.hpp"
#include "game/ui/RecordGridView.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class RewardItem;

class ArenaLeaderboardCell : public engine::Component {
public:
    void UpdateContent(std::shared_ptr<ArenaPlayerData> data);
    const std::shared_ptr<ArenaPlayerData>& data() const { return m_Data; }
    const std::vector<RewardItem*>& rewardItems() const { return m_RewardItems; }

    engine::Image* m_AvatarImage = nullptr;
    engine::Button* m_AvatarButton = nullptr;
    engine::Text* m_RankingLabel = nullptr;
    engine::Text* m_NameLabel = nullptr;
    engine::Text* m_LevelLabel = nullptr;
    engine::Text* m_PointLabel = nullptr;
    engine::Text* m_CELabel = nullptr;
    engine::Button* m_ViewTeamButton = nullptr;
    engine::GameObject* m_RewardRoot = nullptr;

protected:
    void Awake() override;

private:
    std::shared_ptr<ArenaPlayerData> m_Data;
    std::vector<RewardItem*> m_RewardItems;
    std::vector<engine::Subscription> m_Listeners;
};

class ArenaLeaderboardScrollView : public RecordGridView<ArenaPlayerData, ArenaLeaderboardCell> {
public:
    static constexpr float CELL_HEIGHT = 150;
    void UpdateDatas(List datas) { UpdateContents(std::move(datas)); }
    // Redraws the cells, then centres cell `index`; a jump that fails leaves the view where it was.
    void JumpToCell(int index);
};

class ArenaLeaderboardPanel : public UISubPanelLimitedBase<ArenaPanel> {
public:
    engine::Task<void> FetchData(ArenaType arenaType);
    ArenaLeaderboardScrollView* scrollView() const { return m_ScrollView; }
    engine::GameObject* emptyHint() const { return m_EmptyHint; }

protected:
    void OnInit() override;

private:
    ArenaLeaderboardScrollView* m_ScrollView = nullptr;
    engine::GameObject* m_EmptyHint = nullptr;
};

// The list under `parent`, with its recycling grid and cell template.
ArenaLeaderboardScrollView* BuildArenaLeaderboardScrollView(engine::GameObject* parent, engine::Vector2 size);

}  // namespace game

// The storm's damage board of the current or the previous period: a recycling list of players with
// their damage, combat power and extra reward, each opening that player's team or profile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/modes/world_boss/STSPlayerData.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/ui/RecordGridView.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class STSLeaderboardCell : public engine::Component {
public:
    static constexpr const char* DEFAULT_AVATAR = "Avatar01";

    // The extra reward in percent of a ranking; a ranking below 1 counts as the fourth to tenth.
    static int GetExtraRewardPercent(int ranking);
    // The avatar sprite of a key from another player: a key of the "Avatar" set ("Avatar" and two
    // digits), else the default.
    static std::string AvatarSpriteName(const std::string& avatar);
    void UpdateContent(std::shared_ptr<STSPlayerData> data);
    const std::shared_ptr<STSPlayerData>& data() const { return m_Data; }

    engine::Image* m_AvatarImage = nullptr;
    engine::Button* m_AvatarButton = nullptr;
    engine::Text* m_RankingLabel = nullptr;
    engine::Text* m_NameLabel = nullptr;
    engine::Text* m_LevelLabel = nullptr;
    engine::Text* m_DamageLabel = nullptr;
    engine::Text* m_CELabel = nullptr;
    engine::Text* m_RewardLabel = nullptr;
    engine::Button* m_ViewTeamButton = nullptr;

protected:
    void Awake() override;

private:
    std::shared_ptr<STSPlayerData> m_Data;
    std::vector<engine::Subscription> m_Listeners;
};

class STSLeaderboardScrollView : public RecordGridView<STSPlayerData, STSLeaderboardCell> {
public:
    static constexpr float CELL_HEIGHT = 140;
    void UpdateDatas(List datas) { UpdateContents(std::move(datas)); }
    // Redraws the cells, then centres cell `index`; a jump that fails leaves the view where it was.
    void JumpToCell(int index);
};

class STSLeaderboardPanel : public UISubPanelLimitedBase<SpaceTimeStormPanel> {
public:
    engine::Task<void> FetchLeaderboard(bool isPrevious);
    // The toggle: on is the current period, off the previous one.
    void OnValueChanged(bool isOn);

    STSLeaderboardScrollView* scrollView() const { return m_ScrollView; }
    engine::Toggle* toggle() const { return m_Toggle; }
    engine::GameObject* emptyHint() const { return m_EmptyHint; }

protected:
    void OnInit() override;
    void OnShow() override;

private:
    STSLeaderboardScrollView* m_ScrollView = nullptr;
    engine::Toggle* m_Toggle = nullptr;
    engine::GameObject* m_EmptyHint = nullptr;
    std::vector<engine::Subscription> m_Listeners;
};

// The list under `parent`, with its recycling grid and cell template.
STSLeaderboardScrollView* BuildSTSLeaderboardScrollView(engine::GameObject* parent, engine::Vector2 size);

}  // namespace game

// The arena team view: the player's own joint-training team to edit (saved when the view hides), or
// an opponent's or a leaderboard player's team to look at, the opponent's with its challenge.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/arena/ArenaPlayerData.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class BattleMemberItem;
class TeamAdditionDisplay;

class ArenaTeamPanel : public UISubPanelLimitedBase<ArenaPanel> {
public:
    ArenaTeamType teamType = ArenaTeamType::Self;
    BattleFieldType battleFieldType = BattleFieldType::联合训练;
    int opponentIndex = -1;

    // Callers show the view first.
    ArenaTeamPanel* ConfigTeam(ArenaTeamType type, const ArenaPlayerData& playerData, int index);
    void AutoConfig();
    void Save();
    void ChallengeOpponent();
    // The own team's upload when the view hides; the card takes the slots' members either way.
    engine::Task<void> SaveTeamConfigAsync();

    const std::vector<BattleMemberItem*>& slots() const { return m_Slots; }
    engine::Text* titleLabel() const { return m_TitleLabel; }
    engine::Button* autoConfigButton() const { return m_AutoConfigButton; }
    engine::Button* saveButton() const { return m_SaveButton; }
    engine::Button* challengeButton() const { return m_ChallengeButton; }

protected:
    void OnInit() override;
    void OnHide() override;

private:
    bool IsOwnJointTraining() const;
    void OnSlotChanged();

    std::vector<BattleMemberItem*> m_Slots;
    engine::Text* m_TitleLabel = nullptr;
    engine::Button* m_AutoConfigButton = nullptr;
    engine::Button* m_SaveButton = nullptr;
    engine::Button* m_ChallengeButton = nullptr;
    TeamAdditionDisplay* m_TeamAdditionDisplay = nullptr;
    bool m_Configured = false;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game

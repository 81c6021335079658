// The storm's team view: the player's saved storm team to edit and save, or another player's team
// to look at, with a tip on each slot whose member's career earns this week's bonus.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
}

namespace game {

class BattleMemberItem;
class TeamAdditionDisplay;
struct STSPlayerData;

class STSTeamPanel : public UISubPanelLimitedBase<SpaceTimeStormPanel> {
public:
    static constexpr const char* BONUS_TIP = "BonusTip";

    // Callers show the view first.
    STSTeamPanel* ConfigTeam(std::shared_ptr<STSPlayerData> data);
    void RefreshCareerTips();
    void AutoConfig();
    // Clears the saved team's uuids of members the player no longer has, then uploads it; hides on success.
    engine::Task<void> SaveAsync();

    bool isSelf() const { return m_IsSelf; }
    const std::vector<BattleMemberItem*>& slots() const { return m_Slots; }
    // The bonus tip of slot `index`, or null.
    engine::GameObject* TipOf(std::size_t index) const { return index < m_Tips.size() ? m_Tips[index] : nullptr; }
    engine::Button* autoConfigButton() const { return m_AutoConfigButton; }
    engine::Button* saveButton() const { return m_SaveButton; }
    TeamAdditionDisplay* teamAdditionDisplay() const { return m_TeamAdditionDisplay; }

protected:
    void OnInit() override;
    void OnHide() override;

private:
    void OnSlotChanged();

    std::vector<BattleMemberItem*> m_Slots;
    std::vector<engine::GameObject*> m_Tips;  // by slot; null where a slot has none
    engine::Button* m_AutoConfigButton = nullptr;
    engine::Button* m_SaveButton = nullptr;
    TeamAdditionDisplay* m_TeamAdditionDisplay = nullptr;
    bool m_IsSelf = false;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game

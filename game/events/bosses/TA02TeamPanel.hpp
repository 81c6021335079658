// The team of a player on the bonfire leaderboard, read-only, on the bonfire boss's battle field.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class BattleMemberItem;
class TeamAdditionDisplay;
struct TA02LeaderboardPlayerData;

class TA02TeamPanel : public UISubPanelBase {
public:
    TA02TeamPanel* ConfigTeam(const std::shared_ptr<TA02LeaderboardPlayerData>& playerData);
    const std::vector<BattleMemberItem*>& battleMemberItems() const { return m_BattleMemberItems; }
    TeamAdditionDisplay* teamAdditionDisplay() const { return m_TeamAdditionDisplay; }

protected:
    void OnInit() override;

private:
    engine::GameObject* m_BattleMemberItemRoot = nullptr;
    std::vector<BattleMemberItem*> m_BattleMemberItems;
    TeamAdditionDisplay* m_TeamAdditionDisplay = nullptr;
};

}  // namespace game

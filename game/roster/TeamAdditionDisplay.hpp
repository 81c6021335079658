// The team-bonus widget of the battle screen: it shows a copy of a side's bonus levels.
#pragma once

#include <map>

#include "engine/core/GameObject.hpp"
#include "game/roster/TeamAdditionType.hpp"

namespace game {

class TeamAdditionDisplay : public engine::Component {
public:
    void SetTeamAdditionDict(const std::map<TeamAdditionType, int>& additionDict) { m_TeamAdditionDict = additionDict; }
    const std::map<TeamAdditionType, int>& teamAdditionDict() const { return m_TeamAdditionDict; }

private:
    std::map<TeamAdditionType, int> m_TeamAdditionDict;
};

}  // namespace game

// The regiment panels: the regiment panel with the player's regiment record, and the battle line's
// monster being challenged.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

struct RegimentBattlelineMonsterBuff {
    AttributeType type{};
    float value = 0;
};
BOOST_DESCRIBE_STRUCT(RegimentBattlelineMonsterBuff, (), (type, value))

struct RegimentBattlelineMonsterInfo {
    int id = 0;
    RegimentBattlelineMonsterBuff buff;
};
BOOST_DESCRIBE_STRUCT(RegimentBattlelineMonsterInfo, (), (id, buff))

struct RegimentInfo {
    std::vector<RegimentBattlelineMonsterInfo> battlelineMonsterInfos;
};
BOOST_DESCRIBE_STRUCT(RegimentInfo, (), (battlelineMonsterInfos))

class RegimentPanel : public UIPanelBase {
public:
    // Fetches the player's regiment and its members.
    static engine::Task<void> FetchRegimentInfoAsync(bool forceFetch);

    static RegimentInfo regimentInfo;
};

class RegimentBattlelinePanel {
public:
    static int currentMonsterIndex;  // the battle-line monster being challenged
};

}  // namespace game

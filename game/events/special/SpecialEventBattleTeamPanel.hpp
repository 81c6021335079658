// The special-event team panel, a sub-panel of the driving HUD opened at a battle point; here only
// the spawn values of the repeat mode it holds.
#pragma once

#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class SpecialEventBattleTeamPanel : public UISubPanelBase {
public:
    // Level 200, attribute rate 3 and rarity 10; positions stay empty.
    static const MonsterSpawnConfig monsterSpawnConfig;
};

inline const MonsterSpawnConfig SpecialEventBattleTeamPanel::monsterSpawnConfig = [] {
    MonsterSpawnConfig config;
    config.level = 200;
    config.attrRate = 3;
    config.rarity = 10;
    return config;
}();

}  // namespace game

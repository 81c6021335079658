/*
 * After a real-time wait that ignores the time scale, starts two damage-reducing buffs on each
 * living unit of the red team. The battle is looked up after the wait, so one that has gone by
 * then ends the skill quietly.
 */
#include "game/battle/skills/GroupWeakening.hpp"

#include <vector>

#include "engine/async/Waits.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"

namespace game {

engine::Task<void> 群体削弱::OnExecute() {
    co_await engine::DelayUnscaledAsync(DEFAULT_EXECUTE_TIME / 1000.0f);
    BattleExecuter* battle = battleExecuter();
    if (!battle) co_return;
    const int value = SkillParam(0);
    const int rounds = SkillParam(1);
    // A copy: an addition that ends a unit must not shift the walk.
    const std::vector<BattleUnit*> enemies = battle->redTeam;
    for (BattleUnit* enemy : enemies) {
        // Checked on each turn of the walk, because additions started for earlier units may have
        // changed this one.
        if (!enemy || enemy->isDead()) continue;
        enemy->AddBuff(BuffType::物理伤害削弱, rounds, value, false, false, 0).Forget();
        enemy->AddBuff(BuffType::能量伤害削弱, rounds, value, false, false, 0).Forget();
    }
}

}  // namespace game

/*
 * Chooses one unit of the blue team after the opening wait and calls Revive on it, whether it has
 * fallen or is only hurt. The sort list is filled, read and emptied without an await in between,
 * so no cast sees another's entries.
 */
#include "game/battle/skills/Revival.hpp"

#include <algorithm>

#include "engine/async/Waits.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"

namespace game {

int 复活::HpComparer(const BattleUnit* a, const BattleUnit* b) {
    const float ra = a->hpRatio(), rb = b->hpRatio();
    return ra < rb ? -1 : rb < ra ? 1 : 0;
}

engine::Task<void> 复活::OnExecute() {
    co_await engine::DelayUnscaledAsync(DEFAULT_EXECUTE_TIME / 1000.0f);
    BattleExecuter* battle = battleExecuter();
    if (!battle) co_return;
    const std::vector<BattleUnit*>& team = battle->blueTeam;
    // Team order decides among several fallen units; the hp sort is used only when this search
    // finds none.
    auto dead = std::find_if(team.begin(), team.end(), [](BattleUnit* unit) { return unit && unit->isDead(); });
    BattleUnit* unit = dead != team.end() ? *dead : nullptr;
    if (!unit) {
        m_SortList.clear();
        std::copy_if(team.begin(), team.end(), std::back_inserter(m_SortList), [](BattleUnit* u) { return u; });
        // Stable, so that of equal ratios the earlier member is healed and a replay heals the same one.
        std::stable_sort(m_SortList.begin(), m_SortList.end(),
                         [](BattleUnit* a, BattleUnit* b) { return HpComparer(a, b) < 0; });
        if (!m_SortList.empty()) unit = m_SortList.front();
        m_SortList.clear();
    }
    // The parameter is a percentage: 25 becomes a share of 0.25. A team without units does
    // nothing.
    if (unit) unit->Revive(static_cast<float>(SkillParam(0)) * 0.01f).Forget();
}

}  // namespace game

/*
 * Resolves the nearest enemy and the units struck along with it before the cast, then hands them
 * with the two configured rates to 净化射击::PurifyAndPierce once the cast has finished.
 */
#include "game/battle/skills/AdvancedPurifyingShot.hpp"

#include <memory>
#include <vector>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/skills/SpreadPurgeShots.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

using skill_steps::Additions;

void 高级净化射击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // Without a config the values of the last refresh stay in place, or 0 when there was none.
    if (!config) return;
    m_MDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    m_ExtraMDP = skill_steps::Leveled(*config, 1, skillLevel, Additions::Both, 1);
}

std::string 高级净化射击::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_MDP, ColorDefine::MIX_DAMAGE_COLOR));
}

engine::Task<void> 高级净化射击::OnExecute(BattleUnit* user) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    // Both rates are copied before the first wait, so a RefreshValues during the cast does not
    // change this shot.
    const auto baseRate = static_cast<float>(m_MDP), extraRate = static_cast<float>(m_ExtraMDP);
    const std::vector<BattleUnit*> struck = 净化射击::StruckUnits(target);
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto shot = 净化射击::PurifyAndPierce(user, struck, baseRate, extraRate);
    co_await shot;
}

}  // namespace game

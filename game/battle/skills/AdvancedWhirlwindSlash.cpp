/*
 * Gathers the living enemies, raises the configured energy percentage by the anger bonus and
 * leaves the spin itself to 旋风斩::Whirl.
 */
#include "game/battle/skills/AdvancedWhirlwindSlash.hpp"

#include <memory>
#include <vector>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/WhirlwindSlash.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
}  // namespace

void 高级旋风斩::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDP = Steps::Leveled(*config, 0, 0, skillLevel);
    m_AttackCount = Steps::Value(*config, 1);
}

engine::Task<void> 高级旋风斩::OnExecute(BattleUnit* user) {
    std::vector<BattleUnit*> targets = Steps::LivingEnemies(user);
    if (targets.empty()) co_return;
    // The bonus is worked out from the base and added to it: a base of 120 with a bonus of 30
    // gives 150.
    const int edp = m_EDP + Steps::ExtraAngerBonus(user, m_EDP);
    // The target list is moved out here, so it must not be read after this call.
    auto whirl = 旋风斩::Whirl(user, std::move(targets), m_AttackCount,
                               SkillExtraInfo::Create(0, static_cast<float>(edp), damageType()));
    co_await whirl;
}

std::string 高级旋风斩::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR));
}

}  // namespace game

/*
 * Loads two percentages and a unit count from the config and leaves the whole attack to
 * 碎冰击::Crush.
 */
#include "game/battle/skills/AdvancedIceCrushStrike.hpp"

#include <memory>

#include "game/battle/skills/IceCrushStrike.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
}  // namespace

void 高级碎冰击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // Without a config the previous values stay in force.
    if (!config) return;
    m_PDP = Steps::Leveled(*config, 0, 0, skillLevel);
    m_UnitCount = Steps::Value(*config, 1);
    m_PDP2 = Steps::Leveled(*config, 2, 1, skillLevel);
}

// The anger bonus is worked out for each cast and not stored: with 120 and a bonus of 30 the first
// hit uses 150, while the description still shows 120.
engine::Task<void> 高级碎冰击::OnExecute(BattleUnit* user) {
    // Physical on every hit, whatever the row says; the surplus anger raises the first hit only.
    auto crush = 碎冰击::Crush(
        user, {m_PDP + Steps::ExtraAngerBonus(user, m_PDP), m_UnitCount, m_PDP2, DamageType::物理, CLOSING_WAIT_MS});
    co_await crush;
}

std::string 高级碎冰击::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                           Steps::Percent(m_PDP2, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

}  // namespace game

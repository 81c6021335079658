/*
 * Heals several allies with one shared amount. RefreshValues turns the config row into a base
 * percentage and a base count; OnExecute raises copies of them for exclusive gear, parts the
 * living allies into wounded and unhurt, picks the targets from both and hands them to the common
 * nursing step. The description reads the members, so it shows the values without the gear's
 * bonus.
 */
#include "game/battle/skills/EfficientNursing.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/skills/MedicSkillSteps.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
using Medic = MedicSkillSteps;
}  // namespace

void 高效护理::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) {
        // Without a row both values drop to 0, so numbers of an earlier refresh do not linger.
        m_HealPercent = m_HealCount = 0;
        return;
    }
    m_HealPercent = skill_steps::Leveled(*config, 0, skillLevel, skill_steps::Additions::FirstOnly, 0);
    m_HealCount = skill_steps::Leveled(*config, 1, skillLevel, skill_steps::Additions::SecondOnly, 0);
}

engine::Task<void> 高效护理::OnExecute(BattleUnit* user) {
    // Local copies: the gear's bonus must not pile up in the members from cast to cast.
    int healPercent = m_HealPercent;
    int healCount = m_HealCount;
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    // Gathered after the cast has been awaited, so the list fits the battle as it stands then.
    const std::vector<BattleUnit*> living = Medic::LivingAllies(user);
    const float exclusive = Steps::ExclusiveValue(user);
    if (exclusive > 0) {
        // With 20 percent and 2 allies refreshed, a gear value of 15 gives 35 percent and 3
        // allies.
        healPercent += engine::SaturatingToInt(exclusive);
        healCount += 1;
    }
    std::vector<BattleUnit*> wounded, unhurt;
    Medic::SplitWounded(living, wounded, unhurt);
    RandomSource rng = DrawSource(*user);
    const std::vector<BattleUnit*> targets = Medic::NursingTargets(wounded, unhurt, healCount, rng);
    const UnitAttribute& attribute = user->attribute();
    const std::uint64_t amount =
        Medic::HealAmount(healPercent, std::max(attribute.energyDamage, attribute.physicalDamage));
    auto nurse = Medic::Nurse(user, targets, amount);
    co_await nurse;
    auto closing = Steps::Closing(user);
    co_await closing;
}

std::string 高效护理::GetDescription() const {
    return Steps::Describe(TYPE, StringExtensions::Colorful(engine::text::Format("{0}", m_HealCount),
                                                            ColorDefine::MIX_DAMAGE_COLOR),
                           Steps::Percent(m_HealPercent, ColorDefine::HEAL_COLOR));
}

}  // namespace game

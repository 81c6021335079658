/*
 * Strikes random enemies while the user's energy damage is raised by its own energy defence, then
 * puts a debuff on the user. The order carries the result: the old debuff goes first, the bonus is
 * read from the defence, the damage of each target is calculated within the raise, and the new
 * debuff comes last. With no living enemy the skill ends before it touches a buff.
 */
#include "game/battle/skills/EnergyBurstImpact.hpp"

#include <memory>
#include <vector>

#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

using skill_steps::Additions;

namespace {
constexpr float EXPLOSION_DESPAWN = 1.2f;
// Longer than AFTER_STRIKE_MS, so the hits are due after the raise's scope has ended; they carry
// damage that was already calculated.
constexpr int HIT_DELAY_MS = 400;
constexpr int AFTER_STRIKE_MS = 200;
constexpr int ENERGY_BURST_IMPACT_CLOSING_MS = 100;
}  // namespace

void 爆能冲击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // A missing row leaves the values of the last refresh in place, or the initial zeros.
    if (!config) return;
    m_EDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    // The additions lower the debuff rather than raise it.
    const int base = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
    // Mirrors the additions' gain around the base: a base of 30 that the additions would lift to
    // 34 becomes 30 - (34 - 30) = 26.
    m_BuffValue = base - (skill_steps::Leveled(*config, 2, skillLevel, Additions::Both, 1) - base);
    m_UnitCount = skill_steps::Leveled(*config, 1, skillLevel, Additions::None);
    m_Round = skill_steps::Leveled(*config, 3, skillLevel, Additions::None);
}

std::string 爆能冲击::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR),
                                             skill_steps::ColoredPercent(m_BuffValue, ColorDefine::DEBUFF_COLOR));
}

std::uint64_t 爆能冲击::ConversionBonus(std::uint64_t energyDef, float exclusiveValue) {
    // A defence of 200 with a gear value of 50 gives a factor of 1.5 and a bonus of 300; without
    // gear the factor is 1. A float holds whole numbers exactly only up to 16777216, so larger
    // defences may be rounded.
    const float factor = exclusiveValue * 0.01f + 1;
    return engine::SaturatingCast<std::uint64_t>(factor * static_cast<float>(energyDef));
}

engine::Task<void> 爆能冲击::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> enemies = skill_steps::Living(*user, true);
    if (enemies.empty()) co_return;
    const int round = m_Round;
    const int buffValue = m_BuffValue;
    const float exclusive = skill_steps::ExclusiveValue(*user);
    const std::vector<BattleUnit*> targets = skill_steps::Draw(*user, enemies, m_UnitCount);
    const SkillExtraInfo record = SkillExtraInfo::Create(0, static_cast<float>(m_EDP), damageType());
    // Must come before the bonus below is read, or a debuff left from an earlier cast would shrink
    // the defence being converted.
    if (user->HasBuff(BuffType::能量防御削弱, false)) user->RemoveBuff(BuffType::能量防御削弱, false);

    {
        // The damage of every target is reckoned inside the conversion, though it lands later.
        skill_steps::EnergyDamageRaise conversion(user, ConversionBonus(user->attribute().energyDef, exclusive));
        auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
        co_await cast;
        for (BattleUnit* target : targets) {
            skill_steps::Spawn(*user, m_EnergyExplosionFX, target->GetHitPosition(), EXPLOSION_DESPAWN);
            const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
            // Not awaited, so the loop goes on at once and the targets are hit nearly together.
            target->DelayApplyDamage(HIT_DELAY_MS, damage).Forget();
        }
        skill_steps::Shake(*user, 0.4f, 10, 15);
        auto settle = skill_steps::Wait(*user, AFTER_STRIKE_MS);
        co_await settle;
    }
    // Applied after the raise has ended, so this cast's own debuff cannot lower its bonus.
    auto weaken = user->AddBuff(BuffType::能量防御削弱, round, buffValue, true, false, 0);
    co_await weaken;
    auto closing = skill_steps::Wait(*user, ENERGY_BURST_IMPACT_CLOSING_MS);
    co_await closing;
}

}  // namespace game

/*
 * Keeps a defence bonus in step with the loaded bullets and builds up a skill damage buff over
 * normal attacks. OnInit fixes the bonus per bullet and adds it for a full magazine; the end of an
 * action takes the old bonus off, recounts and adds the new one. Adding and taking off must use
 * the same m_BulletCount, so that field changes just between the two. The skill damage total grows
 * in OnNormalAttack and is cleared when a skill ends.
 */
#include "game/battle/actors/MissileBehaviour.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/ReloadCareerRules.hpp"
#include "game/battle/buffs/BuffBase.hpp"

namespace game {

namespace {
constexpr std::array<int, 4> SKILL_DAMAGE_ADDITIONS = {0, 20, 40, 60};

std::uint64_t Truncated(float value) { return engine::SaturatingCast<std::uint64_t>(value); }

// The defence changed by `sign` x the amount, never below 0.
void Shift(std::uint64_t& defence, std::uint64_t amount, int sign) {
    // The defence is unsigned, so the subtraction is capped to keep it from wrapping: 30 less 50
    // gives 0.
    defence = sign > 0 ? SaturatingAdd(defence, amount) : defence - std::min(defence, amount);
}

int LivingEnemies(const BattleUnit& self) {
    // Without a battle the count is 0, which fails the lone-enemy test in OnActionStarted.
    if (!self.battleExecuter) return 0;
    const auto& units = self.battleExecuter->allUnits();
    return static_cast<int>(std::count_if(units.begin(), units.end(), [&](const BattleUnit* other) {
        return other && other->unitForce() != self.unitForce() && !other->isDead();
    }));
}
}  // namespace

int BB_导弹兵::SkillDamageAdditionForLevel(int level) {
    return level >= 0 && level < static_cast<int>(SKILL_DAMAGE_ADDITIONS.size())
               ? SKILL_DAMAGE_ADDITIONS[static_cast<std::size_t>(level)]
               : 0;
}

int BB_导弹兵::skillDamageAddition() const {
    m_SkillDamageAddition = SkillDamageAdditionForLevel(careerAdditionLevel());
    return m_SkillDamageAddition;
}

float BB_导弹兵::defenceAddition() const {
    m_DefenceAddition = unit() ? reload_career::PassiveRate(unit()->careerRarityPassiveLevel) : 0.0f;
    return m_DefenceAddition;
}

std::string BB_导弹兵::GetDescription() const {
    return engine::text::Format(GetRawDescription(), skillDamageAddition());
}

void BB_导弹兵::ApplyBulletDefence(int sign) {
    BattleUnit* self = unit();
    if (!self) return;
    // At passive level 2 the share is 0.04, so a set-up defence of 1000 gives about 40 per bullet
    // and about 200 for five.
    const float bullets = static_cast<float>(m_BulletCount);
    Shift(self->attribute().energyDef, Truncated(m_EDefenceAddition * bullets), sign);
    Shift(self->attribute().physicalDef, Truncated(m_PDefenceAddition * bullets), sign);
}

void BB_导弹兵::OnInit() {
    BattleUnit* self = unit();
    if (!self) return;
    m_BulletCount = bulletCount;
    const float share = defenceAddition();
    // Both shares are taken before the bonus goes on; read afterwards, the defences would already
    // contain it and the bonus would feed on itself.
    m_EDefenceAddition = share * static_cast<float>(self->attribute().energyDef);
    m_PDefenceAddition = share * static_cast<float>(self->attribute().physicalDef);
    ApplyBulletDefence(1);
}

void BB_导弹兵::OnUnInit() { ApplyBulletDefence(-1); }

void BB_导弹兵::OnNormalAttack(BattleUnit* sender, BattleUnit* target) {
    BattleBehaviourBase::OnNormalAttack(sender, target);
    // The buff is given the running total, not the step: at level 2, three attacks pass 40, 80 and
    // 120. At level 0 the total stays 0 and no buff is added.
    m_TotalSkillDamageAddition += skillDamageAddition();
    if (m_TotalSkillDamageAddition < 1 || !unit()) return;
    unit()->AddBuff(BuffType::技能伤害增幅, BuffBase::ENDLESS_ROUND, m_TotalSkillDamageAddition, false, false, 0)
        .Forget();
}

engine::Task<void> BB_导弹兵::OnActionStarted(bool isSkill) {
    const BattleUnit* self = unit();
    // Set before the base starts the action, so the flag is already there for what reads it during
    // the skill.
    if (isSkill && self && reload_career::WornSuitValue(*self, EquipmentSuitName::集中火力) &&
        LivingEnemies(*self) == 1)
        oneTarget = true;
    auto base = BB_ReloadBase::OnActionStarted(isSkill);
    co_await base;
}

engine::Task<void> BB_导弹兵::OnActionEnded(bool isSkill) {
    BattleUnit* self = unit();
    if (isSkill) {
        // The total and the buff go together; a total left over would come back with the next
        // normal attack.
        m_TotalSkillDamageAddition = 0;
        if (self) self->RemoveBuff(BuffType::技能伤害增幅, false);
    }
    // Has to run while m_BulletCount still holds the number the present bonus was added for.
    ApplyBulletDefence(-1);
    const int fired = runner() ? runner()->currentBulletIndex : 0;
    // An emptied magazine counts as full: its reload has begun.
    m_BulletCount = bulletCount - (fired < bulletCount ? fired : 0);
    ApplyBulletDefence(1);
    oneTarget = false;
    co_return;
}

}  // namespace game

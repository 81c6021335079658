/*
 * Runs two stab skills that pair a physical hit with a heal based on the user's energy damage.
 * They share their setup: StabValues reads the percentages, AimBlow picks the target and builds
 * the attack, and Stab plays everything up to the weapon effect. After Stab each OnExecute
 * calculates the damage itself, and only a landed hit leads to a heal. 针剑 starts its heal beside
 * the damage, while 抽血 waits for the damage first and then chooses whom to heal, since the hit can
 * change who is alive.
 */
#include "game/battle/skills/InjectionSword.hpp"

#include <memory>
#include <optional>

#include "engine/core/Transform.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/MedicSkillSteps.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
using InjectionSwordMedic = MedicSkillSteps;
constexpr float INJECTION_SWORD_USE_DESPAWN = 1;
constexpr float INJECTION_SWORD_SWORD_DESPAWN = 1.6f;
constexpr float BLOODDRAW_DESPAWN = 1;
constexpr int DRAW_WAIT_MS = 600;
constexpr int INJECTION_SWORD_HEAL_WAIT_MS = 400;
constexpr float INJECTION_SWORD_HEAL_DESPAWN = 1;

// values[0] the physical percentage, values[1] the heal percentage, each with its additions.
void StabValues(const SkillBase& skill, int& pdp, int& healPercent) {
    const std::shared_ptr<SkillConfig> config = skill.skillConfig();
    // Without a config both values become 0 instead of keeping what they were, so the skill would
    // then hit and heal for zero percent.
    pdp = config ? Steps::Leveled(*config, 0, 0, skill.skillLevel) : 0;
    healPercent = config ? Steps::Leveled(*config, 1, 1, skill.skillLevel) : 0;
}

std::string StabDescription(SkillType type, int pdp, int healPercent) {
    return Steps::Describe(type, Steps::Percent(pdp, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                           Steps::Percent(healPercent, ColorDefine::HEAL_COLOR));
}

// The nearest enemy and the physical blow at it, whatever the row's type; no target without one.
struct Blow {
    // Callers unpack a Blow by position into target and attack, so the order of these two fields
    // matters.
    BattleUnit* target = nullptr;
    SkillExtraInfo attack;
};
Blow AimBlow(BattleUnit* user, int pdp) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    // The attack is built even when target is null; each caller tests target before it uses either
    // one. The physical type is fixed here and the skill's own damageType() is not asked.
    return {target, SkillExtraInfo::Create(static_cast<float>(pdp), 0, DamageType::物理)};
}

// The cast, the run to the target, the blow's animation and the weapon's effect.
engine::Task<void> Stab(BattleUnit* user, BattleUnit* target) {
    // Copied before the approach, so the effect is the one the user had when the stab began.
    const std::string use = user->effects().use;
    auto approach = Steps::CastAndApproach(user, target);
    co_await approach;
    auto strike = Steps::Strike(user);
    co_await strike;
    Steps::Spawn(user, use, user->GetAttackPosition(), Steps::Facing(user), INJECTION_SWORD_USE_DESPAWN);
}
}  // namespace

// ---- 针剑 ----

void 针剑::RefreshValues() { StabValues(*this, m_PDP, m_HealPercent); }

engine::Task<void> 针剑::OnExecute(BattleUnit* user) {
    // Taken before the first co_await together with the blow, so the cast keeps the percentages it
    // started with.
    const int healPercent = m_HealPercent;
    const auto [target, attack] = AimBlow(user, m_PDP);
    if (!target) co_return;

    auto stab = Stab(user, target);
    co_await stab;
    Steps::Spawn(user, INJECTION_SWORD_FX, target->GetHitPosition(), Steps::Facing(user), INJECTION_SWORD_SWORD_DESPAWN);
    const DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
    // The heal depends on energyDamage, not on the damage dealt, so a weak hit heals as much as a
    // strong one. It is started before the damage is applied and is not awaited, so both can run
    // at once.
    if (damage.isHit)
        user->ApplyHeal(user, InjectionSwordMedic::HealAmount(healPercent, user->attribute().energyDamage), false).Forget();
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    Steps::Shake(user, 0.2f, 5, 15, 90);
    auto finish = Steps::ReturnAndClose(user);
    co_await finish;
}

std::string 针剑::GetDescription() const { return StabDescription(TYPE, m_PDP, m_HealPercent); }

// ---- 抽血 ----

void 抽血::RefreshValues() { StabValues(*this, m_PDP, m_HealPercent); }

engine::Task<void> 抽血::OnExecute(BattleUnit* user) {
    const int healPercent = m_HealPercent;
    const auto [target, attack] = AimBlow(user, m_PDP);
    // With no enemy the skill ends before the cast, so nothing is played and nobody is healed.
    if (!target) co_return;

    auto stab = Stab(user, target);
    co_await stab;
    // Settled before the 600 ms draw, so changes to either unit during that wait do not alter the
    // hit.
    const DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
    // The blood is drawn into the user's syringe, at the user.
    Steps::Spawn(user, BLOODDRAW_FX, user->GetAttackPosition(), Steps::Facing(user), BLOODDRAW_DESPAWN);
    auto draw = Steps::Delay(user, DRAW_WAIT_MS);
    co_await draw;
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    Steps::Shake(user, 0.3f, 10, 10, 90);

    // The allies are gathered after the damage is done, so units that fell to it are left out. The
    // user counts among its own allies and can be the weakest.
    BattleUnit* weakest = damage.isHit ? InjectionSwordMedic::Weakest(InjectionSwordMedic::LivingAllies(user)) : nullptr;
    // A miss, or no one left to heal (the user fell to reflected damage): back to the slot and done.
    if (!weakest) {
        // This path returns at once and so leaves out the closing wait at the end.
        auto back = user->Return(Steps::MOVE_SPEED);
        co_await back;
        co_return;
    }
    // Read before any walking, so the heal's size stays the same however long the way to the ally
    // takes.
    const std::uint64_t amount = InjectionSwordMedic::HealAmount(healPercent, user->attribute().energyDamage);
    // A user who heals itself goes back to its slot first and is healed there. For another ally
    // the order is turned round: walk to it, heal it, then return.
    if (weakest == user) {
        auto back = user->Return(Steps::MOVE_SPEED);
        co_await back;
        Steps::Spawn(user, InjectionSwordMedic::HEAL_FX, user->moveableTransform()->Position(), INJECTION_SWORD_HEAL_DESPAWN);
        auto wait = Steps::Delay(user, INJECTION_SWORD_HEAL_WAIT_MS);
        co_await wait;
        auto heal = user->ApplyHeal(user, amount, false);
        co_await heal;
    } else {
        // Moves straight from the enemy to the ally, without a stop at the user's own slot.
        auto walk = user->MoveTo(weakest, Steps::MOVE_SPEED);
        co_await walk;
        Steps::Spawn(user, InjectionSwordMedic::HEAL_FX, weakest->moveableTransform()->Position(), INJECTION_SWORD_HEAL_DESPAWN);
        auto wait = Steps::Delay(user, INJECTION_SWORD_HEAL_WAIT_MS);
        co_await wait;
        auto heal = weakest->ApplyHeal(user, amount, false);
        co_await heal;
        auto back = user->Return(Steps::MOVE_SPEED);
        co_await back;
    }
    // Both heal paths meet here, after the heal has finished and the user is back.
    auto closing = Steps::Closing(user);
    co_await closing;
}

std::string 抽血::GetDescription() const { return StabDescription(TYPE, m_PDP, m_HealPercent); }

}  // namespace game

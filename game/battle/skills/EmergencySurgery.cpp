/*
 * Treats a single patient: after the cast it picks one, walks over, plays the surgery and heal
 * effects, revives or heals, and walks back. Whether the patient is dead is asked again after the
 * operation, so the outcome follows its state at that moment and not at the choice. The amount, by
 * contrast, is fixed before the walk. Exclusive gear acts twice, on the amount early and through a
 * buff at the end.
 */
#include "game/battle/skills/EmergencySurgery.hpp"

#include <memory>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/skills/MedicSkillSteps.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
using EmergencySurgeryMedic = MedicSkillSteps;
// The DESPAWN values go to Spawn and the MS values to Delay. Nothing ties them together, so a
// longer wait does not keep its effect on screen longer.
constexpr float CAST_DESPAWN = 1;
constexpr float SURGERY_DESPAWN = 1.8f;
constexpr float HEAL_DESPAWN = 1;
constexpr float REBIRTH_DESPAWN = 2;
constexpr int SURGERY_WAIT_MS = 1500;
constexpr int HEAL_WAIT_MS = 400;
constexpr int REVIVE_WAIT_MS = 1500;

// A dead ally drawn at random, else the weakest living one; null for a user outside a battle.
BattleUnit* Patient(BattleUnit* user) {
    if (!user->battleExecuter) return nullptr;
    std::vector<BattleUnit*> dead;
    for (BattleUnit* unit : user->battleExecuter->allUnits())
        if (unit && unit->unitForce() == user->unitForce() && unit->isDead()) dead.push_back(unit);
    // The random source is made only below this line, so choosing a living patient draws nothing
    // here.
    if (dead.empty()) return EmergencySurgeryMedic::Weakest(EmergencySurgeryMedic::LivingAllies(user));
    RandomSource rng = DrawSource(*user);
    return CollectionExtensions::RandomElement(&dead, rng);
}

// The surgery's and then the heal's effect on the patient, each with its wait.
engine::Task<void> Operate(BattleUnit* user, BattleUnit* patient, const std::string& healFx) {
    // The position is read anew for each effect, so the heal effect appears where the patient is
    // after the surgery's wait.
    Steps::Spawn(user, 急救手术::SURGERY_FX, patient->moveableTransform()->Position(), SURGERY_DESPAWN);
    auto surgery = Steps::Delay(user, SURGERY_WAIT_MS);
    co_await surgery;
    Steps::Spawn(user, healFx, patient->moveableTransform()->Position(), HEAL_DESPAWN);
    auto wait = Steps::Delay(user, HEAL_WAIT_MS);
    co_await wait;
}
}  // namespace

void 急救手术::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    m_HealPercent = config ? Steps::Leveled(*config, 0, 0, skillLevel) : 0;
}

float 急救手术::ReviveRate(std::uint64_t amount, std::uint64_t maxHp) {
    // 300 on a maximum of 1200 gives 0.25. The quotient is not capped here: 1500 on 1000 gives
    // 1.5. The test for 0 keeps the division from yielding infinity or NaN.
    return maxHp == 0 ? 1.0f : static_cast<float>(amount) / static_cast<float>(maxHp);
}

engine::Task<void> 急救手术::OnExecute(BattleUnit* user) {
    int healPercent = m_HealPercent;
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    BattleUnit* target = Patient(user);
    // No patient ends the skill right after the cast, without a walk or the closing wait.
    if (!target) co_return;
    const float exclusive = Steps::ExclusiveValue(user);
    if (exclusive > 0) healPercent += engine::SaturatingToInt(exclusive);
    const std::uint64_t amount = EmergencySurgeryMedic::HealAmount(healPercent, user->attribute().energyDamage);

    // A user who is its own patient stays in place and goes straight to the heal; the dead branch
    // exists only for others.
    if (target != user) {
        auto walk = user->MoveTo(target, Steps::MOVE_SPEED);
        co_await walk;
        Steps::Spawn(user, BattleUnit::DEFAULT_CAST_FX, user->GetAttackPosition(), CAST_DESPAWN);
        auto operate = Operate(user, target, m_HealFX);
        co_await operate;
        if (target->isDead()) {
            Steps::Spawn(user, REBIRTH_FX, target->moveableTransform()->Position(), REBIRTH_DESPAWN);
            Steps::Shake(user, 0.4f, 10, 15, 90);
            // Started without being awaited: the fixed delay below sets the pace, so the revival
            // may still be running when the script goes on. Revive takes a share of the maximum,
            // whereas ApplyHeal takes the amount itself.
            target->Revive(ReviveRate(amount, target->maxHp)).Forget();
            auto revive = Steps::Delay(user, REVIVE_WAIT_MS);
            co_await revive;
        } else {
            auto heal = target->ApplyHeal(user, amount, false);
            co_await heal;
        }
        auto back = user->Return(Steps::MOVE_SPEED);
        co_await back;
    } else {
        auto operate = Operate(user, user, m_HealFX);
        co_await operate;
        auto heal = user->ApplyHeal(user, amount, false);
        co_await heal;
    }
    // A patient still reviving is dead yet and gets nothing.
    if (exclusive > 0) {
        auto conceal = target->AddBuff(BuffType::隐蔽, ENDLESS_ROUNDS, 0, false, false, 0);
        co_await conceal;
    }
    auto closing = Steps::Closing(user);
    co_await closing;
}

std::string 急救手术::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_HealPercent, ColorDefine::HEAL_COLOR));
}

}  // namespace game

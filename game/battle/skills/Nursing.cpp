/*
 * Both skills turn a percentage from the config into a heal based on the user's energy damage.
 * RefreshValues stores the percentage in a member and OnExecute copies it to a local before the
 * first await, so a refresh in mid-cast leaves the running cast alone. Targets and the heal amount
 * are settled only after the cast animation, from the allies living and the energy damage the user
 * has at that moment.
 */
#include "game/battle/skills/Nursing.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/skills/MedicSkillSteps.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
using NursingMedic = MedicSkillSteps;
constexpr float INJECTION_DESPAWN = 1.5f;
constexpr float NURSING_HEAL_DESPAWN = 1;
constexpr int INJECTION_WAIT_MS = 500;
}  // namespace

// ---- 打一针 ----

void 打一针::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // A missing config yields 0 rather than the value of an earlier refresh.
    m_HealPercent = config ? Steps::Leveled(*config, 0, 0, skillLevel) : 0;
}

engine::Task<void> 打一针::OnExecute(BattleUnit* user) {
    const int healPercent = m_HealPercent;
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    BattleUnit* target = NursingMedic::Weakest(NursingMedic::LivingAllies(user));
    if (!target) co_return;
    const std::uint64_t amount = NursingMedic::HealAmount(healPercent, user->attribute().energyDamage);
    // The user injects itself where it stands.
    const bool self = target == user;
    if (!self) {
        auto walk = user->MoveTo(target, Steps::MOVE_SPEED);
        co_await walk;
    }
    Steps::Spawn(user, INJECTION_FX, target->GetFootPosition(), INJECTION_DESPAWN);
    auto inject = Steps::Delay(user, INJECTION_WAIT_MS);
    co_await inject;
    Steps::Spawn(user, NursingMedic::HEAL_FX, target->moveableTransform()->Position(), NURSING_HEAL_DESPAWN);
    auto heal = target->ApplyHeal(user, amount, false);
    co_await heal;
    // Pairs with the walk above: a user that injected itself never left its place and has nothing
    // to return from.
    if (!self) {
        auto back = user->Return(Steps::MOVE_SPEED);
        co_await back;
    }
    auto closing = Steps::Closing(user);
    co_await closing;
}

std::string 打一针::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_HealPercent, ColorDefine::HEAL_COLOR));
}

// ---- 护理 ----

void 护理::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    m_HealPercent = config ? Steps::Leveled(*config, 0, 0, skillLevel) : 0;
    // The number of allies has no level addition.
    m_HealCount = config ? Steps::Value(*config, 1) : 0;
}

engine::Task<void> 护理::OnExecute(BattleUnit* user) {
    int healPercent = m_HealPercent;
    const int healCount = m_HealCount;
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    const std::vector<BattleUnit*> living = NursingMedic::LivingAllies(user);
    const float exclusive = Steps::ExclusiveValue(user);
    // Raises only the local copy, so the gear does not add up over several casts: a percentage of
    // 20 with a gear value of 15 heals with 35 now, and m_HealPercent stays 20.
    if (exclusive > 0) healPercent += engine::SaturatingToInt(exclusive);
    std::vector<BattleUnit*> wounded, unhurt;
    NursingMedic::SplitWounded(living, wounded, unhurt);

    std::vector<BattleUnit*> targets;
    // The strict order by hp ratio applies only when the wounded alone can fill all places. With a
    // count of 3 and four wounded, the three lowest ratios are taken; with two wounded, or without
    // gear, NursingTargets picks from both lists. The test for a positive count also keeps the
    // iterator range below valid.
    if (exclusive > 0 && healCount > 0 && static_cast<int>(wounded.size()) >= healCount) {
        std::sort(wounded.begin(), wounded.end(),
                  [](const BattleUnit* a, const BattleUnit* b) { return a->hpRatio() < b->hpRatio(); });
        targets.assign(wounded.begin(), wounded.begin() + healCount);
    } else {
        RandomSource rng = DrawSource(*user);
        targets = NursingMedic::NursingTargets(wounded, unhurt, healCount, rng);
    }
    // Worked out once, before the nursing starts, so the same amount is handed over for all
    // targets.
    const std::uint64_t amount = NursingMedic::HealAmount(healPercent, user->attribute().energyDamage);
    auto nurse = NursingMedic::Nurse(user, targets, amount);
    co_await nurse;
    auto closing = Steps::Closing(user);
    co_await closing;
}

std::string 护理::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_HealPercent, ColorDefine::HEAL_COLOR));
}

}  // namespace game

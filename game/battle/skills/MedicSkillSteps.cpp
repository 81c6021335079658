/*
 * Supplies the shared parts of healing skills: turning a percentage into an amount, finding living
 * allies, choosing whom to treat and playing the treatment. The selection helpers work on plain
 * unit lists and can be chained: LivingAllies feeds Weakest or SplitWounded, and the two lists of
 * SplitWounded feed NursingTargets. Nurse then treats the chosen units one by one. The lists hold
 * bare pointers, so the units must outlive the coroutine that uses them.
 */
#include "game/battle/skills/MedicSkillSteps.hpp"

#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

namespace {
constexpr int NURSING_WAIT_MS = 200;
constexpr int MEDIC_SKILL_STEPS_HEAL_WAIT_MS = 300;
constexpr float MEDIC_SKILL_STEPS_FX_DESPAWN = 1;
}  // namespace

std::uint64_t MedicSkillSteps::HealAmount(int percent, std::uint64_t base) {
    // With a factor of 0.01, percent 50 and base 400 give a share of 0.5 and a heal of 200.
    const float share = FormulaValueDefine::pointZeroOne * static_cast<float>(percent);
    // The product is made in float, so a base above 16,777,216 can lose its lowest digits. A plain
    // cast would be undefined for a result outside the target type's range.
    return engine::SaturatingCast<std::uint64_t>(share * static_cast<float>(base));
}

std::vector<BattleUnit*> MedicSkillSteps::LivingAllies(const BattleUnit* user) {
    std::vector<BattleUnit*> allies;
    if (!user->battleExecuter) return allies;
    // Null entries are skipped, and the user is included as long as it is alive.
    for (BattleUnit* unit : user->battleExecuter->allUnits())
        if (unit && unit->unitForce() == user->unitForce() && !unit->isDead()) allies.push_back(unit);
    return allies;
}

BattleUnit* MedicSkillSteps::Weakest(const std::vector<BattleUnit*>& units) {
    BattleUnit* weakest = nullptr;
    // The strict comparison keeps the earlier unit on a tie: ratios 0.5, 0.3, 0.3 give the second
    // one. An empty list gives null, which callers have to test.
    for (BattleUnit* unit : units)
        if (!weakest || unit->hpRatio() < weakest->hpRatio()) weakest = unit;
    return weakest;
}

void MedicSkillSteps::SplitWounded(const std::vector<BattleUnit*>& units, std::vector<BattleUnit*>& wounded,
                                   std::vector<BattleUnit*>& unhurt) {
    // Units are appended in their given order and neither list is cleared, so callers should pass
    // empty ones. A ratio of exactly 1 counts as unhurt.
    for (BattleUnit* unit : units) (unit->hpRatio() < 1 ? wounded : unhurt).push_back(unit);
}

std::vector<BattleUnit*> MedicSkillSteps::NursingTargets(const std::vector<BattleUnit*>& wounded,
                                                         const std::vector<BattleUnit*>& unhurt, int count,
                                                         RandomSource& rng) {
    std::vector<BattleUnit*> targets = CommonUtils::RandomElements(wounded, count, rng);
    // Wounded units go first and unhurt ones only fill the gap: with count 3 and two wounded, both
    // are taken and one unhurt unit is added. The result can still be shorter than count if there
    // are too few units.
    const int shortfall = count - static_cast<int>(targets.size());
    for (BattleUnit* unit : CommonUtils::RandomElements(unhurt, shortfall, rng)) targets.push_back(unit);
    return targets;
}

engine::Task<void> MedicSkillSteps::Nurse(BattleUnit* user, std::vector<BattleUnit*> targets, std::uint64_t amount) {
    // Each target takes 500 ms of waiting, so three take 1.5 s; an empty list ends at once. The
    // list is held by value because it has to survive the suspensions.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        BattleUnit* target = targets[i];
        MeleeSkillSteps::Spawn(user, NURSING_FX, target->GetFootPosition(), MEDIC_SKILL_STEPS_FX_DESPAWN);
        auto nursing = MeleeSkillSteps::Delay(user, NURSING_WAIT_MS);
        co_await nursing;
        MeleeSkillSteps::Spawn(user, HEAL_FX, target->GetTransform()->Position(), MEDIC_SKILL_STEPS_FX_DESPAWN);
        auto healing = MeleeSkillSteps::Delay(user, MEDIC_SKILL_STEPS_HEAL_WAIT_MS);
        co_await healing;
        if (i + 1 < targets.size()) {
            // Heals before the last are left running so that they do not slow the sequence down;
            // the last is awaited, so Nurse does not end before it is done.
            target->ApplyHeal(user, amount, false).Forget();
            continue;
        }
        auto last = target->ApplyHeal(user, amount, false);
        co_await last;
    }
}

}  // namespace game

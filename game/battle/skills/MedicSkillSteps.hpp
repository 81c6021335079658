// The steps the medic skill scripts share: the heal amount of a percentage of an attribute, the
// living allies and the weakest of them, the split into wounded and unhurt, and the nursing heals.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/async/Task.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace game {

class BattleUnit;

class MedicSkillSteps {
public:
    static constexpr const char* HEAL_FX = "HealFX01";
    static constexpr const char* NURSING_FX = "NursingFX";

    // (0.01 × percent) × base in single precision, truncated toward zero.
    static std::uint64_t HealAmount(int percent, std::uint64_t base);
    // The living units of the user's side, the user included, in the battle's list order.
    static std::vector<BattleUnit*> LivingAllies(const BattleUnit* user);
    // The first of the lowest hp ratios; null for no unit.
    static BattleUnit* Weakest(const std::vector<BattleUnit*>& units);
    // Up to `count` of the wounded (drawn at random when there are more), then unhurt ones drawn
    // at random for the shortfall; none for a count of 0 or less.
    static std::vector<BattleUnit*> NursingTargets(const std::vector<BattleUnit*>& wounded,
                                                   const std::vector<BattleUnit*>& unhurt, int count,
                                                   RandomSource& rng);
    // The units below full hp and the others, each in the given order.
    static void SplitWounded(const std::vector<BattleUnit*>& units, std::vector<BattleUnit*>& wounded,
                             std::vector<BattleUnit*>& unhurt);
    // For each target in turn: the nursing effect, the heal effect on its own transform and its heal of
    // `amount` from `user`; the last heal is awaited, the others left running.
    static engine::Task<void> Nurse(BattleUnit* user, std::vector<BattleUnit*> targets, std::uint64_t amount);
};

}  // namespace game

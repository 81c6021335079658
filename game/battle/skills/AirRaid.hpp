// 空袭: the user's air strike on one enemy column, in its least form: the hits on the living back-row
// enemies, else the front-row ones, at the strike's physical rate. Member 90002 strikes at the rate of
// 潜袭's row instead of its own.
#pragma once

#include <memory>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 空袭 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::空袭;
    static constexpr int SNEAK_MEMBER_ID = 90002;

    空袭() : SkillBase(TYPE) {}
    // Nothing when no enemy lives. Fails, naming the skill whose row it reads, for a missing or short row.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical rate of the user's strike at the skill level of its rarity.
    int RateFor(const BattleUnit& user) const;
};

}  // namespace game

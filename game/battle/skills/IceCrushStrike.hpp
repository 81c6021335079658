// 碎冰击: a melee ice hit on the nearest enemy that chills it, then ice shards that break off towards
// other enemies chosen before the cast, each landed hit chilling its target too.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 碎冰击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::碎冰击;
    static constexpr const char* ICE_BREAK_HIT_FX = "IceBreakHitFX";
    static constexpr const char* ICE_BREAK_FX = "IceBreakFX";
    static constexpr int CHILL_ROUNDS = 3;

    碎冰击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The first hit's and each shard's physical percentage, physical-damage coloured.
    std::string GetDescription() const override;
    // Adds the unit's one non-stackable 极寒 again, or a new one, for CHILL_ROUNDS rounds.
    static void Chill(BattleUnit* user, BattleUnit* unit);

protected:
    void RefreshValues() override;

private:
    std::string m_IceCrashFX = "IceCrashFX";
    int m_PDP = 0;
    int m_UnitCount = 0;
    int m_PDPSplited = 0;
};

}  // namespace game

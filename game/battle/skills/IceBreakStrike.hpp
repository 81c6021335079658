// 破冰击 and 电磁锤: melee strikes on the nearest enemy with physical damage. 破冰击 drives a sliding
// ice through its target and strikes the unit behind a front-row target 200 ms later; 电磁锤 strikes
// once with a lightning blow that slows the target when it lands.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 破冰击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::破冰击;
    static constexpr const char* ICE_BREAK_FX = "IceBreakFX";
    static constexpr const char* ICE_BREAK_HIT_FX = "IceBreakHitFX";

    破冰击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical percentage, physical-damage coloured.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
};

class 电磁锤 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::电磁锤;

    电磁锤() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical percentage, physical-damage coloured; the slow is not shown.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    std::string m_LightningAttackFX = "LightningAttackFX";
    int m_PDP = 0;
    int m_BuffValue = 0;  // percent of speed the slow takes
    int m_Round = 0;
};

}  // namespace game

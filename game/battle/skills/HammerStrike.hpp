// 重锤出击: hammer blows on the nearest enemy, each with a chance to stun it; with exclusive gear a stun
// sends the following blows to another living enemy that is not stunned.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 重锤出击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::重锤出击;

    重锤出击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The blow count, plain, the physical percentage, physical-damage coloured, and the stun chance, plain.
    std::string GetDescription() const override;

protected:
    // Level 1 raises the percentage and the stun chance, level 2 only the blow count.
    void RefreshValues() override;

private:
    std::string m_AttackFX = "MultiAttackFX";
    int m_PDP = 0;
    int m_AttackCount = 0;
    int m_Prop = 0;
    int m_Round = 0;
};

}  // namespace game

// 爆能冲击: the user turns its energy defence into energy damage for one strike on random enemies,
// then weakens its own energy defence with 能量防御削弱.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 爆能冲击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::爆能冲击;

    爆能冲击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage percentage in the energy colour and the debuff in the debuff colour.
    std::string GetDescription() const override;
    // The energy damage the user gains for the strike: its energy defence, raised by the exclusive
    // value in percent, in single precision and truncated.
    static std::uint64_t ConversionBonus(std::uint64_t energyDef, float exclusiveValue);

    const std::string m_EnergyExplosionFX = "EnergyExplosionFX";

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
    int m_BuffValue = 0;
    int m_UnitCount = 0;
    int m_Round = 0;
};

}  // namespace game

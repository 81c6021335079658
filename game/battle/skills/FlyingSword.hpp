// 飞剑: flying swords down up to two occupied rows of the other side, an energy hit on every enemy
// standing in them; with exclusive gear a chance of one row struck twice. The user then takes lower
// energy damage and higher defences.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 飞剑 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::飞剑;
    static constexpr const char* SWORD_FLYBY_FX = "SwordFlybyFX";
    static constexpr const char* SWORD_FLY_FX = "SwordFlyFX";

    飞剑() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy percentage, energy-damage coloured, then the buff value as a debuff and as a buff.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    float m_EDP = 0;
    int m_BuffValue = 0;
    int m_Round = 0;
};

}  // namespace game

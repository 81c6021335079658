// 针剑 and 抽血: physical stabs at the nearest enemy whose hit heals a share of the user's energy
// damage. 针剑 heals the user; 抽血 carries the heal to the living ally with the lowest hp ratio.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 针剑 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::针剑;
    static constexpr const char* INJECTION_SWORD_FX = "InjectionSwordFX";

    针剑() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical percentage, then the heal percentage.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_HealPercent = 0;
};

class 抽血 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::抽血;
    static constexpr const char* BLOODDRAW_FX = "BlooddrawFX";

    抽血() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical percentage, then the heal percentage.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_HealPercent = 0;
};

}  // namespace game

// 打一针 and 护理: heals of a share of the user's energy damage that need no enemy. 打一针 walks to
// the living ally with the lowest hp ratio and injects it; 护理 heals a number of allies from the
// user's slot, the wounded first.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 打一针 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::打一针;
    static constexpr const char* INJECTION_FX = "InjectionFX";

    打一针() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The heal percentage.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_HealPercent = 0;
};

class 护理 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::护理;

    护理() : SkillBase(TYPE) {}
    // With exclusive gear the gear's value raises this cast's percentage and the most wounded go first.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The heal percentage only, not the number of allies.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_HealPercent = 0;
    int m_HealCount = 0;
};

}  // namespace game

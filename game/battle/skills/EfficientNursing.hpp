// 高效护理: 护理 on the larger of the user's energy and physical damage, healing a number of allies from
// the user's slot, the wounded first; exclusive gear raises this cast's share and heals one ally more.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 高效护理 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::高效护理;

    高效护理() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The number of allies, then the heal percentage.
    std::string GetDescription() const override;

protected:
    // The first addition raises the percentage, the second the number of allies.
    void RefreshValues() override;

private:
    int m_HealPercent = 0;
    int m_HealCount = 0;
};

}  // namespace game

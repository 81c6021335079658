// 高级净化射击: strips the positive buffs of the nearest enemy and of the one behind it, and the
// negative buffs of the user and of its data-share receivers, then pierces both enemies with a mixed
// shot that grows with every buff removed.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 高级净化射击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::高级净化射击;

    高级净化射击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The base percentage in the mixed colour; the per-buff bonus is not shown.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_MDP = 0;
    int m_ExtraMDP = 0;
};

}  // namespace game

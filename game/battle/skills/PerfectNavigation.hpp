// 完美导航: a user carrying 数据分享 gives hit and critical buffs (and, with exclusive gear, both
// defence amplifications) to the units receiving its data and to itself; then it fires 强力射击.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 完美导航 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::完美导航;
    // The skill it fires after the buffs.
    static constexpr SkillType FOLLOW_UP = SkillType::强力射击;

    完美导航() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage percentage in the physical and the energy colour, then the hit and critical values.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_Hit = 0;
    int m_Cri = 0;
    int m_Round = 0;
    int m_PDP = 0;
};

}  // namespace game

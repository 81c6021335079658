// 高级碎冰击: the ice crush with physical damage on every hit, its first hit raised by the user's
// surplus anger, and a longer wait at its end.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 高级碎冰击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::高级碎冰击;
    static constexpr int CLOSING_WAIT_MS = 200;

    高级碎冰击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The first hit's and each shard's physical percentage, physical-damage coloured.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_UnitCount = 0;
    int m_PDP2 = 0;
};

}  // namespace game

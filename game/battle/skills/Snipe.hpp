// 狙击: aims visibly at the nearest enemy (an aim line and an aim point), then fires one energy shot;
// a chance roll makes it a heavy shot at a multiplied rate.
#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 狙击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::狙击;
    static constexpr float BULLET_SPEED = 25;
    // Below this angle off the facing the aim line lies level at muzzle height.
    static constexpr float LEVEL_AIM_DEGREES = 10;

    狙击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy rate in its colour; the heavy-shot chance is not shown.
    std::string GetDescription() const override;
    // Where the aim line from `muzzle` ends for a target hit at `hit`, the user facing along `facing`.
    static engine::Vector3 AimLineEnd(engine::Vector3 muzzle, engine::Vector3 hit, engine::Vector3 facing);

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
    float m_Prob = 0;
};

}  // namespace game

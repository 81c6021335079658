// 狩猎时刻: a skill of reload units. It shoots the nearest enemy, then may go on shooting with the next
// bullets of the user's magazine, each further shot on a chance roll; it leaves 狩猎准备 on the user,
// whose value raises the first roll of its next cast.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"

namespace game {

class BattleBehaviourRunner;

class 狩猎时刻 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::狩猎时刻;
    static constexpr float BULLET_SPEED = 60;
    static constexpr int FULL_RATE = 100;

    狩猎时刻() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy rate, the chain chance and the chance per prepared bullet.
    std::string GetDescription() const override;
    // One bullet of the chain at the target and its hit.
    engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo);
    // The bullets from the one after the current up to the special bullet or the magazine's end.
    static int PreparedBullets(const BattleBehaviourRunner& runner);

    const std::string m_HuntingFX = "HuntingFX";

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
    float m_Prop = 0;
    int m_PropAdded = 0;
};

}  // namespace game

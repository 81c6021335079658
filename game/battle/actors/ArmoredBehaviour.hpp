// The behaviour of the 装甲兵 line, an anger career: damage by the anger held when it acts, speed by
// the anger left when it ends, and the suit 生命汲取.
#pragma once

#include <string>

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_装甲兵 : public BB_AngerBase {
public:
    // 疾绞连环's dodge hook belongs to this member.
    static constexpr int CHAIN_MEMBER_ID = 41001;

    // Damage-addition points per pip: 0, 2, 4, 6 by the bonus level, from level 1 on one more each
    // at passive levels 1, 2 and 4.
    int damageAddition() const;
    // Percent of speed per pip (速度上升's value): 0, 1, 2, 4, from level 1 on one more each at
    // passive levels 3 and 5.
    int speedAddition() const;
    // Both damage additions rise by anger x damageAddition for the action.
    engine::Task<void> OnActionStarted(bool isSkill) override;
    // Takes the damage bonus back; 速度上升 of anger x speedAddition, endless, or none below 1.
    engine::Task<void> OnActionEnded(bool isSkill) override;
    void OnInflictDamage(BattleUnit* sender, DamageInfo& damageInfo) override;
    void OnInjured(BattleUnit* sender, DamageInfo& damageInfo) override;
    std::string GetDescription() const override;

private:
    int m_TotalDamageAddition = 0;  // what the current action added to both damage additions
    int m_TotalSpeedAddition = 0;   // the value of 速度上升 given at the last action end
};

}  // namespace game

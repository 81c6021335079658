// The behaviour of the 传令兵 line, an anger career: a defence-lowering mark on each normal-attack
// target, and the formations its suits give to the whole side.
#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_传令兵 : public BB_AngerBase {
public:
    static constexpr int FORMATION_WAIT_MS = 300;

    // Percent of the target's defences the mark takes: 10, 20, 30, 40 by the bonus level.
    int defenceReduce() const;
    void OnNormalAttack(BattleUnit* sender, BattleUnit* target) override;
    // A member checks both formations, then waits 300 ms; a monster neither.
    engine::Task<void> OnActionStarted(bool isSkill) override;
    std::string GetDescription() const override;
    // Marks a living target for one round with defenceReduce, refreshing a mark it already has.
    void ApplyCareerPassive(BattleUnit* target);
    // 坚守阵型 on every living ally while a living member of the side wears the suit (always with
    // `isAdd`); without one it is taken from all of them.
    void ProcessBuff(bool isAdd);
    // 恢复阵型 on every living ally lacking it, with the suit value of the messenger or, without
    // `isAdd`, of the first living ally wearing the suit; without one it is taken from all of them.
    void ProcessBuff2(bool isAdd);
    void OnDead(BattleUnit* user);

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    int m_DefenceReduce = 0;  // the value of the last mark given
    engine::Subscription m_DeadListener;
};

}  // namespace game

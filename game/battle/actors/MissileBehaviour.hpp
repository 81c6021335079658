// The behaviour of the 导弹兵 line, a reload career: each loaded bullet adds a share of the set-up
// defences, normal attacks gather skill damage points that the next skill spends, and the 集中火力
// suit raises a skill fired at a lone enemy.
#pragma once

#include <string>

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_导弹兵 : public BB_ReloadBase {
public:
    // Skill damage points per normal attack by career addition level: 0, 20, 40, 60.
    static int SkillDamageAdditionForLevel(int level);

    int skillDamageAddition() const;
    // The fraction of a defence added per loaded bullet at the unit's passive level; 0 without a unit.
    float defenceAddition() const;
    std::string GetDescription() const override;
    void OnNormalAttack(BattleUnit* sender, BattleUnit* target) override;
    engine::Task<void> OnActionStarted(bool isSkill) override;
    engine::Task<void> OnActionEnded(bool isSkill) override;

    // Set while a skill goes at a lone enemy; the 集中火力 suit reads and clears it.
    bool oneTarget = false;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    // Adds (sign 1) or takes off (sign -1) the bonus of m_BulletCount bullets.
    void ApplyBulletDefence(int sign);

    mutable int m_SkillDamageAddition = 0;
    mutable float m_DefenceAddition = 0;
    int m_TotalSkillDamageAddition = 0;
    float m_EDefenceAddition = 0;  // energy defence per loaded bullet
    float m_PDefenceAddition = 0;  // physical defence per loaded bullet
    int m_BulletCount = 0;         // bullets counted into the defence bonus
};

}  // namespace game

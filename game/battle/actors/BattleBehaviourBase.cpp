#include "game/battle/actors/BattleBehaviourBase.hpp"

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleUnit.hpp"

namespace game {

void BattleBehaviourBase::Init(BattleBehaviourRunner* runner) {
    m_Runner = runner;
    m_Unit = runner ? runner->user() : nullptr;
    if (m_Unit) {
        m_Rarity = m_Unit->rarity;
        m_CareerConfig = m_Unit->careerConfig;
        m_NormalAttackListener = m_Unit->onNormalAttack.AddListener(
            [this](BattleUnit* sender, BattleUnit* target) { OnNormalAttack(sender, target); });
        m_InflictDamageListener = m_Unit->onInflictDamage.AddListener(
            [this](BattleUnit* sender, DamageInfo& damageInfo) { OnInflictDamage(sender, damageInfo); });
    }
    OnInit();
}

void BattleBehaviourBase::UnInit() {
    m_NormalAttackListener.Dispose();
    m_InflictDamageListener.Dispose();
    OnUnInit();
}

engine::Task<void> BattleBehaviourBase::OnActionStarted(bool) { co_return; }

engine::Task<void> BattleBehaviourBase::OnActionEnded(bool) { co_return; }

}  // namespace game

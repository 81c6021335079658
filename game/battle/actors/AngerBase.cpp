/*
 * Charges the anger gauge from the unit's normal attacks and from the hits it takes. Both paths
 * end in ChargeOne, which turns to extra anger once the gauge is full. The injury listener lives
 * from OnInit to OnUnInit and calls OnInjured virtually, so a derived override runs in its place
 * and must call this one to keep the base charge.
 */
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

void BB_AngerBase::OnInit() {
    if (BattleUnit* user = unit())
        m_InjuredListener = user->onInjured.AddListener(
            [this](BattleUnit* sender, DamageInfo& damageInfo) { OnInjured(sender, damageInfo); });
}

void BB_AngerBase::OnUnInit() { m_InjuredListener.Dispose(); }

void BB_AngerBase::ChargeOne() {
    BattleBehaviourRunner* gauge = runner();
    if (!gauge) return;
    if (gauge->anger() < gauge->maxAnger()) {
        gauge->SetAnger(gauge->anger() + 1);
        return;
    }
    const BattleUnit* user = unit();
    // With a full gauge, units of this one rarity bank the pip as extra anger; for others it is
    // lost.
    if (user && user->unitConfig() && user->unitConfig()->rarity == SURPLUS_RARITY)
        gauge->SetExtraAnger(gauge->extraAnger() + 1);
}

void BB_AngerBase::OnNormalAttack(BattleUnit* sender, BattleUnit* target) {
    BattleBehaviourBase::OnNormalAttack(sender, target);
    BattleBehaviourRunner* gauge = runner();
    if (!gauge) return;
    // One direct pip, then ChargeOne: at 9 of 10 the first fills the gauge and the second counts
    // as surplus.
    gauge->SetAnger(gauge->anger() + 1);
    ChargeOne();
}

void BB_AngerBase::OnInjured(BattleUnit*, DamageInfo& damageInfo) {
    // Several damage events with one uuid charge once. A reflected hit returns before its uuid is
    // stored.
    if (damageInfo.uuid == m_LastUUID || damageInfo.isReflection) return;
    m_LastUUID = damageInfo.uuid;
    ChargeOne();
}

}  // namespace game

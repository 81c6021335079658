// The behaviour of the 枪炮手 line, a reload career: a critical skill hit may load the next bullet as
// a special one (once per magazine), the first hit after each reload heals a share of its energy part,
// and the 屏息凝神 suit may give its buff after any action.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.hpp"
#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_枪炮手 : public BB_ReloadBase {
public:
    // Percent chance of the special bullet by career addition level: 0, 30, 60, 90.
    static int ReplaceBulletProbForLevel(int level);
    // Share of the first hit's energy damage healed at passive level p (0 to 5); 0 at p 0.
    static float FirstHitHealRate(int passiveLevel);

    int replaceBulletProb() const;
    std::string GetDescription() const override;
    void OnReload() override;
    void OnInflictDamage(BattleUnit* sender, DamageInfo& damageInfo) override;
    engine::Task<void> OnActionEnded(bool isSkill) override;
    // Listener of the unit's critical hits.
    void OnCritical(BattleUnit* sender, DamageInfo& damageInfo);

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    mutable int m_ReplaceBulletProb = 0;
    bool m_HealTriggered = false;
    std::int64_t m_LastUUID = 0;  // the attack whose critical was last looked at
    bool m_ChangeBulletTriggered = false;
    engine::Subscription m_CriticalListener;
};

}  // namespace game

// 汲能火矛: the user flies out before the enemy front and fires three incendiary missiles, back row
// first; each hit that lands and leaves its target alive sets it on fire (a stackable 点燃). Member
// 91001's flyer career heals through ApplyBuff by a share of the physical damage it deals.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/battle/skills/SkillBase.hpp"

namespace game {

struct DamageInfo;

class 汲能火矛 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::汲能火矛;
    static constexpr float BULLET_SPEED = 25;
    static constexpr int MISSILE_COUNT = 3;
    static constexpr float HOVER_HEIGHT = 2.5f;

    // The values one missile uses, fixed when its cast began.
    struct Volley {
        int pdp = 0;
        int fireDP = 0;
        int round = 0;
        int stackLimit = 0;
    };

    汲能火矛() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage, ignite and heal percentages in their colours.
    std::string GetDescription() const override;
    // One missile flight from the user's muzzle to `hitPos`, with its flash, explosion and shake.
    engine::Task<void> Shoot(BattleUnit* user, engine::Vector3 hitPos);
    // One missile at the target, its hit and, when it landed on a survivor, the ignite.
    engine::Task<void> ShootTarget(BattleUnit* user, BattleUnit* target, Volley volley);
    // Starts the heal of `user` by the heal rate (raised by 4 with exclusive gear) of the hit's
    // physical damage. Works on its own locals; throws std::out_of_range on a row too short.
    void ApplyBuff(BattleUnit* user, const DamageInfo& damageInfo) const;
    // The heal rate for a user of that rarity and exclusive value, from the skill's row; 0 without one.
    int HealRateFor(int rarity, float exclusiveValue) const;

    const std::string m_EjectorFX = "EjectorFX";
    const std::string m_RocketMuzzleFX = "RocketMuzzleFX";
    const std::string m_IncendiaryMissileFX = "IncendiaryMissileFX";
    const std::string m_FireFieldFX = "FireFieldFX";
    const std::string m_FireExplosionFX = "FireExplosionFX";

protected:
    void RefreshValues() override;

private:
    // Fires up to `shots` missiles at random units of `targets`, dropping those that die; the shots left.
    engine::Task<int> ShootRow(BattleUnit* user, std::vector<BattleUnit*> targets, int shots, Volley volley);

    int m_PDP = 0;
    int m_FireDP = 0;
    int m_Round = 0;
    int m_StackLimt = 0;
    int m_HealRate = 0;
};

}  // namespace game

// The normal attacks: 普通攻击 (one attack at the nearest enemy), 多重普通攻击 (one volley at several
// enemies) and 碎裂弹 (a shell with a fragment), reached through static helpers that run the shared
// instance of the skill factory.
#pragma once

#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

class 普通攻击 : public SkillBase {
public:
    static constexpr SkillType TYPE = static_cast<SkillType>(0);

    普通攻击() : SkillBase(TYPE) {}
    // The damage parameters of a normal attack of that type and rate, marked as a normal attack.
    static SkillExtraInfo GetSkillExtraInfo(DamageType damageType, float damageRate);
    static engine::Task<void> Execute(BattleUnit* user, float damageRate, bool skipDead, bool skipAttackTrigger,
                                      bool skipShootTrigger);
    engine::Task<void> OnExecute(BattleUnit* user) override;

protected:
    // One attack at the nearest enemy; the attack itself comes with the skills, so here it does nothing.
    virtual engine::Task<void> Attack(BattleUnit* user, float damageRate, bool skipDead, bool skipAttackTrigger,
                                      bool skipShootTrigger);
};

class 多重普通攻击 : public SkillBase {
public:
    static constexpr SkillType TYPE = static_cast<SkillType>(69);

    多重普通攻击() : SkillBase(TYPE) {}
    static engine::Task<void> Execute(BattleUnit* user, int targetCount, SkillExtraInfo extraInfo);

protected:
    // One volley; the volley itself comes with the skills, so here it does nothing.
    virtual engine::Task<void> Volley(BattleUnit* user, int targetCount, SkillExtraInfo extraInfo);
};

class 碎裂弹 {
public:
    // A shell at the nearest enemy and a fragment at a random one; comes with the skills.
    static engine::Task<void> Execute(BattleUnit* user);
};

}  // namespace game

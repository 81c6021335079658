// The normal attacks: 普通攻击 (one attack at the nearest enemy), 多重普通攻击 (one volley at several
// enemies) and 碎裂弹 (a shell with a fragment). They have no values; every cast keeps its state in
// its own step sequence, so the shared instances carry nothing from one attack to the next.
#pragma once

#include <functional>

#include "engine/async/Task.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace engine {
class Transform;
}

namespace game {

class 普通攻击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::普通攻击;
    static constexpr float MOVE_SPEED = 9;
    static constexpr float BULLET_SPEED = 25;

    普通攻击() : SkillBase(TYPE) {}
    // The damage parameters of a normal attack of that type and rate, marked as a normal attack.
    static SkillExtraInfo GetSkillExtraInfo(DamageType damageType, float damageRate);
    // One attack at the nearest enemy; nothing when no enemy lives.
    static engine::Task<void> Execute(BattleUnit* user, float damageRate, bool skipDead, bool skipAttackTrigger,
                                      bool skipShootTrigger);
    // One complete attack of the user on the target, melee or ranged by the user's attack animation.
    static engine::Task<void> Execute(BattleUnit* user, BattleUnit* target, float damageRate, bool skipDead,
                                      bool skipAttackTrigger, bool skipShootTrigger);
    engine::Task<void> OnExecute(BattleUnit* user) override;

protected:
    // The untargeted attack of the shared instance: the nearest enemy, then the targeted attack.
    virtual engine::Task<void> Attack(BattleUnit* user, float damageRate, bool skipDead, bool skipAttackTrigger,
                                      bool skipShootTrigger);
};

class 多重普通攻击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::多重普通攻击;

    多重普通攻击() : SkillBase(TYPE) {}
    // One volley at up to `targetCount` random living enemies; shots beyond them miss. Every hit
    // carries the uuid of `extraInfo`.
    static engine::Task<void> Execute(BattleUnit* user, int targetCount, SkillExtraInfo extraInfo);
    // Flies one bullet to the target and applies its hit.
    static engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, engine::Transform* bullet,
                                          SkillExtraInfo extraInfo);
    // Sends one bullet past the enemies; it goes back to the pool at the end of its path.
    static void ShootMiss(BattleUnit* user, engine::Transform* bullet);
    // As the unit's own skill: a volley of two normal bullets.
    engine::Task<void> OnExecute(BattleUnit* user) override;

protected:
    // The volley of the shared instance.
    virtual engine::Task<void> Volley(BattleUnit* user, int targetCount, SkillExtraInfo extraInfo);
};

// Never registered: it replaces a single normal bullet of a wearer of the suit of that name.
class 碎裂弹 : public SkillBase {
public:
    碎裂弹() : SkillBase(SkillType::普通攻击) {}
    // One shell at the nearest enemy and one fragment from there at a random living enemy.
    static engine::Task<void> Execute(BattleUnit* user);
    // Flies one bullet to the target, applies its hit and, when it landed, calls `onHitCallback`.
    static engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, engine::Transform* bullet,
                                          SkillExtraInfo extraInfo, std::function<void(BattleUnit*)> onHitCallback);
    engine::Task<void> OnExecute(BattleUnit* user) override;
};

}  // namespace game

// Rockets, shells and blasts: 火箭弹 fires a rocket at each of a number of random enemies, 燃烧弹
// lobs a shell into the middle of the enemy side that burns the enemies it hits, 导弹来了 drops a
// missile on every enemy (and, with exclusive gear, fires a follow-up shot), and 内部爆破 walks up to
// the nearest enemy and blasts it with its own energy damage added to the user's.
#pragma once

#include <string>
#include <vector>

#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"

namespace game {

class 火箭弹 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::火箭弹;
    static constexpr float ROCKET_SPEED = 12;

    火箭弹() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage percentage in the physical colour.
    std::string GetDescription() const override;
    // One rocket at the target with the volley's record; its hit lands 300 ms after the explosion.
    engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo);

    const std::string m_RocketMuzzleFX = "RocketMuzzleFX";
    const std::string m_RocketMissileFX = "RocketMissileFX";
    const std::string m_RocketExplosionFX = "RocketExplosionFX";

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_UnitCount = 0;
};

class 燃烧弹 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::燃烧弹;
    // The hit rate down that exclusive gear adds to every burned target.
    static constexpr int EXCLUSIVE_HIT_DOWN = 30;

    燃烧弹() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage and the ignite percentages in the physical colour.
    std::string GetDescription() const override;

    const std::string m_RocketMuzzleFX = "RocketMuzzleFX";
    const std::string m_IncendiaryMissileFX = "IncendiaryMissileFX";
    const std::string m_FireFieldFX = "FireFieldFX";
    const std::string m_FireExplosionFX = "FireExplosionFX";

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_UnitCount = 0;
    float m_BuffValue = 0;
    int m_Round = 0;
};

class 导弹来了 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::导弹来了;
    static constexpr float BULLET_SPEED = 25;

    导弹来了() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    std::string GetDescription() const override;
    // The effects of a missile drop.
    struct MissileEffects {
        std::string muzzle, missile, explosion, mark;
    };
    // After the cast: the mark on the middle of the enemy side, the missile dropped on it in the
    // darkened battle, the hits of `record` on every target (only the last awaited), 600 ms and the
    // background restored, on every way out.
    static engine::Task<void> DropMissile(BattleUnit* user, std::vector<BattleUnit*> targets, SkillExtraInfo record,
                                          MissileEffects effects);

    const std::string m_RocketMuzzleFX = "RocketMuzzleFX";
    const std::string m_NukeMissileFX = "NukeMissileFX";
    const std::string m_NukeExplosionFX = "NukeExplosionFX";
    const std::string m_NukeMarkFX = "NukeMarkFX";

protected:
    void RefreshValues() override;

private:
    // The exclusive gear's shot at a random living enemy, of that value as its damage percentage.
    engine::Task<void> FollowUpShot(BattleUnit* user, float exclusive);

    int m_PDP = 0;
};

class 内部爆破 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::内部爆破;
    static constexpr float MOVE_SPEED = 9;

    内部爆破() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy damage and the debuff percentages in the energy colour.
    std::string GetDescription() const override;

    const std::string m_InternalChargeFX = "InternalChargeFX";
    const std::string m_EnergyExplosionFX = "EnergyExplosionFX";

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
    int m_BuffValue = 0;
    int m_Round = 0;
};

}  // namespace game

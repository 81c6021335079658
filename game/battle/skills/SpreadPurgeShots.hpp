// The spread and purge shots: 散弹 (one bullet at each of several random enemies, lowering the hit
// rate of those it strikes), 净化射击 (a purge of both sides' buffs, then a piercing shot that grows
// with what was removed) and 制裁 (a missile on the middle of the enemy side that strikes every enemy).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"

namespace engine {
class Transform;
}

namespace game {

class 散弹 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::散弹;
    static constexpr const char* ROCKET_MUZZLE_FX = "RocketMuzzleFX";

    散弹() : SkillBase(TYPE) {}
    // Fails, naming the skill, when the row has fewer than 4 values or an addition none.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // 命中率下降 of `value` for `round` rounds on a struck target; started and not awaited.
    static void OnHitTarget(BattleUnit* target, int round, int value);
    // The volley: one bullet at each of up to `targetCount` random living enemies, the rest sent past
    // as misses; `onHitCallback` (may be empty) gets every unit a bullet struck. A count below 1 ends
    // after the cast without a shot.
    static engine::Task<void> Execute(BattleUnit* user, int targetCount, SkillExtraInfo extraInfo,
                                      std::function<void(BattleUnit*)> onHitCallback, bool isNormalType);
    // One bullet that flies to the target, strikes and calls back when it landed.
    static engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, engine::Transform* bullet,
                                          SkillExtraInfo extraInfo, std::function<void(BattleUnit*)> onHitCallback);
    // One bullet past the enemies, back to the pool at the end of its path.
    static void ShootMiss(BattleUnit* user, engine::Transform* bullet);
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_UnitCount = 0;
    int m_BuffValue = 0;
    int m_Round = 0;
    std::string m_ConfigError;  // why the row cannot be used; empty when it can
};

class 净化射击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::净化射击;
    static constexpr const char* m_PurifyExplosionFX = "PurifyExplosionFX";
    static constexpr const char* m_SwordFlybyFX = "SwordFlybyFX";
    static constexpr float BULLET_SPEED = 25;

    净化射击() : SkillBase(TYPE) {}
    // Fails, naming the skill, when the row has fewer than 2 values or an addition fewer than 2.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The target, and the living unit behind it in its row when it stands in its side's front line.
    static std::vector<BattleUnit*> StruckUnits(BattleUnit* target);
    // Removes the positive buffs of `struck`, the negative ones of the user and of the units its data
    // share reaches; returns how many went.
    static int Purge(BattleUnit* user, const std::vector<BattleUnit*>& struck);
    // After the cast: the bursts on the struck units (the first the target), the purge, and the mixed
    // shot through them at `baseRate` plus `extraRate` for each buff removed, one hit after the other.
    static engine::Task<void> PurifyAndPierce(BattleUnit* user, std::vector<BattleUnit*> struck, float baseRate,
                                              float extraRate);
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_MDP = 0;
    float m_ExtraMDP = 0;
    std::string m_ConfigError;
};

class 制裁 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::制裁;

    制裁() : SkillBase(TYPE) {}
    // Fails, naming the skill, when the row has no value or an addition none. The background darkened
    // after the cast is restored on every way out, a failure included.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    std::string m_RocketMuzzleFX = "RocketMuzzleFX";
    std::string m_NukeMissileFX = "NukeMissileFX";
    std::string m_NukeExplosionFX = "NukeExplosionFX";
    std::string m_NukeMarkFX = "NukeMarkFX";
    std::string m_ConfigError;
};

}  // namespace game

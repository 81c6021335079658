// The later gunner skills: 高级连射 (bursts at several random enemies in turn), 强力射击 (a mixed hit that
// pierces to the unit behind; a melee user charges in), 锁定射击 (a marked shot at the weakest enemy)
// and 致命射击 (a charged sniper shot from the magazine that, with exclusive gear, fires on after a kill).
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"

namespace game {

class 高级连射 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::高级连射;
    static constexpr float BULLET_SPEED = 10;

    高级连射() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    static engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo);

    int m_EDP = 0;
    int m_UnitCount = 0;
    int m_ShootCount = 0;  // shots per enemy
};

class 强力射击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::强力射击;
    static constexpr float BULLET_SPEED = 25;
    static constexpr const char* m_SwordFlybyFX = "SwordFlybyFX";
    static constexpr const char* m_PowerShotFX = "PowerShotFX";

    强力射击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical and the energy percentage, each in its colour.
    std::string GetDescription() const override;
    // The living unit of the target's side behind it in its row; none for a target in a back column.
    static BattleUnit* FindUnitBehind(const BattleUnit* target);

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_EDP = 0;
};

class 锁定射击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::锁定射击;
    static constexpr float BULLET_SPEED = 25;

    锁定射击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    const std::string m_LockonFX = "LockonFX";
    int m_PDP = 0;
};

class 致命射击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::致命射击;
    static constexpr float BULLET_SPEED = 25;

    致命射击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The charged percentage, the multiplying chance (uncoloured) and the multiplier.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    // The values of one cast, the exclusive-gear rise included.
    struct Charge {
        int edp = 0;
        int prob = 0;
        int damageRate = 0;
        DamageType damageType = DamageType::物理;
    };
    static engine::Task<void> SkillShootAction(BattleUnit* user, BattleUnit* target, Charge charge);
    static engine::Task<void> NormalShootAction(BattleUnit* user, BattleUnit* target, DamageType damageType);
    static engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo);

    int m_EDP = 0;
    int m_Prob = 0;        // added to the critical rate: the chance that the charged shot multiplies
    int m_DamageRate = 0;  // the multiplier
};

}  // namespace game

// The support and blast skills: 近身防护 (both defence buffs for the caster and the receivers of its
// data share), 闪光弹 (a flash grenade on the enemy front row that may stun), 自由开火 (every ally fires
// a normal attack, then ranged allies reload) and 超级爆破 (delayed energy blasts on random enemies).
#pragma once

#include <memory>
#include <string>

#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"

namespace game {

class 近身防护 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::近身防护;

    近身防护() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The physical and energy defence percentages, then the rounds.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_EDF = 0;
    int m_Round = 0;
    int m_PDF = 0;
};

class 闪光弹 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::闪光弹;
    static constexpr float GRENADE_HEIGHT = 2;

    闪光弹() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage percentage and the stun chance.
    std::string GetDescription() const override;
    // The hit on one enemy, then the stun roll of the cast's chance, made whether it hit or missed.
    engine::Task<void> ApplyAttack(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo, int prop, int round);

    const std::string m_FlashBombExplosionFX = "FlashBombExplosionFX";
    const std::string m_FlashBombFX = "FlashBombFX";

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_Prop = 0;
    int m_Round = 0;
};

class 自由开火 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::自由开火;
    static constexpr const char* RELOAD_TEXT = "弹药补充";

    自由开火() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage rate of each ally's attack.
    std::string GetDescription() const override;
    // Refills the magazine of one living ranged ally drawn at random (the user may be drawn).
    static engine::Task<void> Reload(BattleUnit* user);

protected:
    void RefreshValues() override;

private:
    float m_Percent = 0;
};

class 超级爆破 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::超级爆破;

    超级爆破() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy damage percentage.
    std::string GetDescription() const override;
    // The charge, blast and debuff on one enemy. `edp` is the cast's percentage, shared by its blasts:
    // each one raises it by its surplus-anger share before it strikes.
    engine::Task<void> Apply(BattleUnit* target, BattleUnit* user, std::shared_ptr<int> edp, int buffValue, int round);

    const std::string m_InternalChargeFX = "InternalChargeFX";
    const std::string m_EnergyExplosionFX = "EnergyExplosionFX";

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
    int m_UnitCount = 0;
    int m_BuffValue = 0;
    int m_Round = 0;
};

}  // namespace game

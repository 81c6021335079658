// The mortars: 迫击炮 lobs a shell at each of a number of random enemies and then lowers its own
// defences, 高级迫击炮 lobs steeper physical shells without the drawback, and 高级制裁 drops one
// physical missile on the middle of the enemy side that strikes every enemy.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"

namespace game {

class 迫击炮 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::迫击炮;

    迫击炮() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage percentage in the physical colour.
    std::string GetDescription() const override;
    // One shell lobbed at where the target stood when it left, its explosion, shake and hit.
    engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo);

    const std::string m_RocketMuzzleFX = "RocketMuzzleFX";
    const std::string m_GrenadeMissileFX = "GrenadeMissileFX";
    const std::string m_RocketExplosionFX = "RocketExplosionFX";

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_UnitCount = 0;
    int m_BuffValue = 0;
    int m_Round = 0;
};

class 高级迫击炮 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::高级迫击炮;

    高级迫击炮() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    std::string GetDescription() const override;
    // As 迫击炮's shell on a higher arc; the shake follows the hit.
    engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo);

    const std::string m_RocketMuzzleFX = "RocketMuzzleFX";
    const std::string m_GrenadeMissileFX = "GrenadeMissileFX";
    const std::string m_RocketExplosionFX = "RocketExplosionFX";

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_UnitCount = 0;
};

class 高级制裁 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::高级制裁;

    高级制裁() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    std::string GetDescription() const override;

    const std::string m_RocketMuzzleFX = "RocketMuzzleFX";
    const std::string m_NukeMissileFX = "NukeMissileFX";
    const std::string m_NukeExplosionFX = "NukeExplosionFX";
    const std::string m_NukeMarkFX = "NukeMarkFX";

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
};

}  // namespace game

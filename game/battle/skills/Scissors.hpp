// 裁剪: one energy cut at every living enemy from the middle of the other side; an enemy with less hp
// than the user takes more, and what enemies with more hp lose heals the user, up to a cap.
#pragma once

#include <cstdint>
#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 裁剪 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::裁剪;
    static constexpr const char* SCISSORS_ATTACK_FX = "ScissorsAttackFX";

    裁剪() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy percentage, mixed-damage coloured, the heal rate, heal coloured, and the rate of the
    // bonus and the heal cap, skill coloured.
    std::string GetDescription() const override;

    // The energy damage added against a weaker enemy: the hp difference, at most `rate` % of the user's
    // hp; 0 when the enemy has as much hp or more. Single precision, truncated.
    static std::uint64_t WeakerBonus(std::uint64_t userHp, std::uint64_t targetHp, float rate);

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
    int m_HealRate = 0;
    int m_MaxRate = 0;
};

}  // namespace game

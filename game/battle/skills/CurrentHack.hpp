// 电流骇入: a walk up to the nearest enemy and an energy discharge that stuns machine and android
// targets, hit or miss.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 电流骇入 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::电流骇入;

    // What one cast deals and gives to its target.
    struct Strike {
        int edp = 0;
        int round = 0;
        bool stuns = false;
    };

    电流骇入() : SkillBase(TYPE) {}
    // Fails, naming the skill, when the row has fewer than 2 values or an addition none.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The refreshed values for this user and target: a machine target with exclusive gear, or any
    // android target, raises the rate by the exclusive value and the stun by one round.
    Strike StrikeFor(const BattleUnit& user, const BattleUnit& target) const;
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
    int m_Round = 0;
    std::string m_ElectricHackFX = "ElectricHackFX";
    std::string m_ConfigError;  // why the row cannot be used; empty when it can
};

}  // namespace game

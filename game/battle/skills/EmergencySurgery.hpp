// 急救手术: surgery on an ally that needs no enemy. It revives a dead ally drawn at random with a share
// of the user's energy damage, else heals the living ally with the lowest hp ratio by it; with
// exclusive gear the gear's value raises this cast's share and the patient is concealed for good.
#pragma once

#include <cstdint>
#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 急救手术 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::急救手术;
    static constexpr const char* SURGERY_FX = "SurgeryFX";
    static constexpr const char* REBIRTH_FX = "RebirthFX";
    static constexpr int ENDLESS_ROUNDS = 2147483647;

    急救手术() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The heal percentage.
    std::string GetDescription() const override;

    // A revival of `amount` hp on a unit of `maxHp`: their single-precision quotient, 1 for no maximum.
    static float ReviveRate(std::uint64_t amount, std::uint64_t maxHp);

protected:
    void RefreshValues() override;

private:
    int m_HealPercent = 0;
    const std::string m_HealFX = "HealFX01";
};

}  // namespace game

// 前方危险: the user and its direct neighbours on its own side take 战术隐蔽, worth a share of the
// user's two defences.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 前方危险 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::前方危险;

    前方危险() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The percentage in the energy-damage colour.
    std::string GetDescription() const override;
    // The user first, then the first living ally above, below and in either neighbouring column;
    // empty when no ally lives.
    static std::vector<BattleUnit*> Targets(BattleUnit* user);
    // (0.01 x (energy + physical defence)) x percent, truncated toward zero.
    static int ConcealmentValue(std::uint64_t energyDef, std::uint64_t physicalDef, int healPercent);

    const std::string m_TacticsHiddenFX = "TacticsHiddenFX";

protected:
    void RefreshValues() override;

private:
    int m_HealPercent = 0;
};

}  // namespace game

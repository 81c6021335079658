// The behaviour of the 突击兵 line, an anger career: more anger per hit taken and higher defences.
#pragma once

#include <cstdint>
#include <string>

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_突击兵 : public BB_AngerBase {
public:
    // Pips more per attack that hits the unit: 0, 0, 1, 1 by the bonus level.
    int injuredAnger() const;
    // Percent added to both defences: 0, 20, 20, 40 by the bonus level.
    int defenceAddition() const;
    void OnInjured(BattleUnit* sender, DamageInfo& damageInfo) override;
    void ApplyAttributeAddition(UnitAttribute& attribute) const override;
    std::string GetDescription() const override;

private:
    std::int64_t m_LastUUID = 0;  // its own, apart from the gauge's
};

}  // namespace game

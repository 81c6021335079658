// The behaviour of the 医疗兵 line, an anger career: after its skill the medic heals every living ally.
#pragma once

#include <cstdint>
#include <string>

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_医疗兵 : public BB_AngerBase {
public:
    static constexpr int TEAM_HEAL_WAIT_MS = 300;
    static constexpr int CLOSING_WAIT_MS = 100;

    // Percent of the medic's energy damage healed on each ally: 5, 10, 15, 20 by the bonus level.
    int healAddition() const;
    // The team heal of one skill action before the passive share: healAddition % of `energyDamage`,
    // then 1 % of `physicalDamage` per passive level (6 % at level 5), each part truncated.
    static std::uint64_t TeamHeal(int healAddition, int passiveLevel, std::uint64_t energyDamage,
                                  std::uint64_t physicalDamage);
    // With 妙手回春 worn, a skill action raises the critical rate by the suit's value until it ends.
    engine::Task<void> OnActionStarted(bool isSkill) override;
    // After a skill: the team heal, 300 ms, the self-heal of 医者自医 from what the heals overflowed,
    // the critical bonus taken back, 100 ms.
    engine::Task<void> OnActionEnded(bool isSkill) override;
    std::string GetDescription() const override;

private:
    int m_CriAddition = 0;  // what the current skill action added to the critical rate
};

}  // namespace game

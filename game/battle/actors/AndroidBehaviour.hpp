// The behaviour of the 仿生人 line, a reload career: a data share with its lane partner, renewed at
// set-up, at each action and after a revival, and with the 盗火者 suit a fire-thief pair that takes a
// share of the partner's damage.
#pragma once

#include <cstdint>
#include <string>

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_仿生人 : public BB_ReloadBase {
public:
    // The data share's value by career addition level: 15, 21, 27, 33.
    static std::int64_t DamageBuffValueForLevel(int level);
    // The first living unit of the same side in the same lane (location.y), other than `self`.
    static BattleUnit* FindPartner(const BattleUnit& self);

    std::int64_t damageBuffValue() const;
    std::string GetDescription() const override;
    engine::Task<void> OnActionStarted(bool isSkill) override;
    // Renews the data share with the partner; starts a task nobody awaits. The battle calls it after a
    // revival too.
    virtual void ProcessBuff();
    // With `isAdd`, makes the fire-thief pair with the partner unless both already carry it; without,
    // takes it off both. Without a partner the android's own fire thief goes.
    void ProcessSuitBuff(bool isAdd);

protected:
    void OnInit() override;

private:
    engine::Task<void> ProcessBuffAsync();
    void ProcessSuitBuffIfWorn();

    mutable std::int64_t m_DamageBuffValue = 0;
};

}  // namespace game

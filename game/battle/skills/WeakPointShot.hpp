// 弱点射击: one energy shot at the nearest enemy; a shot that hits lowers the target's energy defence
// with 能量防御削弱.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 弱点射击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::弱点射击;
    static constexpr float BULLET_SPEED = 15;

    弱点射击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy rate and the defence taken, both in the energy-damage colour.
    std::string GetDescription() const override;

    const std::string m_BulletFX = "BulletFX02";
    const std::string m_WeakExplosionFX = "WeakExplosionFX";

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
    int m_BuffValue = 0;  // never negative: a negative sum of the row counts as its amount
    int m_Round = 0;
};

}  // namespace game

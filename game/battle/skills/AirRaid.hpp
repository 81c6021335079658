// 空袭: the user flies out on a jet before the enemy front and strafes one enemy column, the back
// one while any enemy stands in the back row, a bullet at each of its three cells; then flies home.
// Member 90002 strikes at the rate of 潜袭's row instead of its own.
#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 空袭 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::空袭;
    static constexpr int SNEAK_MEMBER_ID = 90002;
    static constexpr float BULLET_SPEED = 25;
    static constexpr float HOVER_HEIGHT = 2.5f;

    空袭() : SkillBase(TYPE) {}
    // Nothing when no enemy lives. Fails, naming the skill whose row it reads, for a missing or short row.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage percentage in the physical colour.
    std::string GetDescription() const override;
    // The physical rate of the user's strike at the skill level of its rarity.
    int RateFor(const BattleUnit& user) const;
    // One bullet from the user's muzzle to `hitPos` and a small shake; no damage.
    engine::Task<void> Shoot(BattleUnit* user, engine::Vector3 hitPos);
    // A bullet at the target, then its hit at `pdp` percent with a record of its own.
    engine::Task<void> ShootTarget(BattleUnit* user, BattleUnit* target, int pdp);

    const std::string m_EjectorFX = "EjectorFX";

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
};

}  // namespace game

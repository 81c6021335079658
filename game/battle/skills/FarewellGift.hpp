// 临别赠礼: the user lobs grenades at a number of random enemies, one after the other. It is also the
// dodge counter of member 50008, started right after a hit missed it: then it throws its counter
// count and its hits are indirect, skip-dead reflections.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"

namespace game {

class 临别赠礼 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::临别赠礼;
    static constexpr float ARC_HEIGHT = 2;

    临别赠礼() : SkillBase(TYPE) {}
    // A normal use: OnExecute(user, false).
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The whole script at the user's own level; `isMiss` selects the counter. Each execution keeps
    // its values and its counter flag to itself, so a counter may overlap another execution.
    virtual engine::Task<void> OnExecute(BattleUnit* user, bool isMiss);
    // The target count, the damage percentage and the counter count in their colours.
    std::string GetDescription() const override;
    // One grenade with its hit; a reflection's hit is indirect, skip-dead and a reflection.
    engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo,
                                   bool isReflection = false);

    const std::string m_RocketMuzzleFX = "RocketMuzzleFX";
    const std::string m_GrenadeMissileFX = "GrenadeMissileFX";
    const std::string m_RocketExplosionFX = "RocketExplosionFX";

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_UnitCount = 0;
    int m_ECount = 0;
};

}  // namespace game

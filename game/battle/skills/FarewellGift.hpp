// 临别赠礼: the dodge counter of member 50008, started right after a hit missed it.
#pragma once

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 临别赠礼 : public SkillBase {
public:
    static constexpr SkillType TYPE = static_cast<SkillType>(71);

    临别赠礼() : SkillBase(TYPE) {}
    using SkillBase::OnExecute;
    // The counter attack itself comes with the skill's own rules; until then it completes at once.
    virtual engine::Task<void> OnExecute(BattleUnit* user, bool isMiss);
};

}  // namespace game

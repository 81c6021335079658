#include "game/battle/skills/NormalAttack.hpp"

#include <cmath>

namespace game {

SkillExtraInfo 普通攻击::GetSkillExtraInfo(DamageType damageType, float damageRate) {
    auto percent = [](float value) { return std::trunc(value); };
    float pdp = 0;
    float edp = 0;
    if (damageType == DamageType::能量) {
        edp = percent(damageRate * 100);
    } else if (damageType == DamageType::混合) {
        pdp = percent(damageRate * 50);
        edp = percent(damageRate * 50);
    } else {
        pdp = percent(damageRate * 100);
    }
    SkillExtraInfo info = SkillExtraInfo::Create(pdp, edp, damageType);
    info.isNormalAttack = true;
    return info;
}

engine::Task<void> 普通攻击::Execute(BattleUnit* user, float damageRate, bool skipDead, bool skipAttackTrigger,
                                     bool skipShootTrigger) {
    auto* skill = dynamic_cast<普通攻击*>(SkillFactory::FindSkill(TYPE));
    if (!skill) co_return;
    auto attack = skill->Attack(user, damageRate, skipDead, skipAttackTrigger, skipShootTrigger);
    co_await attack;
}

engine::Task<void> 普通攻击::OnExecute(BattleUnit* user) {
    auto attack = Execute(user, 1, false, false, false);
    co_await attack;
}

engine::Task<void> 普通攻击::Attack(BattleUnit*, float, bool, bool, bool) { co_return; }

engine::Task<void> 多重普通攻击::Execute(BattleUnit* user, int targetCount, SkillExtraInfo extraInfo) {
    auto* skill = dynamic_cast<多重普通攻击*>(SkillFactory::FindSkill(TYPE));
    if (!skill) co_return;
    auto volley = skill->Volley(user, targetCount, extraInfo);
    co_await volley;
}

engine::Task<void> 多重普通攻击::Volley(BattleUnit*, int, SkillExtraInfo) { co_return; }

engine::Task<void> 碎裂弹::Execute(BattleUnit*) { co_return; }

}  // namespace game

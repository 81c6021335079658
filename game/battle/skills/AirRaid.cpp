#include "game/battle/skills/AirRaid.hpp"

#include <vector>

#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/actors/CareerHelpers.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillRowReader.hpp"
#include "game/data/CharacterData.hpp"

namespace game {

int 空袭::RateFor(const BattleUnit& user) const {
    const bool sneak = user.characterData && user.characterData->id == SNEAK_MEMBER_ID;
    const SkillType rowType = sneak ? SkillType::潜袭 : TYPE;
    const SkillRowReader row(rowType, SkillFactory::FindConfig(rowType), SkillRowReader::LevelFor(user.rarity), 1, 1);
    return row.Leveled(0, 0);
}

engine::Task<void> 空袭::OnExecute(BattleUnit* user) {
    co_await engine::BindTo(user);
    const std::vector<BattleUnit*> enemies = LivingEnemiesOfUnit(*user);
    if (enemies.empty()) co_return;
    const SkillExtraInfo info = SkillExtraInfo::Create(static_cast<float>(RateFor(*user)), 0, damageType());
    std::vector<BattleUnit*> targets;
    for (BattleUnit* enemy : enemies)
        if (enemy->rowType() == RowType::Back) targets.push_back(enemy);
    if (targets.empty()) targets = enemies;
    for (BattleUnit* target : targets) {
        const DamageInfo damage = BattleExecuter::CalculateDamage(info, user, target, DamageProperty::无);
        auto hit = target->ApplyDamage(damage);
        co_await hit;
    }
}

}  // namespace game

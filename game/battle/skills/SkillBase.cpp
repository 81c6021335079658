#include "game/battle/skills/SkillBase.hpp"

#include <map>
#include <memory>

#include "engine/core/ResetRegistry.hpp"
#include "game/battle/skills/FarewellGift.hpp"

namespace game {

namespace {
std::map<SkillType, std::unique_ptr<SkillBase>> s_Skills;
const engine::ResetHook s_Reset{"SkillFactory", [] { s_Skills.clear(); }};

std::unique_ptr<SkillBase> CreateSkill(SkillType skillType) {
    if (skillType == 临别赠礼::TYPE) return std::make_unique<临别赠礼>();
    return nullptr;
}
}  // namespace

SkillBase* SkillFactory::FindSkill(SkillType skillType) {
    auto found = s_Skills.find(skillType);
    if (found == s_Skills.end()) {
        std::unique_ptr<SkillBase> skill = CreateSkill(skillType);
        if (!skill) return nullptr;
        found = s_Skills.emplace(skillType, std::move(skill)).first;
    }
    return found->second.get();
}

engine::Task<void> 临别赠礼::OnExecute(BattleUnit*, bool) { co_return; }

}  // namespace game

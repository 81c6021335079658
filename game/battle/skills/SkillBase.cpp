#include "game/battle/skills/SkillBase.hpp"

#include <exception>
#include <map>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/skills/FarewellGift.hpp"
#include "game/battle/skills/NormalAttack.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

namespace {
std::map<SkillType, std::unique_ptr<SkillBase>> s_Skills;
const engine::ResetHook s_Reset{"SkillFactory", [] { s_Skills.clear(); }};

constexpr float SKILL_NAME_HEIGHT = 80;

std::unique_ptr<SkillBase> CreateSkill(SkillType skillType) {
    if (skillType == 临别赠礼::TYPE) return std::make_unique<临别赠礼>();
    if (skillType == 普通攻击::TYPE) return std::make_unique<普通攻击>();
    if (skillType == 多重普通攻击::TYPE) return std::make_unique<多重普通攻击>();
    return nullptr;
}
}  // namespace

SkillBase* SkillFactory::FindSkill(SkillType skillType) {
    auto found = s_Skills.find(skillType);
    if (found == s_Skills.end()) {
        std::unique_ptr<SkillBase> skill = CreateSkill(skillType);
        if (!skill) return skillType == 普通攻击::TYPE ? nullptr : FindSkill(普通攻击::TYPE);
        found = s_Skills.emplace(skillType, std::move(skill)).first;
    }
    return found->second.get();
}

void SkillFactory::Register(std::unique_ptr<SkillBase> skill) {
    if (!skill) return;
    const SkillType type = skill->skillType;
    s_Skills[type] = std::move(skill);
}

engine::Task<void> SkillBase::Execute(BattleUnit* user, bool showName) {
    skillLevel = user->rarity > 8 ? 2 : user->rarity > 6 ? 1 : 0;
    if (std::string name = GetName(); showName && static_cast<int>(skillType) != 0 && !name.empty()) {
        FloatingText* text = FloatingText::Create(user->GetTransform(), ColorDefine::SKILL_COLOR, SKILL_NAME_HEIGHT);
        if (user->battleExecuter) text->SetTimeScale(user->battleExecuter->timeScale);
        text->Show(name);
    }
    try {
        auto script = OnExecute(user);
        co_await script;
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("Skill ") + std::to_string(static_cast<int>(skillType)) + ": " + e.what());
    }
}

engine::Task<void> SkillBase::OnExecute(BattleUnit*) { co_return; }

// The names come with the skill tables; until then a skill has none and shows none.
std::string SkillBase::GetName() const { return {}; }

engine::Task<void> 临别赠礼::OnExecute(BattleUnit*, bool) { co_return; }

}  // namespace game

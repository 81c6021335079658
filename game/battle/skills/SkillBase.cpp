/*
 * Runs a skill's script for a unit and builds the texts that describe the skill. Execute first
 * refreshes the level and values from the user's rarity, then floats the name if asked, then
 * awaits OnExecute, which the skill classes override. Names and descriptions are translation keys
 * built from the type's name, while numbers come from the table row found through the factory.
 */
#include "game/battle/skills/SkillBase.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr float SKILL_NAME_HEIGHT = 80;
constexpr int EXTRA_ANGER_DIVISOR = 20;
}  // namespace

std::shared_ptr<SkillConfig> SkillBase::skillConfig() const {
    // A row set on the instance wins; otherwise the factory is asked on each call, so a table that
    // loads later is picked up.
    return m_SkillConfig ? m_SkillConfig : SkillFactory::FindConfig(skillType);
}

DamageType SkillBase::damageType() const {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    return config ? config->damageType : DamageType::无;
}

const std::string& SkillBase::iconPath() {
    // Built on the first call and kept, so the returned reference stays valid as long as the skill
    // does.
    if (m_IconPath.empty()) m_IconPath = "Icon_Skill_" + std::string(SkillTypeName(skillType));
    return m_IconPath;
}

void SkillBase::RefreshData(int userRarity) {
    skillLevel = userRarity > 8 ? 2 : userRarity > 6 ? 1 : 0;
    RefreshValues();
}

engine::Task<void> SkillBase::Execute(BattleUnit* user, bool showName) {
    // Must come before the script: the shared instance may still hold the level and values of
    // another unit.
    RefreshData(user->rarity);
    if (showName && skillType != SkillType::普通攻击) {
        FloatingText* text = FloatingText::Create(user->GetTransform(), ColorDefine::SKILL_COLOR, SKILL_NAME_HEIGHT);
        if (BattleExecuter* executer = user->battleExecuter)
            text->SetParent(executer->GetTransform())->SetTimeScale(executer->timeScale);
        text->Show(GetName());
    }
    try {
        auto script = OnExecute(user);
        co_await script;
    } catch (const engine::OperationCanceledException&) {
        // Cancellation has to reach the caller, so it is caught ahead of the general handler,
        // which would log it and let the task complete normally.
        throw;
    } catch (const std::exception& e) {
        engine::Log::Exception("Skill " + std::string(SkillTypeName(skillType)) + ": " + e.what());
    }
}

engine::Task<void> SkillBase::OnExecute(BattleUnit*) { co_return; }

int SkillBase::AddExtraAngerDamage(int addDamage, int extraAnger) {
    // Multiplying first keeps the fraction until the end: 10 damage with 3 surplus anger gives 30
    // / 20 = 1, where dividing first would give 0.
    return addDamage * extraAnger / EXTRA_ANGER_DIVISOR;
}

std::string SkillBase::GetName() const {
    return StringExtensions::Translate("技能-" + std::string(SkillTypeName(skillType)));
}

std::string SkillBase::GetRawDescription() const {
    return StringExtensions::Translate("技能说明-" + std::string(SkillTypeName(skillType)));
}

std::string SkillBase::GetAdditionDescription(int level) {
    m_AdditionDescBuilder.clear();
    if (level != 1 && level != 2) return m_AdditionDescBuilder;
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return m_AdditionDescBuilder;
    const SkillAddition& addition = level == 1 ? config->addition1 : config->addition2;
    for (std::size_t i = 0; i < addition.keys.size(); ++i) {
        m_AdditionDescBuilder += addition.keys[i];
        m_AdditionDescBuilder += '+';
        // A key without a matching value is shown as 0, so lists of unequal length are not read
        // past their end.
        m_AdditionDescBuilder += i < addition.values.size() ? std::to_string(addition.values[i]) : "0";
        m_AdditionDescBuilder += "% ";
    }
    return m_AdditionDescBuilder;
}

std::string SkillBase::GetLevelString() const { return "Lv." + std::to_string(skillLevel + 1); }

}  // namespace game

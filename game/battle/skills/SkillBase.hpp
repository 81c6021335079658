// The skills of members and monsters: one shared instance per skill class, found through the factory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "game/battle/skills/SkillType.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

class BattleUnit;
struct SkillConfig;

// One instance serves every unit that has the skill, on both sides and in every battle, and the level
// and value fields belong to whichever unit refreshed the skill last. So a cast works on per-cast
// state: a script copies the values and the level it uses into its own locals at its start, before
// its first wait, and never writes a value field; a value a cast raises on purpose (a chain whose
// later hits grow, a bonus for this cast) stays in those locals and ends with the cast.
class SkillBase {
public:
    explicit SkillBase(SkillType type) : skillType(type) {}
    virtual ~SkillBase() = default;

    // The table row of the skill, looked up on every read; null without one.
    std::shared_ptr<SkillConfig> skillConfig() const;
    // The row's damage type; 无 without a row.
    DamageType damageType() const;
    // "Icon_Skill_" and the type's name.
    const std::string& iconPath();
    // Level 2 above rarity 8, 1 at rarity 7 and 8, else 0; then the values of that level.
    void RefreshData(int userRarity);
    // Refreshes for the user, floats the gold name when asked (never for the normal attack) and runs
    // the skill's script; an error in the script is logged and the task still completes.
    engine::Task<void> Execute(BattleUnit* user, bool showName);
    // The skill's script.
    virtual engine::Task<void> OnExecute(BattleUnit* user);
    // 5 % of `addDamage` per point of surplus anger, truncated toward zero.
    static int AddExtraAngerDamage(int addDamage, int extraAnger);
    // The translated "技能-{name}".
    std::string GetName() const;
    // The translated "技能说明-{name}".
    std::string GetRawDescription() const;
    virtual std::string GetDescription() const { return GetRawDescription(); }
    // "key+value% " for each addition of level 1 or 2; empty for any other level.
    virtual std::string GetAdditionDescription(int level);
    // "Lv." and skillLevel + 1.
    std::string GetLevelString() const;

    const SkillType skillType;
    int skillLevel = 0;

protected:
    // Fills the class's value fields from skillConfig() at skillLevel; a class without values keeps none.
    virtual void RefreshValues() {}

    // Overrides the table row; nothing in the game sets it.
    std::shared_ptr<SkillConfig> m_SkillConfig;

private:
    std::string m_IconPath;
    std::string m_AdditionDescBuilder;
};

class SkillFactory {
public:
    // The shared instances, one per skill type with a class, in ascending type order; built on first read.
    static const std::vector<SkillBase*>& allSkills();
    // The shared instance of that skill type; the normal attack for a type without a skill class.
    static SkillBase* FindSkill(SkillType skillType);
    // The normal attack's instance.
    static SkillBase* fallbackSkill();
    // The skill table, loaded on first read; a table that cannot be loaded reads empty and is tried again.
    static const std::vector<std::shared_ptr<SkillConfig>>& skillConfigs();
    // The first row of that type, or null.
    static std::shared_ptr<SkillConfig> FindConfig(SkillType skillType);
    // Makes `skill` the shared instance of its type, for skills built outside the factory's own table.
    static void Register(std::unique_ptr<SkillBase> skill);
};

}  // namespace game

// The commander's own skills, cast by hand from the battle screen: one instance per button. A cast
// stops the whole game (engine time scale 0, input blocked, the cut-in naming the skill) from its
// start to its end, so a script waits only on unscaled time; the energy is paid after the script.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Object.hpp"
#include "engine/text/Format.hpp"
#include "game/data/config/CommanderSkillConfig.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

class BattleExecuter;

class CommanderSkillBase {
public:
    static constexpr int DEFAULT_EXECUTE_TIME = 500;  // milliseconds

    explicit CommanderSkillBase(CommanderSkillType type) : m_SkillType(type) {}
    virtual ~CommanderSkillBase() = default;
    CommanderSkillBase(const CommanderSkillBase&) = delete;
    CommanderSkillBase& operator=(const CommanderSkillBase&) = delete;

    // The class of each type, from one explicit table; null for a value outside the four.
    static std::unique_ptr<CommanderSkillBase> Create(CommanderSkillType skillType);

    CommanderSkillType skillType() const { return m_SkillType; }
    // The table row, read on first use and kept; a type without a row reads as an empty row.
    const CommanderSkillConfig& config();
    int unlockLevel() { return config().unlockLevel; }
    int energyCost() { return config().energyCost; }
    // The commander's level is below the unlock level.
    bool isLocked();
    // In a battle, with a cost above 0 that the battle's commander energy pays.
    bool available();
    // "Icon_CommanderSkill_" and the type's name.
    const std::string& iconPath();
    // Seconds a button waits after a cast.
    virtual float cd() const { return 1.5f; }

    void Init(BattleExecuter* battleExecuter);
    BattleExecuter* battleExecuter() const { return m_BattleExecuter.Get(); }
    // Whether a cast may start now; a refusal shows its hint (the lock shows none).
    virtual bool CheckExecutable();
    // The check, then the script under the pause and the cut-in, then the payment. False when the
    // check refuses or the script fails; the pause, the blocker and the cut-in end on every path.
    engine::Task<bool> Execute();
    // The translated type name.
    std::string GetName() const;
    // The translated "{name}描述" filled with every parameter in order, built once.
    const std::string& GetDescription();
    // A cast under way ends with the skill (its pause too), so none resumes on a destroyed button's skill.
    engine::LifeToken Life() const { return m_Life.Token(); }

protected:
    // The skill's script.
    virtual engine::Task<void> OnExecute() = 0;
    // A parameter of the row; 0 past its end.
    int SkillParam(std::size_t index);

    std::shared_ptr<CommanderSkillConfig> m_Config;
    CommanderSkillType m_SkillType;
    std::string m_IconPath;
    engine::Ref<BattleExecuter> m_BattleExecuter;  // null outside battles
    std::vector<engine::text::FormatArg> m_SkillParams;
    std::string m_Desc;
    bool m_DescBuilt = false;
    engine::Lifetime m_Life;
};

}  // namespace game

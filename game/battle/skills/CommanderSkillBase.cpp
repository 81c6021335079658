/*
 * Creates the commander's skills and runs their casts. Execute checks the lock, the energy and the
 * presence of an enemy, holds the game in a CastPause while the subclass's OnExecute plays, and
 * takes the energy only when the script ended without an exception. Config row, icon path and
 * description are built on first use and then kept. Init must supply the battle before a cast can
 * pass the check.
 */
#include "game/battle/skills/CommanderSkillBase.hpp"

#include <exception>

#include "engine/async/Cancellation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/skills/GroupWeakening.hpp"
#include "game/battle/skills/Recovery.hpp"
#include "game/battle/skills/Revival.hpp"
#include "game/battle/skills/SpaceTimeShot.hpp"
#include "game/battle/skills/UseCommanderSkillPanel.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"

namespace game {

namespace {
// While a cast runs: engine time stands, input is blocked and the cut-in shows. Ends with the cast on
// every path, also when the cast's task is dropped, so the game is never left paused.
class CastPause {
public:
    CastPause(CommanderSkillBase& skill, BattleExecuter* battle) {
        UIBlocker::Active({}, 0, 1);
        engine::Time::SetTimeScale(0);
        // Without a battle or its UI the cast still pauses the game, just without a cut-in.
        if (BattleUI* ui = battle ? battle->battleUI() : nullptr) m_CutIn = ui->useCommanderSkillPanel;
        if (m_CutIn) m_CutIn->SetSkill(&skill)->Show();
    }
    ~CastPause() {
        Resume();
        if (m_CutIn) m_CutIn->Hide();
    }
    // Time runs again and input is free; the cut-in stays until the pause ends.
    void Resume() {
        // Execute resumes by hand and the destructor calls again. The flag keeps the second call
        // from releasing a block or resetting a time scale that something else has set since.
        if (m_Resumed) return;
        m_Resumed = true;
        engine::Time::SetTimeScale(1);
        UIBlocker::Deactive();
    }
    CastPause(const CastPause&) = delete;
    CastPause& operator=(const CastPause&) = delete;

private:
    engine::Ref<UseCommanderSkillPanel> m_CutIn;
    bool m_Resumed = false;
};
}  // namespace

std::unique_ptr<CommanderSkillBase> CommanderSkillBase::Create(CommanderSkillType skillType) {
    switch (skillType) {
        case CommanderSkillType::时空射击:
            return std::make_unique<时空射击>();
        case CommanderSkillType::群体削弱:
            return std::make_unique<群体削弱>();
        case CommanderSkillType::恢复:
            return std::make_unique<恢复>();
        case CommanderSkillType::复活:
            return std::make_unique<复活>();
    }
    return nullptr;
}

const CommanderSkillConfig& CommanderSkillBase::config() {
    if (!m_Config) {
        m_Config = ConfigLoader::GetCommanderSkillConfig(m_SkillType);
        // Without a row the skill costs 0, so it is never available.
        if (!m_Config) {
            m_Config = std::make_shared<CommanderSkillConfig>();
            m_Config->skillType = m_SkillType;
        }
    }
    return *m_Config;
}

bool CommanderSkillBase::isLocked() { return DataBridge::commanderLevel.Value() < unlockLevel(); }

bool CommanderSkillBase::available() {
    BattleExecuter* battle = m_BattleExecuter.Get();
    if (!battle || energyCost() <= 0) return false;
    return battle->commanderEnergy.Value() >= energyCost();
}

const std::string& CommanderSkillBase::iconPath() {
    if (m_IconPath.empty()) m_IconPath = "Icon_CommanderSkill_" + EnumName(m_SkillType);
    return m_IconPath;
}

void CommanderSkillBase::Init(BattleExecuter* battleExecuter) { m_BattleExecuter = battleExecuter; }

// The order matters: available() is false without a battle, so m_BattleExecuter can be
// dereferenced below it.
bool CommanderSkillBase::CheckExecutable() {
    if (isLocked()) return false;
    if (!available()) {
        HintMessagePanel::Info(StringExtensions::TranslateFormat("指挥官能量不足提示", energyCost()));
        return false;
    }
    if (!m_BattleExecuter->hasEnemy) {
        HintMessagePanel::Info(StringExtensions::Translate("目前无法使用指挥官技能"));
        return false;
    }
    return true;
}

engine::Task<bool> CommanderSkillBase::Execute() {
    if (!CheckExecutable()) co_return false;
    // A Ref of its own, because the battle may be destroyed while the script is suspended; it is
    // tested again before the payment.
    engine::Ref<BattleExecuter> battle = m_BattleExecuter;
    bool succeeded = false;
    // Built after the check, so a refused cast neither pauses the game nor shows the cut-in.
    CastPause pause(*this, battle.Get());
    try {
        co_await OnExecute();
        succeeded = true;
    } catch (const engine::OperationCanceledException&) {
        // Cancellation goes on to the caller instead of counting as a failed script; unwinding
        // destroys the pause, which frees time and input.
        throw;
    } catch (const std::exception& e) {
        // A failing script is logged and costs nothing: the cast returns false and the energy
        // stays.
        engine::Log::Error("CommanderSkill " + EnumName(m_SkillType) + ": " + e.what());
    }
    // Time and input are back before the energy changes, so whatever reacts to the new value runs
    // in an unpaused game.
    pause.Resume();
    if (succeeded && battle) battle->commanderEnergy.SetValue(battle->commanderEnergy.Value() - energyCost());
    co_return succeeded;
}

std::string CommanderSkillBase::GetName() const { return StringExtensions::Translate(EnumName(m_SkillType)); }

const std::string& CommanderSkillBase::GetDescription() {
    // A flag rather than a test for an empty text, so a description that comes out empty isn't
    // built again on each call.
    if (!m_DescBuilt) {
        m_DescBuilt = true;
        m_SkillParams.clear();
        for (int value : config().skillParams) m_SkillParams.emplace_back(value);
        m_Desc = StringExtensions::TranslateFormatArgs(EnumName(m_SkillType) + "描述", m_SkillParams);
    }
    return m_Desc;
}

int CommanderSkillBase::SkillParam(std::size_t index) {
    const std::vector<int>& params = config().skillParams;
    return index < params.size() ? params[index] : 0;
}

}  // namespace game

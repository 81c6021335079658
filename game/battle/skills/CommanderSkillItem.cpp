/*
 * Drives one commander skill button: it shows icon, cost, lock and cooldown, and turns presses
 * into casts. The skill object is created on first use and bound to the battle found among the
 * parents. In battle a short press casts and a long press opens the info panel; elsewhere both
 * open the panel. A successful cast starts the cooldown, which Update counts down.
 */
#include "game/battle/skills/CommanderSkillItem.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/skills/CommanderSkillBase.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/roster/SkillInfoPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
constexpr engine::Color COST_UNAFFORDABLE{1, 0, 0, 1};
constexpr const char* ARENA_LOCKED_INFO = "竞技场内无法使用指挥官技能";
constexpr const char* ANALYTICS_EVENT = "CommanderSkill_Use";
}  // namespace

CommanderSkillItem::CommanderSkillItem() = default;
CommanderSkillItem::~CommanderSkillItem() = default;

CommanderSkillBase* CommanderSkillItem::targetSkill() const {
    if (!m_TargetSkill) m_TargetSkill = CommanderSkillBase::Create(targetSkillType);
    // Called for its side effect: it binds the new skill to the battle through Init, without which
    // the skill is never available.
    battleExecuter();
    return m_TargetSkill.get();
}

BattleExecuter* CommanderSkillItem::battleExecuter() const {
    // Gives null until the skill exists, since there would be nothing to Init. Callers that need
    // the battle therefore call targetSkill() first, as RefreshLockStatus does.
    if (!isInBattle || m_BattleExecuter || !m_TargetSkill) return m_BattleExecuter.Get();
    m_BattleExecuter = GetComponentInParent<BattleExecuter>();
    if (m_BattleExecuter) m_TargetSkill->Init(m_BattleExecuter.Get());
    return m_BattleExecuter.Get();
}

void CommanderSkillItem::Start() {
    CommanderSkillBase* skill = targetSkill();
    if (!skill) return;
    if (m_IconImage) m_IconImage->SetSprite(skill->iconPath());
    if (m_CDImage) {
        // The two images are filled in opposition: the cooldown image starts empty and the
        // foreground full, and Update keeps their sum at 1.
        m_CDImage->SetSprite(skill->iconPath());
        m_CDImage->SetFillAmount(0);
    }
    if (m_ForegroundImage) m_ForegroundImage->SetFillAmount(1);
    m_LongPressedEventTrigger = GetGameObject()->GetOrAddComponent<LongPressedEventTrigger>();
    m_ShortPress = m_LongPressedEventTrigger->onShortPressed().AddListener([this] { OnShortPressed(); });
    m_LongPress = m_LongPressedEventTrigger->onLongPressed().AddListener([this] { OnLongPressed(); });
    if (m_EnergyCostLabel) m_EnergyCostLabel->SetText(std::to_string(skill->energyCost()));
    RefreshLockStatus();
}

void CommanderSkillItem::SetIsLocked(bool locked) {
    LockableUIItem::SetIsLocked(locked);
    if (m_FrameImage) m_FrameImage->SetSprite(locked ? unavailableFrame : availableFrame);
    if (m_EnergyCost) m_EnergyCost->SetActive(!locked);
}

void CommanderSkillItem::RefreshLockStatus() {
    CommanderSkillBase* skill = targetSkill();
    BattleExecuter* battle = battleExecuter();
    // In this battle type the button is locked whatever the commander's level, and the early
    // return skips the availability.
    if (isInBattle && battle && battle->battleFieldType == BattleFieldType::联合训练) {
        SetIsLocked(true);
        SetLockedInfo(ARENA_LOCKED_INFO);
        return;
    }
    SetIsLocked(!skill || skill->isLocked());
    SetLockedInfo({});
    // An unlocked button takes its availability at once, not only at the next change of energy.
    RefreshAvailableStatus();
}

void CommanderSkillItem::RefreshAvailableStatus() {
    // A locked button keeps the look SetIsLocked gave it, and outside battles there is no energy
    // to compare with the cost.
    if (isLocked() || !isInBattle) return;
    CommanderSkillBase* skill = targetSkill();
    const bool affordable = skill && skill->available();
    if (engine::Selectable* control = GetSelectable()) control->SetInteractable(affordable);
    if (m_EnergyCostLabel) m_EnergyCostLabel->SetColor(affordable ? engine::Color::White() : COST_UNAFFORDABLE);
}

std::string CommanderSkillItem::GetLockedInfo() const {
    CommanderSkillBase* skill = targetSkill();
    if (!skill) return LockableUIItem::GetLockedInfo();
    return StringExtensions::TranslateFormat("指挥官技能解锁描述", skill->GetName(), skill->unlockLevel());
}

engine::Task<void> CommanderSkillItem::OnShortPressedAsync() {
    if (isLocked()) co_return;
    CommanderSkillBase* skill = targetSkill();
    if (!skill) co_return;
    // Comes before the cooldown and the cast, so outside a battle a press only informs.
    if (!isInBattle) {
        co_await ShowInfoAsync();
        co_return;
    }
    if (m_EnterCD) {
        HintMessagePanel::Info(StringExtensions::TranslateFormat("指挥官技能冷却提示", skill->GetName()));
        co_return;
    }
    // Execute suspends while its script plays, so a second press could arrive before the cooldown
    // begins; the flag drops it.
    if (m_IsExecuting) co_return;
    m_IsExecuting = true;
    bool cast = false;
    try {
        cast = co_await skill->Execute();
    } catch (...) {
        // Also reached on cancellation, which Execute passes on. A flag left set would make the
        // button ignore every later press.
        m_IsExecuting = false;
        throw;
    }
    m_IsExecuting = false;
    // A refused or failed cast starts no cooldown and isn't reported to analytics.
    if (!cast) co_return;
    m_CD = m_CDTimer = skill->cd();
    if (m_CDImage) m_CDImage->SetFillAmount(1);
    if (m_ForegroundImage) m_ForegroundImage->SetFillAmount(0);
    m_EnterCD = true;
    AnalyticsAgent::OnEvent(ANALYTICS_EVENT, skill->GetName());
}

void CommanderSkillItem::OnLongPressed() {
    if (isLocked()) return;
    ShowInfoAsync().Forget();
}

engine::Task<void> CommanderSkillItem::ShowInfoAsync() {
    CommanderSkillBase* skill = targetSkill();
    auto show = UIManager::ShowAsync<SkillInfoPanel>(true);
    SkillInfoPanel* panel = co_await show;
    // The panel is tested because showing it may yield none.
    if (panel && skill) panel->SetCommanderSkill(skill);
}

void CommanderSkillItem::Update() {
    if (!m_EnterCD) return;
    // Game time, which stands still while any commander skill holds its pause.
    m_CDTimer -= engine::Time::DeltaTime();
    if (m_CDTimer <= 0) {
        m_CDTimer = 0;
        m_EnterCD = false;
    }
    // With a cooldown of 1.5 s, 0.6 s after the cast 0.9 / 1.5 = 0.6 is left, so the foreground is
    // filled to 0.4. The test avoids dividing by a cooldown of 0.
    const float left = m_CD > 0 ? m_CDTimer / m_CD : 0;
    if (m_CDImage) m_CDImage->SetFillAmount(left);
    if (m_ForegroundImage) m_ForegroundImage->SetFillAmount(1 - left);
}

}  // namespace game

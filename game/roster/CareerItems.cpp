/*
 * Fills the three strip items from a member's data and opens the shared pop-up when one is tapped.
 * Each Init keeps what its OnClick needs later: a behaviour, a skill or a personality config,
 * where null makes the tap do nothing. The pop-up arrives asynchronously, so each OnClick hands
 * ShowSkillInfo a lambda that captures copies and never the item itself, which may be filled again
 * or gone by then.
 */
#include "game/roster/CareerItems.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/actors/BattleBehaviourBase.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/SkillInfoPanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
// Opens the skill pop-up with input blocked and lets `fill` write it once it shows.
void ShowSkillInfo(std::function<void(SkillInfoPanel&)> fill) {
    // The function is passed as a parameter, not captured, because a coroutine keeps its
    // parameters in its own frame; captures would die with this temporary lambda at the first
    // suspension. A null panel means `f` is not run.
    [](std::function<void(SkillInfoPanel&)> f) -> engine::Task<void> {
        if (SkillInfoPanel* panel = co_await UIManager::ShowAsync<SkillInfoPanel>(true)) f(*panel);
    }(std::move(fill))
        .Forget();
}

void LoadIcon(engine::Image* image, const std::string& sprite) {
    if (image) AsyncLoadExtensions::LoadSprite(image, sprite);
}
}  // namespace

// ---- career passive ----

void CareerPassiveItem::Init(std::shared_ptr<CareerConfig> careerConfig, int rarity) {
    m_CareerConfig = std::move(careerConfig);
    // Cleared first, so that a null config or a failed lookup leaves no behaviour of the previous
    // career behind for OnClick.
    m_BattleBehaviour = nullptr;
    if (!m_CareerConfig) return;
    LoadIcon(m_IconImage.Get(), m_CareerConfig->iconPath());
    try {
        m_BattleBehaviour = &CharacterFactory::GetDefaultBattleBehaviour(m_CareerConfig, rarity);
    } catch (const std::invalid_argument& e) {
        // A career without a behaviour is logged, not fatal: the icon stays, the label turns empty
        // and taps are ignored.
        engine::Log::Error(e.what());
    }
    if (m_LevelLabel) m_LevelLabel->SetText(m_BattleBehaviour ? m_BattleBehaviour->GetLevelString() : std::string());
}

void CareerPassiveItem::Init(std::shared_ptr<CharacterData> characterData) {
    if (characterData) Init(characterData->careerConfig(), characterData->rarity);
}

void CareerPassiveItem::OnClick() {
    if (!m_BattleBehaviour) return;
    // The shared behaviour may have been set again since; the pop-up shows this item's career and rarity.
    std::shared_ptr<CareerConfig> career = m_CareerConfig;
    const int rarity = m_BattleBehaviour->rarity();
    ShowSkillInfo([career, rarity](SkillInfoPanel& panel) {
        panel.SetCareerBattleBehaviour(CharacterFactory::GetDefaultBattleBehaviour(career, rarity));
    });
}

// ---- skill ----

void SkillItem::Init(SkillType skillType, int rarity) {
    m_Skill = SkillFactory::FindSkill(skillType);
    if (!m_Skill) return;
    // Must come before GetLevelString, which reads the level from the skill. The skill is shared,
    // so another Init of the same type with another rarity changes it here too.
    m_Skill->RefreshData(rarity);
    LoadIcon(m_IconImage.Get(), m_Skill->iconPath());
    if (m_LevelLabel) m_LevelLabel->SetText(m_Skill->GetLevelString());
}

void SkillItem::Init(std::shared_ptr<CharacterData> characterData) {
    if (characterData && characterData->config()) Init(characterData->config()->skill, characterData->rarity);
}

void SkillItem::OnClick() {
    SkillBase* skill = m_Skill;
    if (!skill) return;
    ShowSkillInfo([skill](SkillInfoPanel& panel) { panel.SetSkill(skill); });
}

// ---- personality ----

void PersonalityItem::OnAwake() {
    if (m_LevelLabel) m_LevelLabel->GetGameObject()->SetActive(false);
}

void PersonalityItem::SetIsLocked(bool locked) {
    m_IsLocked = locked;
    if (m_LockedObject) m_LockedObject->SetActive(locked);
}

void PersonalityItem::Init(std::shared_ptr<CharacterData> characterData) {
    if (!characterData || !characterData->config()) return;
    // May find nothing: the icon is then left as it was and taps do nothing, but the lock is still
    // set from the rarity.
    m_PersonalityConfig = CharacterFactory::FindPersonalityConfig(characterData->config()->personality);
    if (m_PersonalityConfig) LoadIcon(m_IconImage.Get(), m_PersonalityConfig->iconPath());
    SetIsLocked(characterData->rarity < UNLOCK_RARITY);
}

void PersonalityItem::OnClick() {
    std::shared_ptr<PersonalityConfig> personality = m_PersonalityConfig;
    if (!personality) return;
    const bool locked = m_IsLocked;
    ShowSkillInfo([personality, locked](SkillInfoPanel& panel) { panel.SetPersonality(*personality, locked); });
}

}  // namespace game

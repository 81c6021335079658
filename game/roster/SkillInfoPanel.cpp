/*
 * Builds the skill pop-up and fills it from one of four sources: a commander skill, a skill, a
 * personality or a career's battle behaviour. The same fields serve all four, so each setter also
 * blanks or hides what its source lacks; otherwise the previous content would show through. Of the
 * setters for content only SetPersonality sets the lock, while the others rely on the reset in
 * OnShow.
 */
#include "game/roster/SkillInfoPanel.hpp"

#include <string>

#include <boost/describe/enum_to_string.hpp>

#include "game/battle/actors/BattleBehaviourBase.hpp"
#include "game/battle/skills/CommanderSkillBase.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "engine/text/Format.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
// Accepts null, so a field whose object was not found needs no test at the call.
void SkillInfoPanelSetActive(const engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}

void BuildSkillInfoPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {700, 500});
    for (const char* name : {"SkillIcon", "DmgTypeIcon"}) {
        engine::GameObject* icon = engine::GameObject::CreateUI(name, window);
        icon->GetRectTransform()->SetSizeDelta({100, 100});
        // The icons are only pictures and must not catch touches.
        icon->AddComponent<engine::Image>()->SetRaycastTarget(false);
    }
    for (const char* name : {"NameLabel", "LvLabel", "DescLabel", "EnergyCostLabel"}) MakeLabel(name, window, "");
    // Hidden from the start, in agreement with m_IsLocked being false.
    MakeLabel("LockedObject", window, "🔒")->GetGameObject()->SetActive(false);
    MakeButton("CloseButton", window, "关闭");
}
}  // namespace

void SkillInfoPanel::OnAwake() {
    engine::GameObject* window = GetGameObject()->Find("Window");
    // Without the window all references stay empty, and the setters skip each field they cannot
    // reach.
    if (!window) return;
    // The component type is deduced from the field, so an Image field looks for an Image and a
    // Text field for a Text on the named child. A missing child leaves the field untouched.
    auto find = [window]<class T>(const char* name, engine::Ref<T>& field) {
        if (engine::GameObject* go = window->Find(name)) field = go->GetComponent<T>();
    };
    find("SkillIcon", m_SkillIcon);
    find("DmgTypeIcon", m_DmgTypeIcon);
    find("LvLabel", m_LvLabel);
    find("NameLabel", m_NameLabel);
    find("DescLabel", m_DescLabel);
    find("EnergyCostLabel", m_EnergyCostLabel);
    find("CloseButton", m_CloseButton);
    m_LockedObject = window->Find("LockedObject");
    if (m_CloseButton) m_CloseListener = m_CloseButton->onClick.AddListener([this] { HideSelf(); });
}

void SkillInfoPanel::SetCommanderSkill(CommanderSkillBase* skill) {
    // A null skill leaves the previous content on the panel.
    if (!skill) return;
    if (m_SkillIcon) m_SkillIcon->SetSprite(skill->iconPath());
    SkillInfoPanelSetActive(m_DmgTypeIcon.Get(), false);
    if (m_NameLabel) m_NameLabel->SetText(skill->GetName());
    // A commander skill shows no level, so the text left by an earlier skill is cleared.
    if (m_LvLabel) m_LvLabel->SetText({});
    if (m_DescLabel) m_DescLabel->SetText(skill->GetDescription());
    // Switched on explicitly because the other three setters hide it.
    SkillInfoPanelSetActive(m_EnergyCostLabel.Get(), true);
    if (m_EnergyCostLabel) m_EnergyCostLabel->SetText(std::to_string(skill->energyCost()));
}

void SkillInfoPanel::OnShow() {
    UIPanelBase::OnShow();
    // This reset is why SetPersonality has to come after the show: a lock set before it would be
    // lost.
    SetIsLocked(false);
}

void SkillInfoPanel::SetIsLocked(bool locked) {
    // The state is stored apart from the mark, so isLocked answers correctly even without the
    // LockedObject.
    m_IsLocked = locked;
    if (m_LockedObject) m_LockedObject->SetActive(locked);
}

void SkillInfoPanel::SetSkill(SkillBase* skill) {
    if (!skill) return;
    if (m_SkillIcon) m_SkillIcon->SetSprite(skill->iconPath());
    const DamageType damageType = skill->damageType();
    SkillInfoPanelSetActive(m_DmgTypeIcon.Get(), damageType != DamageType::无);
    // The sprite name ends in the enumerator's own name, so renaming a DamageType value changes
    // the sprite that is looked up. For 无 the sprite is left alone, as the icon is hidden.
    if (m_DmgTypeIcon && damageType != DamageType::无)
        m_DmgTypeIcon->SetSprite(engine::text::Format("Icon_DamageType_{0}", boost::describe::enum_to_string(damageType, "")));
    if (m_NameLabel) m_NameLabel->SetText(skill->GetName());
    if (m_LvLabel) m_LvLabel->SetText(skill->GetLevelString());
    if (m_DescLabel) m_DescLabel->SetText(skill->GetDescription());
    SkillInfoPanelSetActive(m_EnergyCostLabel.Get(), false);
}

void SkillInfoPanel::SetPersonality(const PersonalityConfig& personalityConfig, bool locked) {
    // Sets the lock both ways, so an unlocked personality also removes the mark of a locked one
    // shown before it.
    SetIsLocked(locked);
    if (m_SkillIcon) m_SkillIcon->SetSprite(personalityConfig.iconPath());
    SkillInfoPanelSetActive(m_DmgTypeIcon.Get(), false);
    SkillInfoPanelSetActive(m_EnergyCostLabel.Get(), false);
    if (m_NameLabel) m_NameLabel->SetText(personalityConfig.GetName());
    if (m_LvLabel) m_LvLabel->SetText({});
    if (m_DescLabel) m_DescLabel->SetText(personalityConfig.GetDescription());
}

// The career may be null: the icon and the name are then blanked, while level and description
// still come from the behaviour itself.
void SkillInfoPanel::SetCareerBattleBehaviour(const BattleBehaviourBase& battleBehaviour) {
    const std::shared_ptr<CareerConfig>& career = battleBehaviour.careerConfig();
    if (m_SkillIcon) m_SkillIcon->SetSprite(career ? career->iconPath() : std::string());
    SkillInfoPanelSetActive(m_DmgTypeIcon.Get(), false);
    SkillInfoPanelSetActive(m_EnergyCostLabel.Get(), false);
    // The translation key is the career enumerator's name, so renaming the enumerator changes the
    // key.
    if (m_NameLabel)
        m_NameLabel->SetText(career ? StringExtensions::Translate(boost::describe::enum_to_string(career->career, "")) : std::string());
    if (m_LvLabel) m_LvLabel->SetText(battleBehaviour.GetLevelString());
    if (m_DescLabel) m_DescLabel->SetText(battleBehaviour.GetDescription());
}

void RegisterSkillInfoPanelContent() { RegisterPanelContent<SkillInfoPanel>(BuildSkillInfoPanel); }

}  // namespace game

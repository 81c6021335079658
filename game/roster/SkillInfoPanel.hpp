// The skill information pop-up: icon, name, level, description and, for a commander skill, its
// energy cost; a lock mark for a personality the member has not unlocked. Each opening starts
// unlocked, and the opener fills it after the show.
#pragma once

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class BattleBehaviourBase;
class CommanderSkillBase;
struct PersonalityConfig;
class SkillBase;

class SkillInfoPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }

    // Its icon and name, no level, its description and its energy cost; no damage-type icon.
    void SetCommanderSkill(CommanderSkillBase* skill);
    // Icon, damage type (none for 无), name, "Lv." level and description; no energy cost.
    void SetSkill(SkillBase* skill);
    // Icon, name and description, no level, damage type or energy cost; the lock as given.
    void SetPersonality(const PersonalityConfig& personalityConfig, bool locked);
    // The career's icon and translated name, the behaviour's "Lv." level and description; no damage
    // type or energy cost.
    void SetCareerBattleBehaviour(const BattleBehaviourBase& battleBehaviour);
    bool isLocked() const { return m_IsLocked; }
    void SetIsLocked(bool locked);

    // Content.
    engine::Ref<engine::Image> m_SkillIcon;
    engine::Ref<engine::Image> m_DmgTypeIcon;
    engine::Ref<engine::Text> m_LvLabel;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_DescLabel;
    engine::Ref<engine::Text> m_EnergyCostLabel;
    engine::Ref<engine::GameObject> m_LockedObject;

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    engine::Ref<engine::Button> m_CloseButton;
    engine::Subscription m_CloseListener;
    bool m_IsLocked = false;
};

// Registers the panel's object tree under its class name.
void RegisterSkillInfoPanelContent();

}  // namespace game

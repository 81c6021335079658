// The skill information pop-up: icon, name, level, description and, for a commander skill, its
// energy cost. So far it describes commander skills.
#pragma once

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class CommanderSkillBase;

class SkillInfoPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }

    // Its icon and name, no level, its description and its energy cost; no damage-type icon.
    void SetCommanderSkill(CommanderSkillBase* skill);

    // Content.
    engine::Ref<engine::Image> m_SkillIcon;
    engine::Ref<engine::Image> m_DmgTypeIcon;
    engine::Ref<engine::Text> m_LvLabel;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_DescLabel;
    engine::Ref<engine::Text> m_EnergyCostLabel;

protected:
    void OnAwake() override;

private:
    engine::Ref<engine::Button> m_CloseButton;
    engine::Subscription m_CloseListener;
};

// Registers the panel's object tree under its class name.
void RegisterSkillInfoPanelContent();

}  // namespace game

// The rename sub-panel of the player profile: a new name for 100 snow-fox badges.
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class RenamePanel : public UISubPanelBase {
public:
    static constexpr int COST = 100;  // snow-fox badges per rename
    static constexpr engine::Color SHORT_COLOR{1, 0, 0, 1};

    void OnValueChanged(const std::string& newName);
    engine::Task<void> OnConfirmButtonClick();

    // The sub-panel's object tree under `parent`, inactive, with its elements named as it looks them up.
    static RenamePanel* Create(engine::GameObject* parent);

protected:
    void OnInit() override;
    void OnShow() override;

private:
    // The current name: the player's profile as last loaded.
    static std::string CurrentName();
    engine::Task<void> FocusNextFrameAsync();

    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Text> m_CostLabel;
    engine::Ref<engine::RichTextInputField> m_UsernameInput;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game

// The chief's rename of the regiment, for 200 snow-fox badges taken once the backend accepted it.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class InputField;
class TextBase;
}  // namespace engine

namespace game {

class RegimentPanel;

class RegimentRenamePanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    static constexpr int RENAME_COST = 200;

    engine::Task<void> OnConfirmButtonClick();
    engine::InputField* nameInput() const { return m_NameInput; }
    engine::Button* confirmButton() const { return m_ConfirmButton; }
    engine::TextBase* costLabel() const { return m_CostLabel; }

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::InputField* m_NameInput = nullptr;
    engine::Button* m_ConfirmButton = nullptr;
    engine::TextBase* m_CostLabel = nullptr;
    engine::Subscription m_InputChanged;
    engine::Subscription m_ConfirmClick;
};

}  // namespace game

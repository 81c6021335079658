// The real-name identification form of the minors' panel: real name and ID-card number, checked
// locally, then submitted; an identified player sees only a fixed notice.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class AACertificationPanel : public UISubPanelBase {
public:
    // Confirm-button handler: the name check, the number check, then the identification request.
    engine::Task<void> OnConfirm();

    engine::Button* GetConfirmButton() const { return m_ConfirmButton.Get(); }
    engine::InputField* GetNameInput() const { return m_NameInput.Get(); }
    engine::InputField* GetIdCardInput() const { return m_IdCardInput.Get(); }
    engine::GameObject* GetIdentifiedHint() const { return m_IdentifiedHint.Get(); }

    // Names of the content's elements.
    static constexpr const char* CONFIRM_BUTTON = "ConfirmButton";
    static constexpr const char* NAME_INPUT = "NameInput";
    static constexpr const char* ID_CARD_INPUT = "IdCardInput";
    static constexpr const char* IDENTIFIED_HINT = "IdentifiedHint";

    static constexpr const char* TEXT_BAD_NAME = "姓名格式错误";
    static constexpr const char* TEXT_BAD_ID_CARD = "身份证号码格式错误";

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::InputField> m_NameInput;
    engine::Ref<engine::InputField> m_IdCardInput;
    engine::Ref<engine::GameObject> m_IdentifiedHint;
    engine::Subscription m_ConfirmListener;
};

}  // namespace game

#include "game/ui/InputValidatorBase.hpp"

namespace game {

void InputValidatorBase::Start() {
    engine::InputField* field = GetComponent<engine::InputField>();
    if (auto* rich = dynamic_cast<engine::RichTextInputField*>(field)) m_RichTextInputField = rich;
    else m_InputField = field;
    if (!field) return;
    // The field outlives a validator that is removed again, so the check stops with the validator.
    engine::Ref<InputValidatorBase> self(this);
    field->AddValidator([self](const std::string& text, int index, char32_t added) {
        return self ? self->OnValidateInput(text, index, added) : added;
    });
}

}  // namespace game

#include "game/ui/InputValidatorBase.hpp"

namespace game {

void InputValidatorBase::Start() {
    auto* field = GetComponent<engine::InputField>();
    if (!field) return;
    m_InputField = field;
    // The field may outlive this validator: a dead validator lets every character through.
    engine::Ref<InputValidatorBase> self(this);
    field->AddValidator([self](const std::string& input, int charIndex, char32_t addedChar) {
        auto* validator = self.Get();
        return validator ? validator->OnValidateInput(input, charIndex, addedChar) : addedChar;
    });
}

}  // namespace game

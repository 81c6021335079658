// The base of per-character input checks: placed beside an input field, it passes every typed
// character through OnValidateInput.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/InputField.hpp"

namespace game {

class InputValidatorBase : public engine::Component {
public:
    // The character to insert for `addedChar` typed at `charIndex` into `input`; 0 rejects it.
    virtual char32_t OnValidateInput(const std::string& input, int charIndex, char32_t addedChar) = 0;

    engine::InputField* InputField() const { return m_InputField ? m_InputField.Get() : m_RichTextInputField.Get(); }

protected:
    // Added after any validation the field already has.
    void Start() override;

    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::RichTextInputField> m_RichTextInputField;
};

}  // namespace game

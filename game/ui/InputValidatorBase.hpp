// Base of the character validators attached to an input field's object.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/InputField.hpp"

namespace game {

class InputValidatorBase : public engine::Component {
public:
    // The character to insert, or U+0000 to refuse it.
    virtual char32_t OnValidateInput(const std::string& input, int charIndex, char32_t addedChar) = 0;

protected:
    // Joins the field's per-character validation after any validation already set.
    void Start() override;

    engine::Ref<engine::InputField> m_InputField;  // the plain or rich-text field of the object
};

}  // namespace game

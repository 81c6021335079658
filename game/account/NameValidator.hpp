// Filters the characters typed into a name field: no spaces, and a display length limit.
#pragma once

#include <array>

#include "game/ui/InputValidatorBase.hpp"

namespace game {

class NameValidator : public InputValidatorBase {
public:
    char32_t OnValidateInput(const std::string& input, int charIndex, char32_t addedChar) override;

    // Longest display length (StringExtensions::GetNameLength); below 1 means no limit.
    int maxCharacters = 12;
    static constexpr std::array<char32_t, 3> INVALID_CHARS = {U' ', U'\u00A0', U'\u3000'};
};

}  // namespace game

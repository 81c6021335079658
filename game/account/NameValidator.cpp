#include "game/account/NameValidator.hpp"

#include <algorithm>

#include "engine/text/Utf.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

char32_t NameValidator::OnValidateInput(const std::string& input, int, char32_t addedChar) {
    if (std::ranges::find(INVALID_CHARS, addedChar) != INVALID_CHARS.end()) return 0;
    if (maxCharacters < 1) return addedChar;
    const int length = StringExtensions::GetNameLength(input + engine::text::EncodeUtf8(addedChar));
    return length > maxCharacters ? 0 : addedChar;
}

}  // namespace game

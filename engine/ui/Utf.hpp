// UTF-8 text as code points and its length in UTF-16 units, the unit the game's limits count in.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Invalid bytes decode as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t c);
inline int Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }
int Utf16Length(std::string_view text);

}  // namespace engine

// UTF-8 texts measured and cut in UTF-16 code units (the unit of the game's length limits), and
// conversion between UTF-8 and UTF-16. Invalid input gives an empty optional, never a guess.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

// Byte offset of the first ill-formed sequence (truncated, overlong, surrogate, past U+10FFFF),
// or none when the text is valid UTF-8.
namespace detail {
// Bytes before the first one that is not ASCII, a word at a time.
inline std::size_t AsciiPrefixLength(std::string_view text) {
    constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ull;
    std::size_t i = 0;
    for (std::uint64_t word; i + sizeof word <= text.size(); i += sizeof word) {
        std::memcpy(&word, text.data() + i, sizeof word);
        if (word & HIGH_BITS) break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i;
}
// The check of a text that starts on a character boundary, by whole blocks (simdjson's SIMD check).
bool IsValidUtf8ByBlocks(std::string_view utf8);
}  // namespace detail

// Both check whole blocks at once: ASCII a word at a time inline, the rest with SIMD; only a text
// found invalid is read again character by character, to place its first ill-formed sequence.
std::optional<std::size_t> FindInvalidUtf8(std::string_view utf8);
inline bool IsValidUtf8(std::string_view utf8) {
    // An ASCII prefix ends on a character boundary, so the rest is checked on its own.
    const std::size_t ascii = detail::AsciiPrefixLength(utf8);
    return ascii == utf8.size() || detail::IsValidUtf8ByBlocks(utf8.substr(ascii));
}

// The exact reading behind them, one character at a time from byte `from` (a character boundary);
// the block check must agree with it on every text.
std::optional<std::size_t> FindInvalidUtf8ByCharacter(std::string_view utf8, std::size_t from = 0);

// Number of UTF-16 code units: 1 per character of the Basic Multilingual Plane, 2 beyond it
// ("中文a😀" is 5).
std::optional<std::size_t> Utf16Length(std::string_view utf8);

// The characters covering UTF-16 units [start, start + length), both clamped to the text. A
// character beyond the BMP that a bound would split in two is left out whole, since half of it
// has no UTF-8 form.
std::optional<std::string> Utf16Substring(std::string_view utf8, std::size_t start,
                                          std::size_t length = std::string_view::npos);

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);
// None when the text holds an unpaired surrogate.
std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16);

// The text with every ill-formed sequence replaced by U+FFFD, one per maximal subpart (a truncated
// "\xe4\xb8" is one replacement, a stray "\x80\x80" two), as the runtime's UTF-8 decoder does.
// Valid text comes back unchanged.
std::string SanitizeUtf8(std::string_view utf8);

// Code points of UTF-8 text for editing and measuring; ill-formed bytes decode as U+FFFD each.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t c);
inline int Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

// Unicode white space: the characters with the White_Space property (tab to carriage return,
// space, U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool IsWhiteSpace(char32_t c);
// True when the text is empty or holds white space only; an ill-formed byte is not white space.
bool IsBlank(std::string_view utf8);

}  // namespace engine::text

/*
 * Checks, measures, cuts, converts and repairs UTF-8 text. The character loops share DecodeOne,
 * which moves a byte position forward on success and leaves it in place on failure, so each caller
 * decides what an ill-formed sequence means: an empty result, a replacement or a plain no.
 * FindInvalidUtf8 tries the block check first and walks character by character only to locate a
 * fault. No state is kept between calls.
 */
#include "engine/text/Utf.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include <simdjson.h>

namespace engine::text {

namespace {

// Decodes one code point at `pos` and advances it; returns false on an ill-formed sequence.
bool DecodeOne(std::string_view s, std::size_t& pos, char32_t& out) {
    // Without the cast, a platform with signed char would turn bytes from 0x80 up into negative
    // values.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    }
    // `extra` counts the continuation bytes and `min` is the smallest code point that needs this
    // length. A lead of 10xxxxxx or 11111xxx fits no branch and fails.
    int extra;
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        min = 0x80;
        out = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        min = 0x800;
        out = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        min = 0x10000;
        out = lead & 0x07;
    } else return false;
    // `pos + extra` is the index of the last byte needed, so a text cut off mid-character fails
    // before the loop can read past it.
    if (pos + extra >= s.size()) return false;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) return false;
        // Each continuation byte adds six low bits: E4 B8 AD goes through 0x4 and 0x138 to 0x4E2D.
        out = (out << 6) | (c & 0x3F);
    }
    // The bit patterns alone would let through overlong forms (C0 80 gives 0, below the minimum
    // 0x80), surrogates and values past the Unicode range. On failure `out` may hold a partial
    // value, but `pos` has not moved.
    if (out < min || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF)) return false;
    pos += extra + 1;
    return true;
}

// Length of the maximal subpart of the ill-formed sequence at `pos`: its lead byte and the
// continuation bytes that could still have begun a well-formed sequence (at least 1).
std::size_t MaximalSubpart(std::string_view s, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    std::size_t extra = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    // C0, C1, F5 and above, and stray continuation bytes match no branch, so `extra` stays 0 and
    // the length is 1.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        // The narrower second-byte ranges shut out overlong forms (E0, F0), surrogates (ED) and
        // values past U+10FFFF (F4).
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    std::size_t length = 1;
    for (std::size_t i = 1; i <= extra && pos + i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[pos + i]);
        // In ED A0 80 the A0 is above 0x9F, so the subpart is ED alone; in E4 B8 followed by a
        // letter it is two bytes.
        if (i == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80) break;
        ++length;
    }
    return length;
}

constexpr std::size_t Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

// Picks the shortest form for the value, the only one DecodeOne accepts when reading it back:
// U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::size_t> FindInvalidUtf8ByCharacter(std::string_view utf8, std::size_t from) {
    std::size_t pos = from;
    char32_t c;
    while (pos < utf8.size()) {
        if (!DecodeOne(utf8, pos, c)) return pos;
    }
    return std::nullopt;
}

bool detail::IsValidUtf8ByBlocks(std::string_view utf8) { return simdjson::validate_utf8(utf8.data(), utf8.size()); }

std::optional<std::size_t> FindInvalidUtf8(std::string_view utf8) {
    const std::size_t ascii = detail::AsciiPrefixLength(utf8);
    if (ascii == utf8.size() || detail::IsValidUtf8ByBlocks(utf8.substr(ascii))) return std::nullopt;
    return FindInvalidUtf8ByCharacter(utf8, ascii);
}

std::optional<std::size_t> Utf16Length(std::string_view utf8) {
    std::size_t pos = 0, units = 0;
    char32_t c;
    while (pos < utf8.size()) {
        if (!DecodeOne(utf8, pos, c)) return std::nullopt;
        units += Units(c);
    }
    return units;
}

std::optional<std::string> Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
    // Saturates instead of wrapping: with the default length and a start of 3, the plain sum would
    // come out as 2.
    const std::size_t end = length > std::string_view::npos - start ? std::string_view::npos : start + length;
    std::size_t pos = 0, unit = 0, from = utf8.size(), to = utf8.size();
    bool started = false;
    char32_t c;
    while (pos < utf8.size()) {
        const std::size_t at = pos;
        if (!DecodeOne(utf8, pos, c)) return std::nullopt;
        // A `start` inside a surrogate pair moves on to the next character: in "😀a" a start of 1
        // begins at the "a", which is unit 2.
        if (!started && unit >= start) {
            from = at;
            started = true;
        }
        unit += Units(c);
        // The first character reaching past `end` is dropped whole; if none does, `to` keeps the
        // text's size.
        if (started && unit > end) {
            to = at;
            break;
        }
    }
    // Here `start` lies past the last character's first unit, and the walk has already validated
    // the entire text.
    if (!started) return std::string();
    if (!IsValidUtf8(utf8.substr(pos))) return std::nullopt;  // the rest must be valid too
    return std::string(utf8.substr(from, to - from));
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // No sequence yields more units than it has bytes, so this is enough room.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    char32_t c;
    while (pos < utf8.size()) {
        if (!DecodeOne(utf8, pos, c)) return std::nullopt;
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give D83D and its low ten,
            // 0x200, give DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // A lone unit takes at most 3 bytes and a pair takes 4, so the buffer need not grow.
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // A low surrogate is consumed together with its high one below, so one met here has no
        // partner.
        if (c >= 0xDC00 && c <= 0xDFFF) return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= utf16.size() || utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF) return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string SanitizeUtf8(std::string_view utf8) {
    auto first = FindInvalidUtf8(utf8);
    if (!first) return std::string(utf8);
    std::string out(utf8.substr(0, *first));
    std::size_t pos = *first;
    char32_t c;
    while (pos < utf8.size()) {
        const std::size_t at = pos;
        if (DecodeOne(utf8, pos, c)) {
            out.append(utf8.substr(at, pos - at));
        } else {
            out += "\xEF\xBF\xBD";
            // The subpart is at least one byte long, so the loop advances, and decoding resumes
            // right after it.
            pos = at + MaximalSubpart(utf8, at);
        }
    }
    return out;
}

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    char32_t c;
    while (pos < utf8.size()) {
        if (DecodeOne(utf8, pos, c)) {
            out += c;
        } else {
            out += U'\uFFFD';
            // Steps a single byte, unlike SanitizeUtf8, so a truncated E4 B8 becomes two
            // replacements here.
            ++pos;
        }
    }
    return out;
}

bool IsWhiteSpace(char32_t c) {
    if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    if (c >= 0x2000 && c <= 0x200A) return true;
    constexpr char32_t OTHERS[] = {0x85, 0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    return std::find(std::begin(OTHERS), std::end(OTHERS), c) != std::end(OTHERS);
}

// Stops at the first character that is not white space, so the bytes after it go unchecked.
bool IsBlank(std::string_view utf8) {
    std::size_t pos = 0;
    char32_t c;
    while (pos < utf8.size())
        if (!DecodeOne(utf8, pos, c) || !IsWhiteSpace(c)) return false;
    return true;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

}  // namespace engine::text

/*
 * Turns source keys and player-supplied text into strings ready for display, and GUIDs into short
 * ids. The translating methods share TranslateKey, so they treat a missing translation alike and
 * differ only in how they join or format the result. The other methods work on the text as given
 * and do not translate it.
 */
#include "game/ui/StringExtensions.hpp"

#include <regex>

#include "engine/crypto/Base64.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/text/Utf.hpp"

namespace game {

namespace {
std::string TranslateKey(std::string_view content) {
    std::string key(content);
    std::string text;
    if (engine::Localization::TryTranslate(key, text) && !text.empty()) return text;
    return key;
}

// Clamps first, so the result stays within 0 to 255 and fits two hex digits. For example 0.5 gives
// 127.5, which rounds to the even 128, and 1.2 gives 255.
int ColorByte(float component) {
    return static_cast<int>(engine::RoundHalfEven(engine::Mathf::Clamp01(component) * 255.0f));
}
}  // namespace

std::string StringExtensions::Translate(std::string_view content, std::string_view prefix, std::string_view subfix) {
    std::string text = TranslateKey(content);
    if (prefix.empty() && subfix.empty()) return text;
    return std::string(prefix) + text + std::string(subfix);
}

std::string StringExtensions::TranslateAppend(std::string_view content, const std::vector<std::string>& subContents) {
    std::string text = TranslateKey(content);
    // Each part is looked up as a key of its own, so one without a translation is appended
    // unchanged.
    for (const auto& s : subContents) text += TranslateKey(s);
    return text;
}

std::string StringExtensions::TranslateFormatArgs(std::string_view content,
                                                  std::span<const engine::text::FormatArg> args) {
    // A key without a translation serves as the format itself, so its placeholders must suit the
    // arguments too.
    return engine::text::FormatArgs(TranslateKey(content), args);
}

std::string StringExtensions::Colorful(std::string_view content, engine::Color color) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out = "<color=#";
    for (float c : {color.r, color.g, color.b}) {
        int v = ColorByte(c);
        // High digit first: 200 is 12 * 16 + 8 and becomes "C8".
        out += HEX[v >> 4];
        out += HEX[v & 15];
    }
    out += '>';
    out += content;
    out += "</color>";
    return out;
}

std::string StringExtensions::Shorter(std::span<const std::uint8_t, 16> guid) {
    std::string text = engine::crypto::Base64::Encode(std::span<const std::uint8_t>(guid));
    for (char& c : text) {
        if (c == '/') c = '_';
        else if (c == '+') c = '-';
    }
    // 16 bytes encode to 24 characters, the last two of which are "=" padding that carries no
    // data.
    return text.substr(0, 22);
}

std::u16string StringExtensions::ToNonBreakingStringBuilder(std::string_view content) {
    // Text that is not valid UTF-8 gives an empty result.
    std::u16string out = engine::text::Utf8ToUtf16(content).value_or(std::u16string());
    for (char16_t& c : out) {
        if (c == u' ') c = NON_BREAKING_SPACE;
        else if (c == u'-') c = NON_BREAKING_HYPHEN;
    }
    return out;
}

// "a" counts 1, "é" and "中" count 2, and an emoji outside the basic plane counts 4, as it takes
// two units. Invalid UTF-8 counts 0.
int StringExtensions::GetNameLength(std::string_view str) {
    // Every unit at or above U+0080 (surrogate halves included) needs more than one UTF-8 byte.
    std::u16string units = engine::text::Utf8ToUtf16(str).value_or(std::u16string());
    int length = 0;
    for (char16_t c : units) length += c < 0x80 ? 1 : 2;
    return length;
}

std::string StringExtensions::FilterSizeTag(std::string_view str) {
    // Compiled once, on the first call. The match stops at the first '>', so "<size=20>Hi</size>"
    // becomes "Hi</size>".
    static const std::regex SIZE_TAG("<size=[^>]*>");
    return std::regex_replace(std::string(str), SIZE_TAG, "");
}

std::string StringExtensions::EscapeRichText(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    // Going byte by byte is enough, because '<' and '>' never occur inside a multi-byte UTF-8
    // sequence.
    for (char c : str) {
        if (c == '<') out += "\uFF1C";
        else if (c == '>') out += "\uFF1E";
        else out += c;
    }
    return out;
}

}  // namespace game

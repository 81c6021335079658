// Text helpers: the translation of source keys, rich-text colour, short ids, display lengths of names.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/text/Format.hpp"

namespace game {

class StringExtensions {
public:
    static constexpr char16_t NON_BREAKING_SPACE = 0x00A0;
    static constexpr char16_t NON_BREAKING_HYPHEN = 0x2011;

    // The displayed text of a source key (the key itself when it has no or an empty translation),
    // framed by `prefix` and `subfix`.
    static std::string Translate(std::string_view content, std::string_view prefix = {}, std::string_view subfix = {});
    static std::string TranslateAppend(std::string_view content, const std::vector<std::string>& subContents);
    // The translation used as a composite format; a mismatching format throws engine::text::FormatError.
    template <class... Args>
    static std::string TranslateFormat(std::string_view content, const Args&... args);
    static std::string TranslateFormatArgs(std::string_view content, std::span<const engine::text::FormatArg> args);
    // "<color=#RRGGBB>content</color>"; alpha is not written.
    static std::string Colorful(std::string_view content, engine::Color color);
    // 22 characters of URL-friendly Base64 of the 16 GUID bytes in their usual layout.
    static std::string Shorter(std::span<const std::uint8_t, 16> guid);
    // Spaces and hyphens replaced by their non-breaking forms, so a renderer never wraps there.
    static std::u16string ToNonBreakingStringBuilder(std::string_view content);
    // 2 for each UTF-16 unit that takes more than one UTF-8 byte on its own, else 1.
    static int GetNameLength(std::string_view str);
    // Removes opening "<size=...>" tags; closing tags stay.
    static std::string FilterSizeTag(std::string_view str);
    // Text from other players made inert in rich text: '<' and '>' become their full-width forms, so
    // no tag of theirs takes effect.
    static std::string EscapeRichText(std::string_view str);
};

// The displayed text of a source key: the short form the content builders use.
inline std::string Tr(std::string_view key) { return StringExtensions::Translate(key); }

template <class... Args>
std::string StringExtensions::TranslateFormat(std::string_view content, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return TranslateFormatArgs(content, {});
    } else {
        const engine::text::FormatArg list[] = {engine::text::FormatArg(args)...};
        return TranslateFormatArgs(content, list);
    }
}

}  // namespace game

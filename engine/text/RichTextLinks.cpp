/*
 * Answers questions about tagged text, such as where links lie, which character is under a point
 * and which sprites appear, by one left-to-right walk per call. RichTextLinksWalk splits the
 * string and passes each tag or code point to the caller's callbacks; no result is kept between
 * calls. FindLinks and CharacterAt must count alike (one per code point or numeric sprite tag,
 * nothing for other tags), because an index from CharacterAt is meaningful to LinkAtCharacter only
 * then.
 */
#include "engine/text/RichTextLinks.hpp"

#include <charconv>

namespace engine::text {

namespace {

// UTF-8 continuation bytes have 10 as their top two bits: in "é" (C3 A9), A9 & C0 is 80, while C3
// & C0 is C0.
bool RichTextLinksIsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Walks the text: tags are skipped (a sprite counts as one character), other code points counted.
template <class OnTag, class OnChar>
void RichTextLinksWalk(std::string_view s, OnTag onTag, OnChar onChar) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            const std::size_t close = s.find('>', i);
            // A '<' with no '>' after it falls through and counts as a plain character, so "a<b"
            // has three.
            if (close != std::string_view::npos) {
                onTag(s.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
        }
        std::size_t next = i + 1;
        while (next < s.size() && RichTextLinksIsContinuation(static_cast<unsigned char>(s[next]))) ++next;
        onChar(s.substr(i, next - i));
        i = next;
    }
}

std::optional<std::uint32_t> RichTextLinksSprite(std::string_view tag) {
    constexpr std::string_view prefix = "sprite=";
    if (!tag.starts_with(prefix)) return std::nullopt;
    std::string_view digits = tag.substr(prefix.size());
    if (!digits.empty() && digits.front() == '"' && digits.size() >= 2 && digits.back() == '"')
        digits = digits.substr(1, digits.size() - 2);
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill the whole value: empty, overflowing or partly numeric text is no sprite
    // and adds nothing to the count.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string RichTextLinksId(std::string_view tag) {
    std::string_view id = tag.substr(5);  // after "link="
    if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
        id = id.substr(1, id.size() - 2);
    return std::string(id);
}

}  // namespace

std::vector<RichTextLink> FindLinks(std::string_view richText) {
    std::vector<RichTextLink> links;
    std::size_t count = 0;
    bool open = false;
    RichTextLinksWalk(
        richText,
        [&](std::string_view tag) {
            if (tag.starts_with("link=")) {
                // `open` is set only after this push, so links.back() is valid wherever `open` is
                // true. A second link tag before "/link" takes over the collecting.
                links.push_back({RichTextLinksId(tag), {}, count, 0});
                open = true;
            } else if (tag == "/link") {
                open = false;
            } else if (RichTextLinksSprite(tag)) {
                // A sprite lengthens the link but adds no visibleText, so characterCount can
                // exceed the code points stored there.
                if (open) ++links.back().characterCount;
                ++count;
            }
        },
        [&](std::string_view ch) {
            if (open) {
                links.back().visibleText += ch;
                ++links.back().characterCount;
            }
            ++count;
        });
    return links;
}

std::optional<std::string> LinkAtCharacter(std::string_view richText, std::size_t index) {
    for (const RichTextLink& link : FindLinks(richText))
        if (index >= link.firstCharacter && index < link.firstCharacter + link.characterCount) return link.id;
    return std::nullopt;
}

std::optional<std::size_t> CharacterAt(std::string_view richText, float x, float characterWidth) {
    if (x < 0 || characterWidth <= 0) return std::nullopt;
    std::size_t count = 0;
    RichTextLinksWalk(
        richText, [&](std::string_view tag) { count += RichTextLinksSprite(tag) ? 1 : 0; },
        [&](std::string_view) { ++count; });
    // Truncation picks the cell: at width 10, x = 25 gives index 2, and x = 30 gives 3, which is
    // past a three-character text.
    const auto index = static_cast<std::size_t>(x / characterWidth);
    if (index >= count) return std::nullopt;
    return index;
}

const SpriteGlyph* SpriteGlyphAsset::Find(std::uint32_t index) const {
    // The first entry wins if an index occurs twice; the pointer refers into glyphTable and lasts
    // only while that table is unchanged.
    for (const SpriteGlyph& g : glyphTable)
        if (g.index == index) return &g;
    return nullptr;
}

std::vector<std::uint32_t> SpriteIndexes(std::string_view richText) {
    std::vector<std::uint32_t> out;
    RichTextLinksWalk(
        richText,
        [&](std::string_view tag) {
            if (auto i = RichTextLinksSprite(tag)) out.push_back(*i);
        },
        [](std::string_view) {});
    return out;
}

}  // namespace engine::text

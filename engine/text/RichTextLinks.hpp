// Links and inline sprites of rich text: `<link="id">…</link>` spans and `<sprite=N>` glyphs, found
// by the visible characters a player sees, so that a tap on a label finds the link under it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

struct RichTextLink {
    std::string id;
    std::string visibleText;      // the link's characters without tags
    std::size_t firstCharacter;   // index among the visible characters (code points; a sprite is one)
    std::size_t characterCount;
};

// The links of `richText` in order; an unclosed link runs to the end.
std::vector<RichTextLink> FindLinks(std::string_view richText);
// The id of the link holding visible character `index`; none outside every link.
std::optional<std::string> LinkAtCharacter(std::string_view richText, std::size_t index);
// The visible character under a point `x` units from the start of a single-line label whose
// characters are `characterWidth` wide; none before the start or past the end.
std::optional<std::size_t> CharacterAt(std::string_view richText, float x, float characterWidth);

// One glyph of an inline-sprite asset: its index in the glyph table and the sprite it shows.
struct SpriteGlyph {
    std::uint32_t index = 0;
    std::string spriteName;
};
// An inline-sprite asset: `<sprite=N>` in a text shows glyph N of its table.
struct SpriteGlyphAsset {
    std::string name;
    std::vector<SpriteGlyph> glyphTable;
    const SpriteGlyph* Find(std::uint32_t index) const;
};
// The glyph indexes of the `<sprite=N>` tags of `richText`, in order.
std::vector<std::uint32_t> SpriteIndexes(std::string_view richText);

}  // namespace engine::text

// The emblem's sprite names and its texture colour.
#include <cstdio>

#include "engine/ui/ColorPicker.hpp"
#include "game/regiment/RegimentData.hpp"

namespace game {

namespace {

// The stored index counts from 0 and the sprite names from 01, so index 0 gives "01" and index 4
// gives "05". A negative index also falls back to "01".
std::string RegimentAvatarSprite(const char* prefix, int index) {
    if (index < 1) return std::string(prefix) + "01";
    char number[16];
    std::snprintf(number, sizeof number, "%02d", index + 1);
    return std::string(prefix) + number;
}

}  // namespace

std::string RegimentAvatar::GetIconPath() const { return RegimentAvatarSprite("Regiment_Icon", icon); }

std::string RegimentAvatar::GetTexturePath() const { return RegimentAvatarSprite("Regiment_Texture", texture); }

// Text that does not parse as a colour gives the default tint, so a caller needs no check of its
// own.
engine::Color RegimentAvatar::GetTextureColor() const {
    engine::Color color;
    return engine::ColorPicker::TryParseHtml(textureColor, color) ? color : DEFAULT_TEXTURE_COLOR;
}

// Written with the leading "#", in the field that GetTextureColor parses back.
void RegimentAvatar::SetTextureColor(engine::Color color) { textureColor = "#" + engine::ColorPicker::ToHtmlRGBA(color); }

}  // namespace game

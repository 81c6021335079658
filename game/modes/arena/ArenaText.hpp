// What the arena's cards, records and result share: other players' names and avatars as the
// screens may show them, the signed deltas and the result colours.
#pragma once

#include <string>

#include "engine/core/Math.hpp"

namespace game {

namespace arena_text {

inline constexpr const char* DEFAULT_AVATAR = "Avatar01";
inline constexpr engine::Color WIN_COLOR{0 / 255.0f, 255 / 255.0f, 168 / 255.0f, 1};
inline constexpr engine::Color LOSE_COLOR{255 / 255.0f, 105 / 255.0f, 105 / 255.0f, 1};
inline constexpr engine::Color GREEN{0, 1, 0, 1};
inline constexpr engine::Color RED{1, 0, 0, 1};
inline constexpr int UNIT_START_DIGITS = 6;

// Another player's name as plain text: markup is escaped.
std::string PlayerName(const std::string& username);
// A key of the "Avatar" sprite set ("Avatar" and two digits) as it stands, anything else the default.
std::string AvatarSprite(const std::string& avatar);
// "+0;-0", green above 0, red otherwise.
std::string ColoredDelta(int delta);

}  // namespace arena_text

}  // namespace game

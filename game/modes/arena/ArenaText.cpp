/*
 * Prepares names, avatar keys and signed numbers for display, so that text from other players
 * reaches the screen in a known form.
 */
#include "game/modes/arena/ArenaText.hpp"

#include <algorithm>
#include <string_view>

#include "engine/text/Format.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game::arena_text {

std::string PlayerName(const std::string& username) { return StringExtensions::EscapeRichText(username); }

// Avatar07 passes unchanged, while Avatar7 and Avatar123 fail the length test and Avatar0x the
// digit test; these get the default.
std::string AvatarSprite(const std::string& avatar) {
    constexpr std::string_view set = "Avatar";
    const bool inSet = avatar.size() == set.size() + 2 && avatar.starts_with(set) &&
                       std::all_of(avatar.begin() + static_cast<std::ptrdiff_t>(set.size()), avatar.end(),
                                   [](char c) { return c >= '0' && c <= '9'; });
    return inSet ? avatar : DEFAULT_AVATAR;
}

std::string ColoredDelta(int delta) {
    return StringExtensions::Colorful(engine::text::Format("{0:+0;-0}", delta), delta > 0 ? GREEN : RED);
}

}  // namespace game::arena_text

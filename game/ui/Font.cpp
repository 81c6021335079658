/*
 * Makes a font available as content under an address, which becomes its name.
 */
#include "game/ui/Font.hpp"

#include <any>

#include "engine/content/Content.hpp"

namespace game {

void Font::Register(const std::string& address) {
    engine::Content::RegisterData(address, [address] { return std::any(Font{address}); });
}

}  // namespace game

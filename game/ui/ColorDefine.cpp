/*
 * Looks up a currency colour by its number; the range check must come first, since the array
 * access itself checks nothing.
 */
#include "game/ui/ColorDefine.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace game {

engine::Color ColorDefine::GetCurrencyColor(int type) {
    if (type < 0 || type >= static_cast<int>(CURRENCY_COLORS.size())) {
        engine::Log::Error("No currency colour for type " + std::to_string(type));
        return engine::Color::White();
    }
    return CURRENCY_COLORS[static_cast<std::size_t>(type)];
}

}  // namespace game

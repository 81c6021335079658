// The shared colours of currencies and battle texts.
#pragma once

#include <array>

#include <boost/describe/enum.hpp>

#include "engine/core/Math.hpp"

namespace game {

// Maps channels of 0 to 255 onto 0 to 1 with full opacity, so 255 gives 1.0. The float divisor
// matters: an integer division would turn every channel below 255 into 0.
constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// The value names are also the currencies' name keys.
enum class CurrencyType { 金币 = 0, 雪狐徽章 = 1, 时空能量 = 2, 时空结晶 = 3 };
// Reflection sees just the values listed here, so a new currency must be added to this list too.
BOOST_DESCRIBE_ENUM(CurrencyType, 金币, 雪狐徽章, 时空能量, 时空结晶)

class ColorDefine {
public:
    // An index outside the table logs an error and gives white.
    static engine::Color GetCurrencyColor(int type);
    static engine::Color GetCurrencyColor(CurrencyType type) { return GetCurrencyColor(static_cast<int>(type)); }

    // Indexed by the number behind CurrencyType, so the order must follow it: 时空结晶 = 3 gives
    // Rgb(40, 225, 221). Index 4 has no enumerator.
    static constexpr std::array<engine::Color, 5> CURRENCY_COLORS = {
        Rgb(250, 211, 25), Rgb(127, 6, 161), Rgb(1, 100, 182), Rgb(40, 225, 221), Rgb(9, 163, 85)};
    static constexpr engine::Color MIX_DAMAGE_COLOR = Rgb(67, 105, 155);
    static constexpr engine::Color PHYSICAL_DAMAGE_COLOR = Rgb(255, 255, 128);
    static constexpr engine::Color PHYSICAL_CRI_COLOR = Rgb(255, 100, 70);
    static constexpr engine::Color ENERGY_DAMAGE_COLOR = Rgb(0, 170, 255);
    static constexpr engine::Color ENERGY_CRI_COLOR = Rgb(150, 0, 255);
    static constexpr engine::Color HEAL_COLOR = Rgb(70, 255, 165);
    // An exact half, which Rgb cannot give, as it would take a channel of 127.5.
    static constexpr engine::Color MISS_COLOR = {0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Color SKILL_COLOR = Rgb(255, 215, 0);
    static constexpr engine::Color BUFF_COLOR = Rgb(0, 150, 0);
    static constexpr engine::Color DEBUFF_COLOR = Rgb(200, 0, 0);
    static constexpr engine::Color ANGER_COLOR = Rgb(255, 0, 0);
    static constexpr engine::Color FIRE_COLOR = Rgb(255, 64, 0);
};

}  // namespace game

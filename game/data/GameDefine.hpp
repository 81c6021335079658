// The game's fixed constants.
#pragma once

#include <array>
#include <cstdint>

namespace game {

struct GameDefine {
    struct Rgba {
        std::uint8_t r, g, b, a;
    };

    static constexpr int MAX_RARITY = 15;

    // Rarity 1 to 15 at index rarity - 1.
    static constexpr std::array<Rgba, 15> RARITY_COLORS = {{{162, 159, 167, 255},
                                                            {125, 220, 140, 255},
                                                            {51, 172, 223, 255},
                                                            {192, 60, 161, 255},
                                                            {248, 161, 28, 255},
                                                            {185, 60, 56, 255},
                                                            {185, 60, 56, 255},
                                                            {185, 60, 56, 255},
                                                            {185, 60, 56, 255},
                                                            {185, 60, 56, 255},
                                                            {184, 234, 255, 255},
                                                            {185, 235, 255, 255},
                                                            {186, 236, 255, 255},
                                                            {187, 237, 255, 255},
                                                            {188, 238, 255, 255}}};
};

}  // namespace game

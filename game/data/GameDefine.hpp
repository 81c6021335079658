// The game's fixed constants.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/config/Career.hpp"

namespace game {

// Each constant is static constexpr, so no instance is needed, and a changed value takes effect
// only in sources that are rebuilt. Several constants depend on each other but are written as
// separate literals, so nothing keeps them in step automatically.
struct GameDefine {
    // Four 8-bit channels, initialised by position in RARITY_COLORS, so reordering the members
    // would swap the channels of every colour there.
    struct Rgba {
        std::uint8_t r, g, b, a;
    };

    static constexpr const char* DEFAULT_AVATAR = "Avatar01";
    static constexpr int MAX_COMMANDER_LEVEL = 200;
    static constexpr int VALUABLE_EQUIPMENT_MIN_RARITY = 5;
    static constexpr int MAX_NORMAL_MEMBER_RARITY = 5;
    static constexpr int MAX_MEMBER_RARITY = 15;
    static constexpr int RARE_INIT_RARITY = 4;
    // 20 levels for each of the 15 rarities of MAX_MEMBER_RARITY gives 300, the value of
    // MAX_MEMBER_LEVEL. Change the three together.
    static constexpr int MEMBER_LEVEL_PER_RARITY = 20;
    static constexpr int MAX_MEMBER_LEVEL = 300;
    // The three stage thresholds must stay in ascending order: 3, 4, then 6. No step falls on
    // rarity 5.
    static constexpr int TO_STAGE_TWO_RARITY = 3;
    static constexpr int TO_STAGE_THREE_RARITY = 4;
    static constexpr int TO_STAGE_FOUR_RARITY = 6;
    static constexpr int MAX_EQUIPMENT_RANK = 10;
    static constexpr int EQUIPMENT_DEBRIS_TO_EXP = 40;
    // One crystal is worth as much experience as 25 debris: 1000 / 40.
    static constexpr int EQUIPMENT_CRYSTAL_TO_EXP = 1000;
    static constexpr int EQUIPMENT_EXP_COST_GOLD = 10;
    static constexpr int EQUIPMENT_INIT_MAX_LEVEL = 10;
    static constexpr int EQUIPMENT_LEVEL_PER_DIAMOND = 5;
    static constexpr int MAX_DIAMOND_RANK = 5;
    static constexpr int INIT_MEMBER_CAPACITY = 60;
    static constexpr int INIT_SYNCHRO_CAPACITY = 6;
    static constexpr int MAX_BATTLE_UNIT_COUNT = 6;
    static constexpr int TOTAL_WAVE_PER_LEVEL = 10;
    // MaterialData::GetDescription uses this limit to carry a stage past 20 over to stage 1 of the
    // next chapter.
    static constexpr int TOTAL_LEVEL_PER_CHAPTER = 20;
    // The product of the two constants above, 10 waves x 20 levels = 200; update it when either of
    // them changes.
    static constexpr int TOTAL_WAVE_PER_CHAPTER = 200;
    static constexpr int TOTAL_CHAPTER_COUNT = 10;
    static constexpr int TOTAL_TIMELINE_CHAPTER_COUNT = 100;
    // Lies outside Career, whose values run from 101 to 907, so it can't be mistaken for a real
    // career.
    static constexpr int ALL_CAREER = -1;
    static constexpr float CHARACTER_LEVEL_GROWTH = 0.025f;
    static constexpr float CHARACTER_LEVEL_GROWTH_REDUCE = 0.001f;
    static constexpr float EQUIPMENT_LEVEL_GROWTH = 0.1f;
    static constexpr int EXCHANGE_CHARACTER_DEBRIS_COUNT = 60;
    // Equals the length of RARITY_COLORS, which keeps index rarity - 1 in range for 1 to 15. A
    // higher maximum needs more colours as well.
    static constexpr int MAX_RARITY = 15;
    static constexpr int MAX_DAILY_MISSION_REWARD_COUNT = 5;
    static constexpr int MAX_WEEKLY_MISSION_REWARD_COUNT = 5;
    static constexpr int DRIVING_GAME_INIT_LIFE = 3;
    static constexpr int INIT_ARENA_LEVEL = 80;
    static constexpr int GARAGE_SYSTEM_UPGRADE_MAX_LEVEL = 100;
    static constexpr int LAST_FORCE_GUIDE_INDEX = 15;
    static constexpr float EQUIPMENT_SUBENTRY_RATE = 0.5f;
    static constexpr int MEMBER_EQUIPMENT_COUNT = 6;
    static constexpr int MAX_COMMANDER_ENERGY = 100;

    // The first career of each line in line order, 101, 201 and so on up to 901. Index i therefore
    // holds line i + 1: index 4 is 导弹兵, 501.
    static constexpr std::array<Career, 9> BASE_CAREERS = {Career::突击兵, Career::枪炮手, Career::医疗兵,
                                                           Career::装甲兵, Career::导弹兵, Career::传令兵,
                                                           Career::工程兵, Career::仿生人, Career::飞行兵};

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

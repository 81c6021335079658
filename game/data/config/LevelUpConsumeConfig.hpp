// The cost of raising a member from one level to the next; the row at position L - 1 is level L.
#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "game/net/SpecialNumberConverter.hpp"

namespace game {

struct LevelUpConsumeConfig {
    // `gold` less the survey addition of 貔貅壶.
    std::uint64_t GetGoldCost() const;
    // `expBook` less the survey addition of 记忆豆.
    std::uint64_t GetExpBookCost() const;
    // (0.01 x (100 - addition)) in single precision, times the cost in double, truncated.
    static std::uint64_t ReduceBySurvey(std::uint64_t cost, float surveyAddition);

    int level = 0;
    std::uint64_t gold = 0;
    std::uint64_t expBook = 0;
};
BOOST_DESCRIBE_STRUCT(LevelUpConsumeConfig, (), (level, gold, expBook))
// Protected numbers: a table may give them as numbers or as text.
ENGINE_JSON_FIELDS(LevelUpConsumeConfig, engine::json::With<SpecialNumberConverter>(&LevelUpConsumeConfig::gold),
                   engine::json::With<SpecialNumberConverter>(&LevelUpConsumeConfig::expBook))

}  // namespace game

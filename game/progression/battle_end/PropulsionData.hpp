// Auto propulsion through the chapters: the run kept in the game data and the backend's answers.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/net/MongoDBDateTimeConverter.hpp"

namespace game {

// The run; both times at the default value and speed 0 when none runs.
struct PropulsionData {
    DateTimeOffset startTime{};
    DateTimeOffset endTime{};
    float speed = 0;  // levels a minute, fixed at the start
    int targetChapter = 0;
    int targetLevel = 0;
    std::vector<int> usedBoostFuel;  // fuel ids used on this run, each once
};
BOOST_DESCRIBE_STRUCT(PropulsionData, (), (startTime, endTime, speed, targetChapter, targetLevel, usedBoostFuel))

// The data of the backend's propulsion answers.
struct PropulsionResult {
    DateTimeOffset startTime{};
    DateTimeOffset endTime{};
    int chapter = 0;
    int level = 0;
};
BOOST_DESCRIBE_STRUCT(PropulsionResult, (), (startTime, endTime, chapter, level))

}  // namespace game

// The kind of a wave of the main battlefield.
#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace game {

enum class MonsterWaveType : std::int32_t { Normal = 0, Elite = 1, Boss = 2 };
BOOST_DESCRIBE_ENUM(MonsterWaveType, Normal, Elite, Boss)

}  // namespace game

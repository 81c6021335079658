// Pairwise keys and values nested in the skill rows.
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct SkillAddition {
    std::vector<std::string> keys;
    std::vector<int> values;
};
BOOST_DESCRIBE_STRUCT(SkillAddition, (), (keys, values))

}  // namespace game

// What promoting a member of a rarity consumes.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct CharacterPromotionConfig {
    int rarity = 0;      // the member's rarity now
    int needRarity = 0;  // rarity of the consumed members
    int normalCount = 0;
    int selfCount = 0;  // how many must be copies of the member
};
BOOST_DESCRIBE_STRUCT(CharacterPromotionConfig, (), (rarity, needRarity, normalCount, selfCount))

}  // namespace game

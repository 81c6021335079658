// The player's special-event record (GameData.specialEventData).
#pragma once

#include <map>
#include <string>

#include <boost/describe/class.hpp>

namespace game {

struct SpecialEventData {
    bool repeatModeOn = false;  // the events are played in repeat mode
    // Percentages of hit points left: of members by uuid, of monsters by battle point and slot.
    std::map<std::string, int> memberHpDict;
    std::map<int, std::map<int, int>> monsterHpDict;
};
BOOST_DESCRIBE_STRUCT(SpecialEventData, (), (repeatModeOn, memberHpDict, monsterHpDict))

}  // namespace game

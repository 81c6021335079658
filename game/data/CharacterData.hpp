// One recruited member of the player, as the backend sends it in the game data.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/EquipmentDataBase.hpp"
#include "game/data/config/Career.hpp"
#include "game/roster/PromoteConsumeData.hpp"

namespace game {

struct CharacterData {
    std::string uuid;  // teams refer to members by it
    int id = 0;        // the CharacterConfig id
    int level = 1;
    int rarity = 1;
    Career career{};
    // Slots by equipment position; null is an empty slot. Each names its record type under "$type".
    std::array<std::shared_ptr<EquipmentDataBase>, 6> equipments;
    std::vector<PromoteConsumeData> promoteConsumes;
};
BOOST_DESCRIBE_STRUCT(CharacterData, (), (uuid, id, level, rarity, career, equipments, promoteConsumes))

}  // namespace game

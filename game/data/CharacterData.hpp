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

struct CharacterConfig;

struct CharacterData {
    static constexpr int EQUIPMENT_SLOT_COUNT = 6;

    CharacterData() = default;
    // Level 1, the row's id, rarity and career, six empty slots. Throws std::invalid_argument for no row.
    explicit CharacterData(std::shared_ptr<CharacterConfig> config);

    // The table row it was made from; null for a member read from the backend.
    const std::shared_ptr<CharacterConfig>& config() const { return m_Config; }

    std::string uuid;  // teams refer to members by it
    int id = 0;        // the CharacterConfig id
    int level = 1;
    int rarity = 1;
    Career career{};
    // Slots by equipment position; null is an empty slot. Each names its record type under "$type".
    std::array<std::shared_ptr<EquipmentDataBase>, EQUIPMENT_SLOT_COUNT> equipments;
    std::vector<PromoteConsumeData> promoteConsumes;

private:
    std::shared_ptr<CharacterConfig> m_Config;
};
BOOST_DESCRIBE_STRUCT(CharacterData, (), (uuid, id, level, rarity, career, equipments, promoteConsumes))

}  // namespace game

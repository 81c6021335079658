// One member: identity, level, rarity, career and six equipment slots.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/data/config/Career.hpp"

namespace game {

struct CharacterConfig;
struct EquipmentDataBase;

struct CharacterData {
    static constexpr int EQUIPMENT_SLOT_COUNT = 6;

    CharacterData() = default;
    // Level 1, the row's id, rarity and career, six empty slots. Throws std::invalid_argument for no row.
    explicit CharacterData(std::shared_ptr<CharacterConfig> config);

    const std::shared_ptr<CharacterConfig>& config() const { return m_Config; }

    std::string uuid;
    int id = 0;
    int level = 1;
    int rarity = 1;
    Career career{};
    std::array<std::shared_ptr<EquipmentDataBase>, EQUIPMENT_SLOT_COUNT> equipments{};  // null: empty slot

private:
    std::shared_ptr<CharacterConfig> m_Config;
};

}  // namespace game

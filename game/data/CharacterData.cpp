#include "game/data/CharacterData.hpp"

#include <stdexcept>

#include "game/data/config/CharacterConfig.hpp"

namespace game {

CharacterData::CharacterData(std::shared_ptr<CharacterConfig> config) : m_Config(std::move(config)) {
    if (!m_Config) throw std::invalid_argument("CharacterData: no character row to build the member from");
    id = m_Config->id;
    rarity = m_Config->rarity;
    career = m_Config->career;
}

}  // namespace game

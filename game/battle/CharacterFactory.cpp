#include "game/battle/CharacterFactory.hpp"

namespace game {

const ConfigList<CareerConfig>& CharacterFactory::careerConfigs() { return ConfigLoader::Shared<CareerConfig>(); }

std::shared_ptr<CareerConfig> CharacterFactory::FindCareerConfig(Career career) {
    for (const auto& row : careerConfigs())
        if (row->career == career) return row;
    return nullptr;
}

}  // namespace game

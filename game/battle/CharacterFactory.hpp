// The character factory's tables of careers and characters.
#pragma once

#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"

namespace game {

class CharacterFactory {
public:
    // Loaded on first use and kept; a missing table logs an error, reads as empty and is tried again.
    static const ConfigList<CareerConfig>& careerConfigs();
    // The first row of that career, or null.
    static std::shared_ptr<CareerConfig> FindCareerConfig(Career career);
};

}  // namespace game

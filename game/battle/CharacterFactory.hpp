// The character factory: the character, career and personality tables with their lookups.
#pragma once

#include <memory>

#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/PersonalityConfig.hpp"

namespace game {

class CharacterFactory {
public:
    // Loaded on first use and kept; a missing table logs an error, reads as empty and is tried again.
    static const ConfigList<CharacterConfig>& characterConfigs();
    static const ConfigList<CareerConfig>& careerConfigs();
    static const ConfigList<PersonalityConfig>& personalityConfigs();
    // The first row that matches, or null.
    static std::shared_ptr<CharacterConfig> FindCharacterConfig(int id);
    static std::shared_ptr<CareerConfig> FindCareerConfig(Career career);
    static std::shared_ptr<PersonalityConfig> FindPersonalityConfig(Personality personality);
};

}  // namespace game

#include "game/battle/CharacterFactory.hpp"

namespace game {

namespace {
template <class T, class Match>
std::shared_ptr<T> FindFirst(const ConfigList<T>& rows, Match match) {
    for (const auto& row : rows)
        if (match(*row)) return row;
    return nullptr;
}
}  // namespace

const ConfigList<CharacterConfig>& CharacterFactory::characterConfigs() {
    return ConfigLoader::Shared<CharacterConfig>();
}

const ConfigList<CareerConfig>& CharacterFactory::careerConfigs() { return ConfigLoader::Shared<CareerConfig>(); }

const ConfigList<PersonalityConfig>& CharacterFactory::personalityConfigs() {
    return ConfigLoader::Shared<PersonalityConfig>();
}

std::shared_ptr<CharacterConfig> CharacterFactory::FindCharacterConfig(int id) {
    return FindFirst(characterConfigs(), [id](const CharacterConfig& row) { return row.id == id; });
}

std::shared_ptr<CareerConfig> CharacterFactory::FindCareerConfig(Career career) {
    return FindFirst(careerConfigs(), [career](const CareerConfig& row) { return row.career == career; });
}

std::shared_ptr<PersonalityConfig> CharacterFactory::FindPersonalityConfig(Personality personality) {
    return FindFirst(personalityConfigs(),
                     [personality](const PersonalityConfig& row) { return row.personality == personality; });
}

}  // namespace game

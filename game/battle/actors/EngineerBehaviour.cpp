#include "game/battle/actors/EngineerBehaviour.hpp"

#include <algorithm>

#include "game/data/GameData.hpp"
#include "game/data/config/CareerConfig.hpp"

namespace game {

int BB_工程兵::entityCount() const {
    if (!careerConfig() || !GameData::current) return 0;
    const auto& levels = GameData::current->careerAdditionDict;
    auto found = levels.find(careerConfig()->career);
    return found == levels.end() ? 0 : std::clamp(found->second, 0, 3);
}

}  // namespace game

/*
 * Builds the portrait name once; later changes to name do not reach it.
 */
#include "game/data/config/CharacterConfig.hpp"

namespace game {

const std::string& CharacterConfig::portraitPath() const {
    if (!m_PortraitPath) m_PortraitPath = "Portrait_" + name;
    return *m_PortraitPath;
}

}  // namespace game

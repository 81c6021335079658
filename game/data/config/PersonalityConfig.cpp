#include "game/data/config/PersonalityConfig.hpp"

namespace game {

const std::string& PersonalityConfig::iconPath() const {
    if (!m_IconPath) m_IconPath = "个性_" + EnumName(personality);
    return *m_IconPath;
}

}  // namespace game

#include "game/roster/TeamAdditionPanel.hpp"

#include <optional>

#include "engine/core/ResetRegistry.hpp"
#include "game/data/config/ConfigLoader.hpp"

namespace game {

namespace {
std::optional<ConfigList<TeamAdditionConfig>> s_TeamAdditionConfigs;
const engine::ResetHook s_Reset{"TeamAdditionPanel", &TeamAdditionPanel::Reset};
}  // namespace

void TeamAdditionPanel::Reset() { s_TeamAdditionConfigs.reset(); }

std::shared_ptr<TeamAdditionConfig> TeamAdditionPanel::FindTeamAdditionConfig(TeamAdditionType additionType,
                                                                              int level) {
    // A missing table is read again at the next look-up.
    if (!s_TeamAdditionConfigs) s_TeamAdditionConfigs = ConfigLoader::Load<TeamAdditionConfig>();
    if (!s_TeamAdditionConfigs) return nullptr;
    return FirstRow(*s_TeamAdditionConfigs, [&](const TeamAdditionConfig& row) {
        return row.additionType == additionType && row.level == level;
    });
}

}  // namespace game

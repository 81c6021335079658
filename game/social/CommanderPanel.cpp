#include "game/social/CommanderPanel.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/data/config/ConfigLoader.hpp"
#include "game/progression/CommanderConfig.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

int CommanderPanel::GetLevelExp(int level) {
    if (level < 2) return 0;
    level = std::min(level, MAX_LEVEL);
    std::shared_ptr<CommanderConfig> row =
        FirstRow(ConfigLoader::commanderConfigs(), [level](const CommanderConfig& c) { return c.level == level; });
    return row ? row->exp : 0;
}

int CommanderPanel::GetTotalExp(int level) {
    std::int64_t total = 0;
    for (const auto& row : ConfigLoader::commanderConfigs()) {
        if (row->level > level) break;
        total += row->exp;
    }
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

int CommanderPanel::GetRemainExp(int exp, int level) {
    return static_cast<int>(std::max<std::int64_t>(0, static_cast<std::int64_t>(exp) - GetTotalExp(level)));
}

engine::Task<void> CommanderPanel::DisplayOtherCommander(Proto::UserInfo userInfo) {
    displayedUser = std::move(userInfo);
    auto show = UIManager::ShowAsync<CommanderPanel>(true);
    co_await show;
}

}  // namespace game

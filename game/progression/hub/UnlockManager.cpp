/*
 * Answers whether a feature is locked by finding the first table row of its type and asking
 * DataBridge whether that row's level is finished. All lookups share one cached table, filled by
 * the loader on first use or directly by SetUnlockConfigs, and dropped by Reset. An empty optional
 * means not loaded yet, while an empty table inside it is a valid, final state.
 */
#include "game/progression/hub/UnlockManager.hpp"

#include <optional>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
std::optional<UnlockManager::Configs> s_UnlockConfigs;
const engine::ResetHook s_UnlockManagerReset{"UnlockManager", &UnlockManager::Reset};

std::shared_ptr<UnlockConfig> FirstRowOf(UnlockType type) {
    return FirstRow(UnlockManager::unlockConfigs(), [type](const UnlockConfig& row) { return row.unlockType == type; });
}
}  // namespace

const UnlockManager::Configs& UnlockManager::unlockConfigs() {
    if (!s_UnlockConfigs) {
        s_UnlockConfigs = ConfigLoader::Load<UnlockConfig>();
        if (!s_UnlockConfigs) {
            engine::Log::Warning("UnlockManager: the unlock table could not be loaded; every feature is open");
            // Storing an empty table marks the load as done, so later lookups neither retry it nor
            // repeat the warning until Reset.
            s_UnlockConfigs.emplace();
        }
    }
    return *s_UnlockConfigs;
}

bool UnlockManager::CheckIsLocked(UnlockType unlockType) {
    const std::shared_ptr<UnlockConfig> row = FirstRowOf(unlockType);
    if (!row) return false;
    // Tested after the row, so a type without a row is open even before game data exists.
    if (!DataBridge::gameData()) return true;
    return !DataBridge::CheckLevelFinished(row->chapter, row->level);
}

std::string UnlockManager::GetUnlockDescription(UnlockType unlockType) {
    const std::shared_ptr<UnlockConfig> row = FirstRowOf(unlockType);
    if (!row) return {};
    return StringExtensions::TranslateFormat("通关X-X解锁", row->chapter, row->level);
}

void UnlockManager::SetUnlockConfigs(const std::vector<UnlockConfig>& rows) {
    Configs configs;
    configs.reserve(rows.size());
    for (const UnlockConfig& row : rows) configs.push_back(std::make_shared<UnlockConfig>(row));
    s_UnlockConfigs = std::move(configs);
}

// This destroys the cached vector, so a reference obtained from unlockConfigs() must not be kept
// across it.
void UnlockManager::Reset() { s_UnlockConfigs.reset(); }

}  // namespace game

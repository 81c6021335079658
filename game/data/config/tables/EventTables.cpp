// The shared tables of special events: the events, their monsters, rewards and amplifications.
#include "game/data/config/ConfigLoader.hpp"

#include "game/data/config/tables/ConfigTables.hpp"
#include "game/events/special/SpecialEventAmplificationConfig.hpp"
#include "game/events/special/SpecialEventConfig.hpp"
#include "game/events/special/SpecialEventMonsterConfig.hpp"
#include "game/events/special/SpecialEventRepeatModeRewardConfig.hpp"
#include "game/events/special/SpecialEventRewardConfig.hpp"

namespace game {

using namespace config_tables;

// Gives access to the special event tables and finds events, rewards and amplifications by key.
// Four of the lists are passed on as loaded. The repeat mode rewards have a row type of their own
// and are gathered into a list of the ordinary reward type, so both reward lookups can apply the
// same test to their own list.
GAME_CONFIG_TABLE(SpecialEventMonsterConfig)
GAME_CONFIG_TABLE(SpecialEventConfig)
GAME_CONFIG_TABLE(SpecialEventRewardConfig)
GAME_CONFIG_TABLE(SpecialEventRepeatModeRewardConfig)
GAME_CONFIG_TABLE(SpecialEventAmplificationConfig)

const ConfigList<SpecialEventMonsterConfig>& ConfigLoader::specialEventMonsterConfigs() {
    return Shared<SpecialEventMonsterConfig>();
}

const ConfigList<SpecialEventConfig>& ConfigLoader::specialEventConfigs() { return Shared<SpecialEventConfig>(); }

const ConfigList<SpecialEventRewardConfig>& ConfigLoader::specialEventRewardConfigs() {
    return Shared<SpecialEventRewardConfig>();
}

const ConfigList<SpecialEventRewardConfig>& ConfigLoader::specialEventRepeatModeRewardConfigs() {
    // Derived keeps one slot for each type it is given. A plain list of SpecialEventRewardConfig
    // would share its slot with any other derived list of that type, so this local type gives the
    // repeat mode rows a slot of their own.
    struct RepeatModeTag : ConfigList<SpecialEventRewardConfig> {};
    // While the repeat mode table is not loaded, `complete` turns false and Get rebuilds the list
    // on each call into a static that the next such call overwrites. Ask again instead of holding
    // on to a reference taken that early.
    return Derived<RepeatModeTag>::Get([](bool& complete) {
        RepeatModeTag rows;
        Append<SpecialEventRewardConfig, SpecialEventRepeatModeRewardConfig>(rows, complete);
        return rows;
    });
}

const ConfigList<SpecialEventAmplificationConfig>& ConfigLoader::specialEventAmplificationConfigs() {
    return Shared<SpecialEventAmplificationConfig>();
}

std::shared_ptr<SpecialEventConfig> ConfigLoader::GetSpecialEventConfig(int eventId) {
    return FirstRow(specialEventConfigs(), [&](const SpecialEventConfig& c) { return c.eventId == eventId; });
}

// Event and index together form the key, as the same index may occur in several events.
std::shared_ptr<SpecialEventRewardConfig> ConfigLoader::GetSpecialEventRewardConfig(int eventId, int rewardIndex) {
    return FirstRow(specialEventRewardConfigs(),
                    [&](const SpecialEventRewardConfig& c) { return c.eventId == eventId && c.index == rewardIndex; });
}

// Takes the same key pair as the ordinary lookup but searches the repeat mode rows, so event 3
// with index 1 can name a different reward in each.
std::shared_ptr<SpecialEventRewardConfig> ConfigLoader::GetSpecialEventRepeatModeRewardConfig(int eventId,
                                                                                              int rewardIndex) {
    return FirstRow(specialEventRepeatModeRewardConfigs(),
                    [&](const SpecialEventRewardConfig& c) { return c.eventId == eventId && c.index == rewardIndex; });
}

std::shared_ptr<SpecialEventAmplificationConfig> ConfigLoader::GetSpecialEventAmplificationConfig(
    AmplificationType amplificationType) {
    return FirstRow(specialEventAmplificationConfigs(),
                    [&](const SpecialEventAmplificationConfig& c) { return c.amplificationType == amplificationType; });
}

}  // namespace game

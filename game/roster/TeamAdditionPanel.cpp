#include "game/roster/TeamAdditionPanel.hpp"

#include <optional>

#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/FormulaValueDefine.hpp"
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

namespace {
// value + truncate(0.01 × percent × value), in single precision.
std::uint64_t Increased(std::uint64_t value, int percent) {
    return value + FloatToAmount(FormulaValueDefine::pointZeroOne * static_cast<float>(percent) * AmountToFloat(value));
}
}  // namespace

void TeamAdditionPanel::ApplyTeamAddition(const std::map<TeamAdditionType, int>& teamAdditionDict,
                                          UnitAttribute& attribute) {
    for (const auto& [type, level] : teamAdditionDict) {
        if (level < 2) continue;
        const auto config = FindTeamAdditionConfig(type, level);
        if (!config || config->values.empty()) continue;
        const int first = config->values[0];
        const int second = config->values.size() > 1 ? config->values[1] : 0;
        switch (type) {
            case TeamAdditionType::英勇无畏:
                attribute.hp = Increased(attribute.hp, first);
                break;
            case TeamAdditionType::气吞山河:
                attribute.physicalDamageAddition += static_cast<float>(first);
                attribute.energyDamageAddition += static_cast<float>(first);
                break;
            case TeamAdditionType::从容不迫:
                attribute.cri += static_cast<float>(first);
                break;
            case TeamAdditionType::百炼成钢:
                attribute.physicalDef = Increased(attribute.physicalDef, first);
                attribute.energyDef = Increased(attribute.energyDef, first);
                attribute.physicalDamageReduce += static_cast<float>(second);
                attribute.energyDamageReduce += static_cast<float>(second);
                break;
            case TeamAdditionType::心无旁骛:
                attribute.dodge += static_cast<float>(first);
                break;
            case TeamAdditionType::七窍玲珑:
                attribute.speed =
                    WrappingAdd(attribute.speed,
                                engine::SaturatingToInt(FormulaValueDefine::pointZeroOne * static_cast<float>(first) *
                                                        static_cast<float>(attribute.speed)));
                break;
            default:
                break;
        }
    }
}

}  // namespace game

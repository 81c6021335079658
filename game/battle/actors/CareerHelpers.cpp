/*
 * Answers small questions about a unit for career and skill code. A unit without characterData
 * yields no suit values, and one without a battleExecuter is treated as standing alone. The unit
 * lists hold non-owning pointers filtered at the moment of the call, so a caller that waits
 * between hits has to check again who is still alive.
 */
#include "game/battle/actors/CareerHelpers.hpp"

#include "engine/text/Format.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/BattleBehaviourBase.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

bool WearsSuit(const BattleUnit& unit, EquipmentSuitName suit) {
    return unit.characterData && unit.characterData->CheckSuitAvailable(suit, EquipmentSuitBuffLevel::Level2);
}

std::optional<float> SuitValueForRank(const BattleUnit& unit, EquipmentSuitName suit) {
    if (!unit.characterData) return std::nullopt;
    const auto config = ConfigLoader::GetEquipmentSuitConfigByName(suit);
    // A missing suit row gives no value rather than 0, so callers can tell the two apart.
    if (!config) return std::nullopt;
    return config->GetSuitValueByRank(unit.characterData->GetSuitRank(suit));
}

std::optional<float> WornSuitValueOf(const BattleUnit& unit, EquipmentSuitName suit) {
    return WearsSuit(unit, suit) ? SuitValueForRank(unit, suit) : std::nullopt;
}

std::vector<BattleUnit*> LivingAlliesOf(const BattleUnit& unit) {
    std::vector<BattleUnit*> allies;
    if (!unit.battleExecuter) {
        // Outside a battle the unit is its own only ally; the const_cast is needed because the
        // list hands out mutable pointers.
        if (!unit.isDead()) allies.push_back(const_cast<BattleUnit*>(&unit));
        return allies;
    }
    for (BattleUnit* any : unit.battleExecuter->allUnits())
        if (any && any->unitForce() == unit.unitForce() && !any->isDead()) allies.push_back(any);
    return allies;
}

std::vector<BattleUnit*> LivingEnemiesOfUnit(const BattleUnit& unit) {
    std::vector<BattleUnit*> enemies;
    if (!unit.battleExecuter) return enemies;
    for (BattleUnit* any : unit.battleExecuter->allUnits())
        if (any && any->unitForce() != unit.unitForce() && !any->isDead()) enemies.push_back(any);
    return enemies;
}

int PassiveLevelOf(const BattleBehaviourBase& behaviour) {
    return behaviour.unit() ? behaviour.unit()->careerRarityPassiveLevel : 0;
}

engine::Task<void> BattleWait(BattleUnit& unit, int milliseconds) {
    if (!unit.battleExecuter) co_return;
    auto wait = unit.battleExecuter->Delay(milliseconds);
    co_await wait;
}

std::string ColoredPercent(float value, engine::Color color) {
    // The value is not multiplied by 100: pass 15 for fifteen percent, not 0.15.
    return StringExtensions::Colorful(engine::text::Format("{0}%", value), color);
}

}  // namespace game

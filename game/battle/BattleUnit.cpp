#include "game/battle/BattleUnit.hpp"

#include <cstdlib>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/data/config/MonsterConfig.hpp"

namespace game {

std::uint64_t BattleUnit::NextIdentity() {
    static std::uint64_t s_Identity = 0;
    return ++s_Identity;
}

void BattleUnit::CalculateLocation() {
    const bool back = rowType() == RowType::Back;
    if (m_UnitForce == UnitForce::Blue) m_Location.x = back ? 0 : 1;
    else m_Location.x = back ? 3 : 2;
    m_Location.y = m_Index % 3;
}

int BattleUnit::Distance(const BattleUnit& unit1, const BattleUnit& unit2) {
    return std::abs(unit1.m_Location.x - unit2.m_Location.x) + std::abs(unit1.m_Location.y - unit2.m_Location.y);
}

int BattleUnit::CompareTo(const BattleUnit& other) const {
    if (m_Attribute.speed != other.m_Attribute.speed) return m_Attribute.speed > other.m_Attribute.speed ? -1 : 1;
    if (m_AttributeIdentity != other.m_AttributeIdentity)
        return m_AttributeIdentity > other.m_AttributeIdentity ? -1 : 1;
    return 0;
}

BuffBase* BattleUnit::FindBuff(BuffType buffType, bool stackable) const {
    for (const auto& buff : m_Buffs)
        if (buff->buffType == buffType && buff->stackable == stackable) return buff.get();
    return nullptr;
}

}  // namespace game

// The base of equipment records: ranked, with a base attribute from the rank tables; never stacks.
#pragma once

#include <boost/describe/class.hpp>

#include "game/battle/UnitAttribute.hpp"
#include "game/data/ItemDataBase.hpp"

namespace game {

struct EquipmentDataBase : ItemDataBase {
    // Takes the base attribute from the rank table of the record's sub-type and rank.
    virtual void LoadBaseAttribute() = 0;
    const UnitAttribute& baseAttribute() const { return m_BaseAttribute; }

    int rank = 0;  // 1 to 10

protected:
    UnitAttribute m_BaseAttribute;  // in memory only
};
BOOST_DESCRIBE_STRUCT(EquipmentDataBase, (ItemDataBase), (rank))

}  // namespace game

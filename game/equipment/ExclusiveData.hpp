// Exclusive gear: equipment that belongs to one character, and a row of the exclusive-gear table.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/EquipmentDataBase.hpp"
#include "game/data/config/ConfigAttributes.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct ExclusiveData : EquipmentDataBase {
    static constexpr ConfiguableAttribute CONFIGUABLE{"6 专属"};

    ItemType type() const override { return ItemType::专属; }
    // The base attribute of exclusive gear comes from its own tables, read by the equipment subsystem.
    void LoadBaseAttribute() override {}
    // additionValues[level - 1]; level 0 means the gear's current level. 0 past the list.
    float GetAdditionValue(int atLevel) const {
        int index = (atLevel == 0 ? level() : atLevel) - 1;
        return index >= 0 && index < static_cast<int>(additionValues.size())
                   ? additionValues[static_cast<std::size_t>(index)]
                   : 0.0f;
    }
    // The effect line of the gear at `atLevel` (0: its current level).
    std::string GetBuffDescription(int atLevel) const;

    int characterId = 0;
    std::vector<float> additionValues;                           // by gear level
    std::map<EntryType, std::vector<float>> exclusiveEntryDict;  // rolls of each entry

protected:
    void FillDefaultsFrom(const ItemDataBase& row) override { FillDefaults(*this, row); }
};
BOOST_DESCRIBE_STRUCT(ExclusiveData, (EquipmentDataBase), (characterId, additionValues, exclusiveEntryDict))

}  // namespace game

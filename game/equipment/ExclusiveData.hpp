// Exclusive gear: equipment that belongs to one character, and a row of the exclusive-gear table.
#pragma once

#include <map>
#include <memory>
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
    std::shared_ptr<ExclusiveData> Clone() const { return std::make_shared<ExclusiveData>(*this); }
    // Exclusive gear adds no plain attributes: its base attribute is all zeros.
    void LoadBaseAttribute() override { m_BaseAttribute.Reset(); }
    // The forced level when one is set, else the level its experience reaches by rarity.
    int level() const override;
    void SetLevel(int forcedLevel) override { m_MonsterLevel = forcedLevel; }  // previews and enemies
    // 10 at rarity 5, 8 at rarity 4, else 6.
    int maxLevel() const override;

    // additionValues[level - 1]; level 0 means the gear's current level. 0 outside the list.
    float GetAdditionValue(int atLevel) const;
    // The gear's effect term, "<name>效果", filled with the value at `atLevel` (0: its current level).
    std::string GetBuffDescription(int atLevel) const;
    // The effect term filled with the current value, an arrow and the value at `previewLevel`.
    std::string GetUpgradeDescription(int previewLevel) const;

    int characterId = 0;
    std::vector<float> additionValues;                           // by gear level
    std::map<EntryType, std::vector<float>> exclusiveEntryDict;  // rolls of each entry

protected:
    void FillDefaultsFrom(const ItemDataBase& row) override { FillDefaults(*this, row); }

private:
    float ValueAt(int atLevel) const;  // additionValues[atLevel - 1], 0 outside the list
    int m_MonsterLevel = -1;           // -1: the level follows from the experience
};
BOOST_DESCRIBE_STRUCT(ExclusiveData, (EquipmentDataBase), (characterId, additionValues, exclusiveEntryDict))

}  // namespace game

// The base of equipment records: ranked, levelled by experience, with rolled entries and a base
// attribute from the rank tables. Every record is a piece of its own: equipment never stacks.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/battle/UnitAttribute.hpp"
#include "game/data/EntryDict.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct CharacterData;

struct EquipmentDataBase : ItemDataBase {
    // Takes the base attribute from the rank table of the record's sub-type and rank.
    virtual void LoadBaseAttribute() = 0;
    const UnitAttribute& baseAttribute() const { return m_BaseAttribute; }
    // Recomputed at the current level at every read, into the record's one attribute object.
    const UnitAttribute& attribute() const;
    // The base attribute grown by level and rarity, then the space-time bonus of the item's kind.
    // Exclusive gear is left to its own class: nothing happens for it here.
    virtual void CalculateAttribute(int atLevel, UnitAttribute& attribute) const;

    // The base fill, then the base attribute and the processed entries.
    void AutoFill() override;
    // Against equipment: higher rarity, rank, diamond rank and level first, then lower id.
    int CompareTo(const ItemDataBase& other) const override;
    std::string GetLevelString() const override;  // "+N" from level 1 on
    std::string GetRankString() const override;
    // The price scaled by 2 to the power rarity - 1.
    boost::multiprecision::cpp_int GetGoldPrice() const override;
    int GetBadgePrice() const override;
    // Only the very same record.
    bool Equals(const ItemDataBase* other) const override { return other == this; }
    // The suit's name and its two buff levels with the pieces each needs, when the equipment
    // belongs to a suit; else the base text.
    std::string GetDescription() const override;
    // The same with the suit's upgrade texts in place of its buff texts.
    std::string GetSuitUpgradeDescription() const;
    // The combat power: the attribute's, raised by the entries against the ranges of their level.
    BigInteger CalculateCE() const;

    // The forced level when one is set, else the level that `exp` reaches at `rank`.
    virtual int level() const;
    virtual void SetLevel(int forcedLevel);  // for monsters' and previewed equipment
    virtual int maxLevel() const;
    int EquipmentPriority() const;
    void ChangeRank(int newRank);
    // value x the entry's rate (times `extraRate` when given), rounded to one place, halves to even.
    static float ProcessEntryValue(EntryType entryType, float value, std::optional<float> extraRate = std::nullopt);
    // The entry's own rate.
    static float EntryRate(EntryType entryType);

    int debris = 0;  // a table column
    int exp = 0;
    int rank = 0;  // 1 to MAX_EQUIPMENT_RANK
    int diamondRank = 0;
    EntryDict sourceEntryDict;  // as the backend rolled them; key "entryDict"
    EntryDict entryDict;        // processed on load, in the same order; key "actualEntryDict"
    std::vector<EntryType> subEntries;
    std::string uuid;
    bool isLocked = false;
    std::weak_ptr<CharacterData> owner;  // the member wearing it, set in memory

protected:
    // The extra entry rate of the record's kind (2 for a dual weapon); none for the others.
    virtual std::optional<float> ExtraEntryRate() const { return std::nullopt; }

    UnitAttribute m_BaseAttribute;      // in memory only
    mutable UnitAttribute m_Attribute;  // refilled by attribute()
    int m_ForcedLevel = -1;             // -1 when not forced
};
BOOST_DESCRIBE_STRUCT(EquipmentDataBase, (ItemDataBase),
                      (debris, exp, rank, diamondRank, sourceEntryDict, entryDict, subEntries, uuid, isLocked))
ENGINE_JSON_FIELDS(EquipmentDataBase, engine::json::Ignore(&EquipmentDataBase::debris),
                   engine::json::Key(&EquipmentDataBase::sourceEntryDict, "entryDict"),
                   engine::json::Key(&EquipmentDataBase::entryDict, "actualEntryDict"))

}  // namespace game

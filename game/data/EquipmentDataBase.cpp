#include "game/data/EquipmentDataBase.hpp"

#include <cmath>

#include "engine/text/Rounding.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/EquipmentRarityConfig.hpp"
#include "game/progression/SpaceTimeIncrementManager.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
// 2 to the power rarity - 1, in single precision as the prices are pinned to it.
float RarityPriceFactor(int rarity) { return std::pow(2.0f, static_cast<float>(rarity - 1)); }
}  // namespace

void EquipmentDataBase::AutoFill() {
    if (!FillFromConfig()) return;
    LoadBaseAttribute();
    const std::optional<float> extraRate = ExtraEntryRate();
    for (const auto& [entry, value] : sourceEntryDict) entryDict[entry] = ProcessEntryValue(entry, value, extraRate);
}

int EquipmentDataBase::CompareTo(const ItemDataBase& other) const {
    const auto* equipment = dynamic_cast<const EquipmentDataBase*>(&other);
    if (!equipment) return ItemDataBase::CompareTo(other);
    if (rarity != equipment->rarity) return rarity > equipment->rarity ? -1 : 1;
    if (rank != equipment->rank) return rank > equipment->rank ? -1 : 1;
    if (diamondRank != equipment->diamondRank) return diamondRank > equipment->diamondRank ? -1 : 1;
    const int mine = level(), theirs = equipment->level();
    if (mine != theirs) return mine > theirs ? -1 : 1;
    if (id != equipment->id) return id < equipment->id ? -1 : 1;
    return 0;
}

std::string EquipmentDataBase::GetLevelString() const {
    const int current = level();
    return current >= 1 ? "+" + std::to_string(current) : std::string();
}

std::string EquipmentDataBase::GetRankString() const { return StringExtensions::TranslateFormat("X阶", rank); }

boost::multiprecision::cpp_int EquipmentDataBase::GetGoldPrice() const {
    return buyPriceGold * boost::multiprecision::cpp_int(engine::SaturatingToInt64(RarityPriceFactor(rarity)));
}

int EquipmentDataBase::GetBadgePrice() const {
    return buyPriceBadge * engine::SaturatingToInt(RarityPriceFactor(rarity));
}

const UnitAttribute& EquipmentDataBase::attribute() const {
    CalculateAttribute(level(), m_Attribute);
    return m_Attribute;
}

void EquipmentDataBase::CalculateAttribute(int atLevel, UnitAttribute& attribute) const {
    if (type() == ItemType::专属) return;
    attribute.Reset().Append(m_BaseAttribute);
    constexpr float levelGrowth = 1.0f + GameDefine::EQUIPMENT_LEVEL_GROWTH;
    attribute.Growth(static_cast<float>(std::pow(static_cast<double>(levelGrowth), atLevel)));
    if (auto rarityRow = ConfigLoader::GetEquipmentRarityConfig(rarity)) attribute.Growth(rarityRow->growth);
    const int kind = SpaceTimeIncrementManager::ItemTypeToStiType(type());
    if (kind >= 0) SpaceTimeIncrementManager::ApplyAttributeBuff(static_cast<SpaceTimeIncreaseType>(kind), attribute);
}

int EquipmentDataBase::level() const {
    if (m_ForcedLevel >= 0) return m_ForcedLevel;
    return ConfigLoader::GetEquipmentLevelByExp(exp, rank);
}

void EquipmentDataBase::SetLevel(int forcedLevel) { m_ForcedLevel = forcedLevel; }

int EquipmentDataBase::maxLevel() const {
    return ConfigLoader::GetEquipmentRarityConfig(rarity)->maxLevel +
           GameDefine::EQUIPMENT_LEVEL_PER_DIAMOND * diamondRank;
}

int EquipmentDataBase::EquipmentPriority() const {
    if (rarity == 0) return 0;
    return rarity * 9 + rank * 10 + level();
}

void EquipmentDataBase::ChangeRank(int newRank) {
    rank = newRank;
    LoadBaseAttribute();
}

float EquipmentDataBase::EntryRate(EntryType entryType) {
    switch (entryType) {
        case EntryType::物理防御:
        case EntryType::能量防御:
        case EntryType::物理伤害加成:
        case EntryType::能量伤害加成:
        case EntryType::物理伤害减免:
        case EntryType::能量伤害减免:
            return static_cast<float>(FormulaValueDefine::two);
        case EntryType::伤害反弹:
        case EntryType::物理穿透:
        case EntryType::能量穿透:
            return FormulaValueDefine::onePointFive;
        case EntryType::暴击伤害:
            return static_cast<float>(FormulaValueDefine::three);
        default:
            return FormulaValueDefine::one;
    }
}

float EquipmentDataBase::ProcessEntryValue(EntryType entryType, float value, std::optional<float> extraRate) {
    float rate = EntryRate(entryType);
    if (extraRate) rate *= *extraRate;
    const float product = value * rate;
    return static_cast<float>(engine::RoundHalfEven(static_cast<double>(product), 1));
}

}  // namespace game

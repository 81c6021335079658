/*
 * Turns an equipment record's stored fields into what the game shows and compares: its level,
 * grown attribute, processed entries, combat power, prices and texts. AutoFill comes first, as it
 * loads the base attribute and scales the rolled entries that later results build on. The level,
 * forced or found from experience, then feeds the attribute, which in turn feeds the combat power.
 * Results are worked out again at each call, so a changed rank or level shows at the next read.
 */
#include "game/data/EquipmentDataBase.hpp"

#include <cmath>

#include "engine/text/Rounding.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/EquipmentEntryConfig.hpp"
#include "game/data/config/EquipmentEntrySpawnConfig.hpp"
#include "game/data/config/EquipmentRarityConfig.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
// 2 to the power rarity - 1, in single precision as the prices are pinned to it.
float RarityPriceFactor(int rarity) { return std::pow(2.0f, static_cast<float>(rarity - 1)); }

// The upper bound of an entry's range at entry level `level` (1 to 3); 1 at any other level, and
// none without a usable row.
std::optional<float> EntryRangeTop(EntryType type, int level) {
    // Entry level 0, used when no spawn row exists, ends here; the caller multiplies by the level,
    // so such an entry adds 0 whatever its value.
    if (level < 1 || level > 3) return 1.0f;
    auto row = FirstRow(ConfigLoader::equipmentEntryConfigs(), [type](const auto& r) { return r.type == type; });
    if (!row) return std::nullopt;
    const std::vector<float>& range = level == 1 ? row->range1 : level == 2 ? row->range2 : row->range3;
    // The bound becomes a divisor in CalculateCE, so a short range, zero, a negative number or NaN
    // is turned away; the negated test is what catches NaN.
    if (range.size() < 2 || !(range[1] > 0)) return std::nullopt;
    return range[1];
}

// "<size=20><color=yellow>套装: <suit></color></size>" and a line per buff level, "(pieces)" then its text.
template <class LevelText>
std::string SuitDescription(const EquipmentSuitConfig& suit, LevelText levelText) {
    std::string text = "<size=20><color=yellow>" + StringExtensions::Translate("套装") + ": " +
                       StringExtensions::Translate(EnumName(suit.suitName)) + "</color></size>";
    for (EquipmentSuitBuffLevel level : {EquipmentSuitBuffLevel::Level1, EquipmentSuitBuffLevel::Level2})
        text += "\n(" + std::to_string(suit.GetRequiredEquipmentCount(level)) + ")" + levelText(suit, level);
    return text;
}
}  // namespace

// The record itself goes to the suit along with the level, so a buff text can depend on this
// piece.
std::string EquipmentDataBase::GetDescription() const {
    auto suit = DataBridge::FindEquipmentSuitConfig(id);
    if (!suit) return ItemDataBase::GetDescription();
    return SuitDescription(*suit, [this](const EquipmentSuitConfig& s, EquipmentSuitBuffLevel level) {
        return s.GetBuffDescription(level, *this);
    });
}

std::string EquipmentDataBase::GetSuitUpgradeDescription() const {
    auto suit = DataBridge::FindEquipmentSuitConfig(id);
    if (!suit) return ItemDataBase::GetDescription();
    return SuitDescription(*suit, [this](const EquipmentSuitConfig& s, EquipmentSuitBuffLevel level) {
        return s.GetUpgradeDescription(level, *this);
    });
}

BigInteger EquipmentDataBase::CalculateCE() const {
    // Read before the rarity test, so the shared attribute object is refreshed even when the
    // result is 0.
    const BigInteger base = attribute().CalculateCE();
    if (rarity == 0) return 0;
    // Without a spawn row of the rarity the entries add nothing (level 0).
    auto spawn = FirstRow(ConfigLoader::equipmentEntrySpawnConfigs(), [this](const auto& r) { return r.rarity == rarity; });
    const int entryLevel = spawn ? spawn->level : 0;
    float sum = 0;
    // An entry counts by its share of the range's top: value 5 of top 10 at entry level 2 adds 5 /
    // 10 x 2 x 200 = 200. Entries without a usable top are skipped.
    for (const auto& [type, value] : entryDict)
        if (const std::optional<float> top = EntryRangeTop(type, entryLevel))
            sum += value / *top * static_cast<float>(entryLevel) * 200.0f;
    // The sum is in thousandths: 200 makes a base of 5000 into 5000 x 1200 / 1000 = 6000.
    // Multiplying before the integer division keeps the fraction until the end, where it is cut
    // off.
    return base * (engine::SaturatingToInt(sum) + 1000) / 1000;
}

// Processed values are computed from the source entries, never from earlier results, so a second
// fill doesn't scale them twice. A failed config fill leaves attribute and entries as they were.
void EquipmentDataBase::AutoFill() {
    if (!FillFromConfig()) return;
    LoadBaseAttribute();
    const std::optional<float> extraRate = ExtraEntryRate();
    for (const auto& [entry, value] : sourceEntryDict) entryDict[entry] = ProcessEntryValue(entry, value, extraRate);
}

// A negative result puts this record first: rarity 5 against 4 gives -1. Two separate records can
// tie at 0, although Equals holds only for the same object.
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

// Rarity 1 keeps the price and rarity 3 multiplies it by 4, so 500 becomes 2000.
boost::multiprecision::cpp_int EquipmentDataBase::GetGoldPrice() const {
    return buyPriceGold * boost::multiprecision::cpp_int(engine::SaturatingToInt64(RarityPriceFactor(rarity)));
}

int EquipmentDataBase::GetBadgePrice() const {
    return buyPriceBadge * engine::SaturatingToInt(RarityPriceFactor(rarity));
}

// The reference points at an object that the next call overwrites; copy it to compare two levels.
// Being const doesn't make this a pure read, so threads must not share a record here.
const UnitAttribute& EquipmentDataBase::attribute() const {
    CalculateAttribute(level(), m_Attribute);
    return m_Attribute;
}

void EquipmentDataBase::CalculateAttribute(int atLevel, UnitAttribute& attribute) const {
    // This returns before the reset, so the caller's attribute keeps its old contents for
    // exclusive gear.
    if (type() == ItemType::专属) return;
    attribute.Reset().Append(m_BaseAttribute);
    constexpr float levelGrowth = 1.0f + GameDefine::EQUIPMENT_LEVEL_GROWTH;
    // Growth compounds per level; at level 0 the power is 1.
    attribute.Growth(static_cast<float>(std::pow(static_cast<double>(levelGrowth), atLevel)));
    if (auto rarityRow = ConfigLoader::GetEquipmentRarityConfig(rarity)) attribute.Growth(rarityRow->growth);
    // A negative kind means that the item type has no space-time bonus.
    const int kind = SpaceTimeIncrementManager::ItemTypeToStiType(type());
    if (kind >= 0) SpaceTimeIncrementManager::ApplyAttributeBuff(static_cast<SpaceTimeIncreaseType>(kind), attribute);
}

int EquipmentDataBase::level() const {
    // 0 is a valid forced level, so only negative numbers fall through to experience.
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
    // A rank weighs 10 and a rarity 9, so rank can outweigh rarity here, unlike in CompareTo:
    // rarity 4, rank 2, level 5 gives 36 + 20 + 5 = 61.
    return rarity * 9 + rank * 10 + level();
}

void EquipmentDataBase::ChangeRank(int newRank) {
    rank = newRank;
    // The base attribute depends on the rank, so it must be reloaded with it. An unforced level
    // may change too, since it is looked up by rank.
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
    // For 物理防御 the rate is 2: 1.23 becomes 2.46, then 2.5; with an extra rate of 2 it becomes
    // 4.92, then 4.9. An exact half goes to the even digit: 0.125 gives 0.25, then 0.2.
    const float product = value * rate;
    return static_cast<float>(engine::RoundHalfEven(static_cast<double>(product), 1));
}

}  // namespace game

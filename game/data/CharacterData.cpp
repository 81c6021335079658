/*
 * Computes a member's fighting stats, combat power, suits and slot changes from the member's own
 * record, table rows and the current bonus sources. A stat read runs the whole pipeline again:
 * growth from the career's base, then gear, then the bonuses on top, with the result written into
 * one attribute object kept by the member. Power and sorting read their numbers through that same
 * path, so they follow a change of gear or level at once. An attribute override is static state
 * shared by all members: between begin and end, stats are computed in the other team's context,
 * whoever is asked. Equipping and unequipping move pieces between the slots and the warehouse and
 * keep each piece's owner link in step.
 */
#include "game/data/CharacterData.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/AttributeBonusSources.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/data/GameData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/SystemUpgradePage.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/roster/CareerAdditionPage.hpp"
#include "game/roster/CareerRarityPanel.hpp"
#include "game/roster/CombatLabLevelPage.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

int CharacterData::overrideLevel = -1;
AttributeOverrideData CharacterData::s_TempAttributeOverrideData;
bool CharacterData::s_OverrideActive = false;

namespace {
// Runs the same clearing as the normal end of an override, so a context left installed doesn't
// outlive a reset.
const engine::ResetHook s_CharacterDataReset{"CharacterData", [] { CharacterData::EndOverrideAttribute(); }};

constexpr int PERSONALITY_MIN_RARITY = 5;  // the personality bonus counts above rarity 4
constexpr int EXCLUSIVE_MIN_RARITY = 11;   // exclusive gear counts above rarity 10
constexpr int CE_RARITY_FACTOR = 15;
constexpr int CE_RARE_BASE = 105;
constexpr int CE_PLAIN_BASE = 100;
constexpr int CE_SPEED_DIVISOR = 3;
constexpr int CE_DIVISOR = 10000;

// (1 + v / 100) x amount in single precision, truncated.
std::uint64_t Scale(std::uint64_t amount, float value) {
    // A Scale call works on the amount as it stands, so repeated calls compound: 1000 scaled by 50
    // and again by 50 gives 2250, not 2000. Sum percentages first where they should count as one.
    const float factor = FormulaValueDefine::one + value / static_cast<float>(FormulaValueDefine::oneHundred);
    return FloatToAmount(factor * AmountToFloat(amount));
}

// Speed is a signed int, unlike the 64-bit amounts, so it has its own version with a cast to int.
// A speed of 100 with value 25 becomes 125.
int ScaleSpeed(int speed, float value) {
    const float factor = FormulaValueDefine::one + value / static_cast<float>(FormulaValueDefine::oneHundred);
    return engine::SaturatingCast<int>(factor * static_cast<float>(speed));
}

// amount + truncation(x x amount x 0.01), single precision.
void Raise(std::uint64_t& amount, float x) {
    // Unlike in Scale, just the increase passes through float and is truncated; the original
    // amount stays exact. With 150 and x = 15 the increase is 22.5, cut to 22, giving 172.
    amount += FloatToAmount(x * AmountToFloat(amount) * FormulaValueDefine::pointZeroOne);
}

// Both damage kinds take the same percentage, but each of its own amount, so they are truncated
// separately.
void RaiseDamages(UnitAttribute& a, float x) {
    Raise(a.energyDamage, x);
    Raise(a.physicalDamage, x);
}

void RaiseDefences(UnitAttribute& a, float x) {
    Raise(a.energyDef, x);
    Raise(a.physicalDef, x);
}

// These are rates, so x is added as points and doesn't depend on the current value, unlike the
// percentage raises above.
void AddDamageAdditions(UnitAttribute& a, float x) {
    a.energyDamageAddition += x;
    a.physicalDamageAddition += x;
}

void AddDamageReduces(UnitAttribute& a, float x) {
    a.energyDamageReduce += x;
    a.physicalDamageReduce += x;
}

// One entry type with its value applied to the attribute: the four amounts, hp and speed scale, the
// rates add.
void ApplyEntryEffect(UnitAttribute& a, EntryType type, float v) {
    switch (type) {
        case EntryType::物理输出:
            a.physicalDamage = Scale(a.physicalDamage, v);
            break;
        case EntryType::能量输出:
            a.energyDamage = Scale(a.energyDamage, v);
            break;
        case EntryType::物理防御:
            a.physicalDef = Scale(a.physicalDef, v);
            break;
        case EntryType::能量防御:
            a.energyDef = Scale(a.energyDef, v);
            break;
        case EntryType::物理伤害加成:
            a.physicalDamageAddition += v;
            break;
        case EntryType::能量伤害加成:
            a.energyDamageAddition += v;
            break;
        case EntryType::物理伤害减免:
            a.physicalDamageReduce += v;
            break;
        case EntryType::能量伤害减免:
            a.energyDamageReduce += v;
            break;
        case EntryType::生命值:
            a.hp = Scale(a.hp, v);
            break;
        case EntryType::速度:
            a.speed = ScaleSpeed(a.speed, v);
            break;
        case EntryType::暴击率:
            a.cri += v;
            break;
        case EntryType::闪避率:
            a.dodge += v;
            break;
        case EntryType::伤害反弹:
            a.damageReflection += v;
            break;
        case EntryType::每回合生命恢复:
            a.hpRecover += v;
            break;
        case EntryType::暴击伤害:
            a.criDamage += v;
            break;
        case EntryType::命中率:
            a.hit += v;
            break;
        case EntryType::物理穿透:
            a.physicalPenetration += v;
            break;
        case EntryType::能量穿透:
            a.energyPenetration += v;
            break;
        case EntryType::格挡:
            a.parry += v;
            break;
        // An entry type without a case here leaves the attribute unchanged and reports nothing, so
        // a new stat entry needs its own case to count.
        default:
            break;
    }
}

// The level-1 effect of a suit with its first value x; false for a name without one.
bool ApplySuitLevel1(UnitAttribute& a, EquipmentSuitName suit, float x) {
    using S = EquipmentSuitName;
    // The meaning of x depends on the group: a percentage for damage and defence amounts, plain
    // points for rates such as crit or damage reduction.
    switch (suit) {
        case S::举起盾牌:
        case S::攻防转换:
        case S::冰霜之力:
            RaiseDefences(a, x);
            return true;
        case S::妙手回春:
        case S::碎裂弹:
        case S::快速装弹:
        case S::火焰之力:
            RaiseDamages(a, x);
            return true;
        case S::坚守阵型:
        case S::闪光装置:
        case S::雨中泪:
            RaiseDamages(a, x);
            RaiseDefences(a, x);
            return true;
        case S::屏息凝神:
        case S::医者自医:
            a.cri += x;
            return true;
        case S::尖刺防御:
            AddDamageReduces(a, x);
            return true;
        case S::第一枪:
            a.criDamage += x;
            return true;
        case S::生命汲取:
            a.damageReflection += x;
            return true;
        case S::集中火力:
        case S::破甲弹:
            AddDamageAdditions(a, x);
            return true;
        case S::恢复阵型:
        case S::缩小装置:
        case S::盗火者:
            AddDamageReduces(a, x);
            AddDamageAdditions(a, x);
            return true;
        default:
            return false;
    }
}

// Only three suits raise a stat at level 2; the others act in battle.
void ApplySuitLevel2(UnitAttribute& a, EquipmentSuitName suit, float y) {
    switch (suit) {
        case EquipmentSuitName::举起盾牌:
            a.parry += y;
            break;
        case EquipmentSuitName::尖刺防御:
            a.damageReflection += y;
            break;
        case EquipmentSuitName::破甲弹:
            // Both penetrations get the full y; it isn't split between them.
            a.energyPenetration += y;
            a.physicalPenetration += y;
            break;
        default:
            break;
    }
}

// Must name the same suits as the switch in ApplySuitLevel2. ApplyEquipmentSuitAddition asks here
// first, so a case added there alone would not be reached; the check also spares the rank lookup
// for suits that have no stat to raise.
bool HasSuitLevel2Stat(EquipmentSuitName suit) {
    return suit == EquipmentSuitName::举起盾牌 || suit == EquipmentSuitName::尖刺防御 ||
           suit == EquipmentSuitName::破甲弹;
}

// The rate of the space-time buffs in another team's context: some fields weaken or drop them.
std::optional<float> SpaceTimeBuffRate(BattleFieldType field) {
    switch (field) {
        case BattleFieldType::雪狐行动:
            // The repeat mode is read from the current game data, not from the team whose context
            // is being installed. With the mode off, or with no game data loaded, no special rate
            // is set.
            if (GameData::current && GameData::current->specialEventData.repeatModeOn) return FormulaValueDefine::zero;
            return std::nullopt;
        case BattleFieldType::联合训练:
        case BattleFieldType::仲夏之火:
            return FormulaValueDefine::pointZeroOne;
        case BattleFieldType::精英悬赏:
        case BattleFieldType::仿生暴走:
            return FormulaValueDefine::zero;
        default:
            return std::nullopt;
    }
}

// The best of `candidates` that qualifies and beats `current` (null: any qualifying one).
bool AnyBetter(const std::vector<std::shared_ptr<ItemDataBase>>& candidates, const EquipmentDataBase* current,
               const std::function<bool(const EquipmentDataBase&)>& qualifies) {
    // The minimum is just a filler for the case without a current piece; the test below then
    // accepts the first qualifying candidate whatever its priority.
    const int currentPriority = current ? current->EquipmentPriority() : std::numeric_limits<int>::min();
    for (const auto& item : candidates) {
        const auto* equipment = dynamic_cast<const EquipmentDataBase*>(item.get());
        // The cast also gives null for an empty entry, so null items and items that aren't
        // equipment are both passed over before `qualifies` sees them.
        if (!equipment || !qualifies(*equipment)) continue;
        // Strictly greater, so a piece of equal priority isn't reported as better. The search
        // stops at the first hit because the callers need just a yes or no.
        if (!current || equipment->EquipmentPriority() > currentPriority) return true;
    }
    return false;
}
}  // namespace

// ---- Construction and properties

CharacterData::CharacterData() : m_Attribute(std::make_shared<UnitAttribute>()) {}

CharacterData::CharacterData(std::shared_ptr<CharacterConfig> config) : CharacterData() {
    // SetConfig accepts null and would leave a member with default values, so the missing row has
    // to be refused here.
    if (!config) throw std::invalid_argument("CharacterData: no character row to build the member from");
    SetConfig(std::move(config));
}

const std::shared_ptr<CharacterConfig>& CharacterData::config() const {
    // A failed lookup isn't remembered and is tried again at the next call. A row once found is
    // kept without comparing it to `id`, so switch to another character through SetConfig instead
    // of writing `id` alone.
    if (!m_Config) m_Config = CharacterFactory::FindCharacterConfig(id);
    return m_Config;
}

void CharacterData::SetConfig(std::shared_ptr<CharacterConfig> newConfig) {
    m_Config = std::move(newConfig);
    // Null drops the kept row but leaves id, rarity and career as they are; the next config() call
    // looks the row up again by id.
    if (!m_Config) return;
    id = m_Config->id;
    rarity = m_Config->rarity;
    // A cached career row of another career would describe the wrong career from now on.
    if (career != m_Config->career) m_CareerConfig.reset();
    career = m_Config->career;
}

const std::shared_ptr<CareerConfig>& CharacterData::careerConfig() const {
    // Keyed by the member's current `career`, which can differ from the one in the character row
    // after ConvertCareer.
    if (!m_CareerConfig) m_CareerConfig = CharacterFactory::FindCareerConfig(career);
    return m_CareerConfig;
}

// A member without a character row counts as not rare, which also gives it the lower base in
// CalculateCE.
bool CharacterData::isRare() const { return config() && config()->isRare(); }

bool CharacterData::isUnique() const { return config() && config()->images.empty(); }

int CharacterData::actualLevel() const { return overrideLevel >= 0 ? overrideLevel : level; }

int CharacterData::topLevel() const {
    // The two top cases must come before the formula, which would give 220 for rarity 10 and 240
    // for rarity 11. Below them it holds: rarity 4 gives 20 x 4 + 20 = 100.
    if (rarity >= 11) return 300;
    if (rarity == 10) return 240;
    return GameDefine::MEMBER_LEVEL_PER_RARITY * rarity + GameDefine::MEMBER_LEVEL_PER_RARITY;
}

const UnitAttribute& CharacterData::attribute() const {
    // The next read of this member overwrites the object behind the returned reference. To compare
    // two states, for example before and after a gear change, copy the first result or call
    // CalculateAttribute with objects of your own.
    CalculateAttribute(actualLevel(), rarity, *m_Attribute);
    return *m_Attribute;
}

const std::map<EquipmentSuitName, int>& CharacterData::equipmentSuitDict() const {
    // The returned map is this shared work map, and a stat calculation refills it too, so don't
    // hold the reference across other calls on the member. Empty slots and pieces outside a suit
    // add nothing; four pieces of one suit and two of another give counts of 4 and 2.
    m_EquipmentSuitDict.clear();
    for (const auto& item : equipments)
        if (item)
            if (auto suit = DataBridge::FindEquipmentSuitConfig(item->id)) ++m_EquipmentSuitDict[suit->suitName];
    return m_EquipmentSuitDict;
}

// ---- Attributes

void CharacterData::CalculateAttribute(int atLevel, int atRarity, UnitAttribute& attribute) const {
    const std::shared_ptr<CareerConfig>& career_ = careerConfig();
    // Without a career row there are no base stats to grow. The output is reset because it is
    // often the reused attribute object, which would otherwise still show the previous result.
    if (!career_) {
        attribute.Reset();
        engine::Log::Error("CharacterData " + std::to_string(id) + ": no career row for career " +
                           std::to_string(static_cast<int>(career)));
        return;
    }
    const AttributeBonusSources& sources = AttributeBonusSources::Current();
    // Growth comes first because the later steps scale or add to what is already in the attribute.
    // Moving a percentage step changes the result, so the order is part of the formula.
    UnitAttribute::CalculateAttributeGrowth(career_->baseAttribute, atLevel, atRarity, attribute);
    sources.ApplyCombatLab(attribute);
    // Tests the rarity passed in, not the member's own, so stats can be computed for another
    // rarity. The personality comes from the character row and is skipped without one.
    if (atRarity >= PERSONALITY_MIN_RARITY && config()) sources.ApplyPersonality(*config(), attribute);
    sources.ApplyCarUpgrade(attribute);
    sources.ApplySpaceTimeBuff(attribute);
    // Must run right before the entries: it fills the total dictionary the next line reads, and it
    // puts the gear's stats in so that the entry percentages cover them too. With 1000 from
    // growth, 500 from gear and an entry of 50, the result is 2250; the other order would give
    // 2000.
    ApplyEquipments(attribute);
    ApplyEquipmentEntries(attribute, m_TotalEquipmentEntryDict);
    // Just the exclusive entries wait for this rarity. The stats and ordinary entries of a piece
    // in this slot already came in through ApplyEquipments, which goes over all the slots.
    if (atRarity >= EXCLUSIVE_MIN_RARITY && equipments[EXCLUSIVE_SLOT]) {
        if (const auto* exclusive = dynamic_cast<const ExclusiveData*>(equipments[EXCLUSIVE_SLOT].get()))
            ApplyExclusiveEntries(attribute, exclusive->exclusiveEntryDict);
        else engine::Log::Error("CharacterData " + uuid + ": the exclusive slot holds other equipment");
    }
    ApplyEquipmentSuitAddition(attribute, equipmentSuitDict());
    sources.ApplyCareerLine(career_, atRarity, attribute);
    sources.ApplyCareerAddition(career_->baseCareer, attribute);
    sources.ApplyCareerRarity(career_->baseCareer, attribute);
    sources.ApplySystemUpgrade(attribute);
    // Comes last, so an elite enemy's percentages act on the finished stats, with gear, suits and
    // the other bonuses included.
    if (monsterExtraAttribute) ApplyMonsterExtraAttribute(attribute, *monsterExtraAttribute);
}

// Stats of every worn item, and its entries summed per type (sub-entries count half) so that each
// type scales once.
void CharacterData::ApplyEquipments(UnitAttribute& attribute) const {
    // The dictionary survives between calls, so without clearing it each stat read would add the
    // same entries once more.
    m_TotalEquipmentEntryDict.clear();
    for (const auto& item : equipments) {
        if (!item) continue;
        attribute.Append(item->attribute());
        for (const auto& [type, value] : item->entryDict) {
            // Whether an entry is a sub-entry is decided per piece, so the same type can count in
            // full on one item and half on another. A main value of 10 and a sub-entry of 6 sum to
            // 10 + 3 = 13.
            const bool isSub =
                std::find(item->subEntries.begin(), item->subEntries.end(), type) != item->subEntries.end();
            m_TotalEquipmentEntryDict[type] += isSub ? value * GameDefine::EQUIPMENT_SUBENTRY_RATE : value;
        }
    }
}

void CharacterData::ApplyEquipmentEntries(UnitAttribute& attribute, const std::map<EntryType, float>& entryDict) {
    // The map holds a type once and the types touch different fields, so the order of the loop
    // doesn't affect the result.
    for (const auto& [type, value] : entryDict) ApplyEntryEffect(attribute, type, value);
}

void CharacterData::ApplyExclusiveEntries(UnitAttribute& attribute,
                                          const std::map<EntryType, std::vector<float>>& exclusiveEntryDict) {
    // The rolls of a type are first turned into one value. They aren't merged into the ordinary
    // entry totals, so they compound with them: 50 from gear and 50 from exclusive gear multiply
    // an amount by 2.25, not 2.
    for (const auto& [type, rolls] : exclusiveEntryDict)
        ApplyEntryEffect(attribute, type, ConfigLoader::GetExclusiveEntryValue(type, rolls));
}

void CharacterData::ApplyEquipmentSuitAddition(UnitAttribute& attribute,
                                               const std::map<EquipmentSuitName, int>& suitDict) const {
    for (const auto& [suitName, count] : suitDict) {
        auto row = ConfigLoader::GetEquipmentSuitConfigByName(suitName);
        if (!row) continue;
        // The two levels are tested separately, so enough pieces for level 2 can bring both
        // effects. Level 1 uses the first listed value and is skipped when the row lists none.
        if (count >= row->GetRequiredEquipmentCount(EquipmentSuitBuffLevel::Level1) && !row->level1Values.empty())
            ApplySuitLevel1(attribute, suitName, row->level1Values.front());
        // The level-2 value depends on the rank of the gear. GetSuitRank reads that from the
        // member's slots, so a dictionary passed in by the caller decides the piece counts but not
        // the rank.
        if (count >= row->GetRequiredEquipmentCount(EquipmentSuitBuffLevel::Level2) && HasSuitLevel2Stat(suitName))
            ApplySuitLevel2(attribute, suitName, row->GetSuitValueByRank(GetSuitRank(suitName)));
    }
}

void CharacterData::ApplyMonsterExtraAttribute(UnitAttribute& a, const UnitAttribute& extra) {
    // The extra amounts are percentages, carried in the amount fields.
    const auto percent = [](std::uint64_t value) { return AmountToFloat(value); };
    a.physicalDamage = Scale(a.physicalDamage, percent(extra.physicalDamage));
    a.energyDamage = Scale(a.energyDamage, percent(extra.energyDamage));
    a.physicalDef = Scale(a.physicalDef, percent(extra.physicalDef));
    a.energyDef = Scale(a.energyDef, percent(extra.energyDef));
    // From the rates on, the extra values are plain points to add; the percentage reading applies
    // to damage, defence and hp.
    a.physicalDamageAddition += extra.physicalDamageAddition;
    a.energyDamageAddition += extra.energyDamageAddition;
    a.physicalDamageReduce += extra.physicalDamageReduce;
    a.energyDamageReduce += extra.energyDamageReduce;
    a.hp = Scale(a.hp, percent(extra.hp));
    // Whole hundreds only: an extra speed below 100 changes nothing, 150 doubles it.
    const std::int64_t speed = static_cast<std::int64_t>(a.speed) * (1 + extra.speed / 100);
    // The product is formed in 64 bits because speed times the factor may not fit an int; the
    // clamp then holds it at the int limits instead of letting it wrap.
    a.speed = static_cast<int>(
        std::clamp<std::int64_t>(speed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    a.cri += extra.cri;
    a.dodge += extra.dodge;
    a.damageReflection += extra.damageReflection;
    a.hpRecover += extra.hpRecover;
    a.criDamage += extra.criDamage;
    a.hit += extra.hit;
    a.physicalPenetration += extra.physicalPenetration;
    a.energyPenetration += extra.energyPenetration;
    a.parry += extra.parry;
}

BigInteger CharacterData::CalculateCE() const {
    // The reference stays valid through this method because none of the calls below recompute the
    // stats. Level and bonuses follow an installed override.
    const UnitAttribute& a = attribute();
    const std::shared_ptr<CareerConfig>& career_ = careerConfig();
    const BigInteger base = career_ && career_->damageType == DamageType::混合 ? a.CalculateMixedCE() : a.CalculateCE();
    // Takes the rarity of the character row, not the member's current one, so a promotion raises
    // power through the attributes and not through this factor.
    const int tableRarity = config() ? config()->rarity : 0;
    const int rareBase = isRare() ? CE_RARE_BASE : CE_PLAIN_BASE;
    // Speed and rarity enter as factors in hundredths, hence the division by 100 x 100, done last
    // so the products aren't rounded early. With base 10000, speed 100 and a rare row of rarity 5:
    // speed gives 100 / 3 + 100 = 133, rarity 15 x 5 + 105 = 180, and the power is 23940.
    return base * BigInteger(a.speed / CE_SPEED_DIVISOR + 100) * BigInteger(CE_RARITY_FACTOR * tableRarity + rareBase) /
           CE_DIVISOR;
}

// ---- Suits and exclusive gear

int CharacterData::GetSuitRank(EquipmentSuitName suitName) const {
    auto row = ConfigLoader::GetEquipmentSuitConfigByName(suitName);
    if (!row) return 0;
    const int n = row->GetRequiredEquipmentCount(EquipmentSuitBuffLevel::Level2);
    m_SuitRanks.clear();
    // Empty slots enter as rank 0, so the list always has six numbers. The ranks of all worn
    // pieces count, whatever suit they belong to.
    for (const auto& item : equipments) m_SuitRanks.push_back(item ? item->rank : 0);
    std::sort(m_SuitRanks.begin(), m_SuitRanks.end(), std::greater<>());
    // Keeps the index below inside the list: a required count under 1 would give -1, and one above
    // six would run past the end.
    if (n < 1 || static_cast<int>(m_SuitRanks.size()) < n) return 0;
    // The n-th best is the lowest rank among the best n pieces. Ranks 5, 3, 0, 4, 2, 0 sort to 5,
    // 4, 3, 2, 0, 0, so a suit that needs four pieces gets rank 2.
    return m_SuitRanks[static_cast<std::size_t>(n - 1)];
}

bool CharacterData::CheckSuitAvailable(EquipmentSuitName suitName, EquipmentSuitBuffLevel buffLevel) const {
    auto row = ConfigLoader::GetEquipmentSuitConfigByName(suitName);
    if (!row) return false;
    const auto& worn = equipmentSuitDict();
    auto it = worn.find(suitName);
    // A suit that isn't worn counts as zero pieces instead of failing. The counts are rebuilt just
    // above, so the answer follows the current slots.
    return (it == worn.end() ? 0 : it->second) >= row->GetRequiredEquipmentCount(buffLevel);
}

float CharacterData::GetExclusiveValue() const {
    if (rarity < EXCLUSIVE_MIN_RARITY) return 0;
    const auto* exclusive = dynamic_cast<const ExclusiveData*>(equipments[EXCLUSIVE_SLOT].get());
    // The cast yields null for an empty slot as well as for other equipment. A piece made for
    // another character gives no value even while worn.
    if (!exclusive || exclusive->characterId != id) return 0;
    return exclusive->GetAdditionValue(0);
}

// ---- Texts, career, weapons, costs

std::string CharacterData::GetName() const { return config() ? config()->GetName() : std::string{}; }

std::string CharacterData::GetTitle() const {
    return config() ? StringExtensions::Translate(config()->title) : std::string{};
}

std::string CharacterData::GetLevelString() const { return "Lv." + std::to_string(actualLevel()); }

void CharacterData::ConvertCareer(Career newCareer) {
    career = newCareer;
    // Replaces the kept row at once, because careerConfig() looks one up only when none is kept.
    // The character row isn't touched, so a later SetConfig brings back that row's career.
    m_CareerConfig = CharacterFactory::FindCareerConfig(career);
}

std::shared_ptr<WeaponData> CharacterData::GetPrimaryWeapon() const {
    // An empty slot and a slot holding something other than a weapon both fall through to the
    // default. The default weapon isn't put into the slot, so ApplyEquipments adds no stats for
    // it.
    if (auto weapon = std::dynamic_pointer_cast<WeaponData>(equipments[0])) return weapon;
    return careerConfig() ? careerConfig()->defaultPrimaryWeaponData() : nullptr;
}

std::shared_ptr<WeaponData> CharacterData::GetSecondaryWeapon() const {
    if (auto weapon = std::dynamic_pointer_cast<WeaponData>(equipments[1])) return weapon;
    return careerConfig() ? careerConfig()->defaultSecondaryWeaponData() : nullptr;
}

std::pair<BigInteger, BigInteger> CharacterData::GetLevelUpConsumed() const {
    BigInteger goldCost = 0, books = 0;
    // Row i is the cost of leaving level i, so a member at level 4 sums rows 1, 2 and 3, and one
    // at level 1 gets zeros. It reads the stored level, not an override, and a level without a row
    // adds nothing.
    for (int i = 1; i < level; ++i) {
        auto row = ConfigLoader::GetLevelUpConsumeConfig(i);
        if (!row) continue;
        goldCost += row->GetGoldCost();
        books += row->GetExpBookCost();
    }
    return {goldCost, books};
}

// ---- Equipment slots

bool CharacterData::Equip(int index, std::shared_ptr<EquipmentDataBase> equipmentData) {
    // Both arguments are checked before anything moves, so a refused call leaves the slots and the
    // warehouse as they were.
    if (index < 0 || index >= EQUIPMENT_SLOT_COUNT || !equipmentData) return false;
    auto& slot = equipments[static_cast<std::size_t>(index)];
    // Equipping the piece already in this slot takes the same path: it goes to the warehouse here
    // and is taken out again below, while the parameter keeps it alive.
    if (slot) {
        slot->owner.reset();
        DataBridge::AddItem(slot, true);
        slot.reset();
    }
    // A piece worn elsewhere leaves that slot first: one piece is never worn twice, nor later put
    // back into the warehouse twice.
    if (auto wearer = equipmentData->owner.lock())
        for (auto& worn : wearer->equipments)
            if (worn == equipmentData) worn.reset();
    slot = std::move(equipmentData);
    // The argument has been moved from, so the slot is the piece from here on. The owner link
    // needs a shared pointer holding this member; without one it stays empty until
    // RefreshEquipmentOwners runs.
    slot->owner = weak_from_this();
    DataBridge::RemoveItem(slot, 1, true);
    return true;
}

bool CharacterData::Equip(EquipmentPosition equipmentType, std::shared_ptr<EquipmentDataBase> equipmentData) {
    // The enum value is the slot index, so a position outside the six is refused by the range
    // check of the index form.
    return Equip(static_cast<int>(equipmentType), std::move(equipmentData));
}

bool CharacterData::Unequip(int index) {
    if (index < 0 || index >= EQUIPMENT_SLOT_COUNT) return false;
    auto& slot = equipments[static_cast<std::size_t>(index)];
    if (!slot) return false;
    // The piece is taken out of the slot and loses its owner before the warehouse receives it, so
    // from AddItem on it is seen as unworn. The local pointer keeps it alive in between.
    std::shared_ptr<EquipmentDataBase> item = std::move(slot);
    slot.reset();
    item->owner.reset();
    DataBridge::AddItem(item, true);
    return true;
}

bool CharacterData::Unequip(EquipmentPosition equipmentPosition) {
    return Unequip(static_cast<int>(equipmentPosition));
}

bool CharacterData::HaveBetterEquipment(EquipmentPosition position) const {
    const std::shared_ptr<CareerConfig>& career_ = careerConfig();
    if (!career_) return false;
    // A suit fits the member when it is for every career or for the member's line; other items by type.
    const auto fits = [&career_](const EquipmentDataBase& item, auto matchesType) {
        // For a suit piece the career decides alone and the item type isn't compared; the type
        // filter applies to pieces outside a suit.
        if (auto suit = DataBridge::FindEquipmentSuitConfig(item.id))
            return suit->career == static_cast<Career>(GameDefine::ALL_CAREER) || suit->career == career_->baseCareer;
        return matchesType();
    };
    const auto slot = [this](int index) { return equipments[static_cast<std::size_t>(index)].get(); };
    switch (position) {
        case EquipmentPosition::主手武器:
        case EquipmentPosition::副手武器: {
            const bool primary = position == EquipmentPosition::主手武器;
            const WeaponType filter = primary ? career_->primaryWeaponFilter : career_->secondaryWeaponFilter;
            // With an empty slot the career's default weapon is the one to beat, so a weaker
            // warehouse weapon isn't reported. The other slots compare with the worn piece alone.
            const std::shared_ptr<WeaponData> current = primary ? GetPrimaryWeapon() : GetSecondaryWeapon();
            return AnyBetter(DataBridge::GetOrCreateWarehouseItems(ItemType::武器), current.get(),
                             [filter](const EquipmentDataBase& item) {
                                 const auto* weapon = dynamic_cast<const WeaponData*>(&item);
                                 return weapon && weapon->weaponType == filter;
                             });
        }
        case EquipmentPosition::头盔:
            return AnyBetter(DataBridge::GetOrCreateWarehouseItems(ItemType::防具), slot(2),
                             [&](const EquipmentDataBase& item) {
                                 const auto* armor = dynamic_cast<const ArmorData*>(&item);
                                 // Must precede `fits`, which accepts a suit piece by career
                                 // alone: without it, body armour of a matching suit would be
                                 // offered as a helmet.
                                 if (!armor || static_cast<int>(armor->armorType) < 3) return false;
                                 return fits(item, [&] { return armor->armorType == career_->helmetFilter; });
                             });
        case EquipmentPosition::护甲:
            return AnyBetter(DataBridge::GetOrCreateWarehouseItems(ItemType::防具), slot(3),
                             [&](const EquipmentDataBase& item) {
                                 const auto* armor = dynamic_cast<const ArmorData*>(&item);
                                 const int type = armor ? static_cast<int>(armor->armorType) : -1;
                                 // The counterpart of the helmet check: types 3 to 5 are kept out
                                 // of the body slot before the suit rule can let them in.
                                 if (!armor || (type >= 3 && type <= 5)) return false;
                                 return fits(item, [&] { return armor->armorType == career_->armorFilter; });
                             });
        case EquipmentPosition::配饰:
            return AnyBetter(DataBridge::GetOrCreateWarehouseItems(ItemType::配饰), slot(4),
                             [&](const EquipmentDataBase& item) {
                                 const auto* ornament = dynamic_cast<const OrnamentData*>(&item);
                                 if (!ornament) return false;
                                 return fits(item, [&] { return ornament->ornamentType == career_->ornamentFilter; });
                             });
        case EquipmentPosition::专属: {
            if (rarity < EXCLUSIVE_MIN_RARITY) return false;
            const EquipmentDataBase* current = slot(EXCLUSIVE_SLOT);
            for (const auto& item : DataBridge::GetOrCreateWarehouseItems(ItemType::专属)) {
                const auto* exclusive = dynamic_cast<const ExclusiveData*>(item.get());
                if (!exclusive || exclusive->characterId != id) continue;
                // Exclusive pieces compare by rarity instead of priority. With an empty slot, any
                // piece made for this character is enough.
                if (!current || (exclusive->rarity > current->rarity && exclusive->uuid != current->uuid)) return true;
            }
            return false;
        }
        default:
            // Asks for each slot in turn and stops at the first hit. The recursion ends because
            // positions 0 to 5 have cases of their own above; a slot added to the count without a
            // case would come back here without end.
            for (int i = 0; i < EQUIPMENT_SLOT_COUNT; ++i)
                if (HaveBetterEquipment(static_cast<EquipmentPosition>(i))) return true;
            return false;
    }
}

// ---- Order, copies, reading

int CharacterData::CompareTo(const CharacterData& other) const {
    // Runs the full stat calculation for both members, so sorting a long list this way is costly;
    // computing each power once beforehand avoids that. Equal power and rarity return 0 and leave
    // the order open.
    const BigInteger mine = CalculateCE(), theirs = other.CalculateCE();
    if (mine != theirs) return mine > theirs ? -1 : 1;
    if (rarity != other.rarity) return rarity > other.rarity ? -1 : 1;
    return 0;
}

std::shared_ptr<CharacterData> CharacterData::Clone() const {
    // The item records are shared and still name this member as their owner. Calling
    // RefreshEquipmentOwners on the copy would take them away from the original.
    auto copy = std::make_shared<CharacterData>(*this);
    // Its own attribute object, so computing the copy never overwrites this member's stats.
    copy->m_Attribute = std::make_shared<UnitAttribute>(*m_Attribute);
    return copy;
}

void CharacterData::OnDeserialized(const engine::json::Options&) { RefreshEquipmentOwners(); }

void CharacterData::RefreshEquipmentOwners() {
    const std::weak_ptr<CharacterData> self = weak_from_this();
    // A member not yet held by a shared pointer has nothing to hand out, so the owners stay as
    // they are instead of being overwritten with an empty link.
    if (self.expired()) return;
    for (const auto& item : equipments)
        if (item) item->owner = self;
}

// ---- Attribute overrides

void CharacterData::BeginOverrideAttribute(const AttributeOverrideData* data, BattleFieldType battleFieldType) {
    if (!data) return;
    // This reports the overlap but still goes on: the new context replaces the old one. No earlier
    // context is kept, so the next end leads back to the player's own values.
    if (s_OverrideActive) engine::Log::Error("CharacterData: an attribute override began before the last one ended");
    SpaceTimeIncrementManager::BeginOverride(data->spaceTimeIncreaseLevelDict, SpaceTimeBuffRate(battleFieldType));
    CombatLabLevelPage::overrideLevel = data->combatLabLevel;
    CareerAdditionPage::overrideCareerAddtionDict = data->careerAdditionDict;
    CareerRarityPanel::overrideCareerRarityDict = data->careerRarityDict;
    if (data->garageData) {
        SystemUpgradePage::overrideSystemUpgradeDict = data->garageData->systemUpgradeDict;
        CarUpgradePanel::overrideRefitData = data->garageData->refitData;
    } else {
        // Cleared explicitly, so that a context without garage data doesn't pick up the garage of
        // one installed before it.
        SystemUpgradePage::overrideSystemUpgradeDict.reset();
        CarUpgradePanel::overrideRefitData.reset();
    }
    overrideLevel = data->memberLevel;
    s_OverrideActive = true;
}

void CharacterData::BeginOverrideAttribute(const GameData* overrideData, BattleFieldType battleFieldType) {
    if (!overrideData) return;
    // All six fields are written on each call, because the static object still holds the team used
    // last.
    s_TempAttributeOverrideData.combatLabLevel = overrideData->combatLabLevel;
    s_TempAttributeOverrideData.spaceTimeIncreaseLevelDict = overrideData->spaceTimeIncreaseLevelDict;
    s_TempAttributeOverrideData.careerAdditionDict = overrideData->careerAdditionDict;
    s_TempAttributeOverrideData.careerRarityDict = overrideData->careerRarityDict;
    s_TempAttributeOverrideData.garageData = overrideData->garageData;
    // These members carry their own levels, so -1 makes actualLevel() use the level stored in each
    // record.
    s_TempAttributeOverrideData.memberLevel = -1;
    BeginOverrideAttribute(&s_TempAttributeOverrideData, battleFieldType);
}

void CharacterData::EndOverrideAttribute() {
    // Must undo everything the begin call sets; a new override field needs a line in both. Calling
    // it with nothing installed just writes the rest values again.
    SpaceTimeIncrementManager::EndOverride();
    CombatLabLevelPage::overrideLevel = -1;
    CareerAdditionPage::overrideCareerAddtionDict.reset();
    CareerRarityPanel::overrideCareerRarityDict.reset();
    SystemUpgradePage::overrideSystemUpgradeDict.reset();
    CarUpgradePanel::overrideRefitData.reset();
    overrideLevel = -1;
    s_OverrideActive = false;
}

CharacterData::AttributeOverrideScope::AttributeOverrideScope(const AttributeOverrideData* data,
                                                              BattleFieldType battleFieldType) {
    BeginOverrideAttribute(data, battleFieldType);
}

// The pointer type picks the form, so a bare nullptr is ambiguous between the two constructors.
// Whichever is used, the destructor clears the installed context without restoring an earlier one,
// so don't open a scope inside another.
CharacterData::AttributeOverrideScope::AttributeOverrideScope(const GameData* data, BattleFieldType battleFieldType) {
    BeginOverrideAttribute(data, battleFieldType);
}

CharacterData::AttributeOverrideScope::~AttributeOverrideScope() { EndOverrideAttribute(); }

}  // namespace game

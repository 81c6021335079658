// One recruited member of the player, as the backend sends it in the game data; also the shape of
// other players' members and of member-like enemies. It computes the member's attributes (a fixed
// pipeline of bonus sources), its combat power, level cap and suits.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/json/Json.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/EquipmentPosition.hpp"
#include "game/data/config/Career.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/roster/PromoteConsumeData.hpp"
#include "game/ui/BigInteger.hpp"

namespace game {

struct CareerConfig;
struct CharacterConfig;
struct GameData;
struct WeaponData;

struct CharacterData : std::enable_shared_from_this<CharacterData> {
    static constexpr int EQUIPMENT_SLOT_COUNT = 6;
    static constexpr int EXCLUSIVE_SLOT = 5;

    // Ends the installed attribute context when it goes, also when the work in between throws.
    class [[nodiscard]] AttributeOverrideScope {
    public:
        AttributeOverrideScope(const AttributeOverrideData* data, BattleFieldType battleFieldType);
        AttributeOverrideScope(const GameData* data, BattleFieldType battleFieldType);
        ~AttributeOverrideScope();
        AttributeOverrideScope(const AttributeOverrideScope&) = delete;
        AttributeOverrideScope& operator=(const AttributeOverrideScope&) = delete;
    };

    // Level 1, rarity 1, six empty slots.
    CharacterData();
    // The same, then `config` set from the row. Throws std::invalid_argument for no row.
    explicit CharacterData(std::shared_ptr<CharacterConfig> config);

    // Properties (never serialized).
    // The character row, looked up by `id` on first use and kept; null when the table has none.
    const std::shared_ptr<CharacterConfig>& config() const;
    // Stores the row and copies its id, rarity and career.
    void SetConfig(std::shared_ptr<CharacterConfig> config);
    // The career row, looked up by `career` on first use and kept.
    const std::shared_ptr<CareerConfig>& careerConfig() const;
    bool isRare() const;
    // The member has a figure of its own: its row lists no part images.
    bool isUnique() const;
    // The override level when one is installed (0 or more), else the own level.
    int actualLevel() const;
    // 20 x rarity + 20 up to rarity 9, 240 at 10, 300 from 11 on.
    int topLevel() const;
    // Recomputed at every read into the member's one attribute object.
    const UnitAttribute& attribute() const;
    // Worn pieces per suit, rebuilt at every read.
    const std::map<EquipmentSuitName, int>& equipmentSuitDict() const;

    // Fills `attribute` with the member's stats at that level and rarity.
    void CalculateAttribute(int level, int rarity, UnitAttribute& attribute) const;
    BigInteger CalculateCE() const;
    static void ApplyEquipmentEntries(UnitAttribute& attribute, const std::map<EntryType, float>& entryDict);
    static void ApplyExclusiveEntries(UnitAttribute& attribute,
                                      const std::map<EntryType, std::vector<float>>& exclusiveEntryDict);
    void ApplyEquipmentSuitAddition(UnitAttribute& attribute,
                                    const std::map<EquipmentSuitName, int>& equipmentSuitDict) const;
    static void ApplyMonsterExtraAttribute(UnitAttribute& attribute, const UnitAttribute& extraAttri);
    // The rank of the n-th best-ranked piece worn, n the suit's level-2 count; 0 with fewer pieces.
    int GetSuitRank(EquipmentSuitName suitName) const;
    bool CheckSuitAvailable(EquipmentSuitName suitName, EquipmentSuitBuffLevel level) const;
    // The addition of the member's own exclusive gear at its level; 0 without it or below rarity 11.
    float GetExclusiveValue() const;
    std::string GetName() const;
    std::string GetTitle() const;
    std::string GetLevelString() const;  // "Lv.{0}" with actualLevel
    void ConvertCareer(Career newCareer);
    // The worn weapon of the slot, else the career's default weapon (null for a career without one).
    std::shared_ptr<WeaponData> GetPrimaryWeapon() const;
    std::shared_ptr<WeaponData> GetSecondaryWeapon() const;
    // (gold, training books) spent from level 1 to `level`.
    std::pair<BigInteger, BigInteger> GetLevelUpConsumed() const;
    // The item goes from the warehouse (or from the slot that wears it) into the slot; an item
    // already there goes back. False for a slot outside 0 to 5 or no item.
    bool Equip(int index, std::shared_ptr<EquipmentDataBase> equipmentData);
    bool Equip(EquipmentPosition equipmentType, std::shared_ptr<EquipmentDataBase> equipmentData);
    // The item goes back to the warehouse. False for a slot outside 0 to 5 or an empty slot.
    bool Unequip(int index);
    bool Unequip(EquipmentPosition equipmentPosition);
    // The warehouse holds a better item for the slot; a position outside the six asks for any slot.
    bool HaveBetterEquipment(EquipmentPosition equipmentPosition) const;
    // Negative when this member sorts first: higher combat power, then higher rarity.
    int CompareTo(const CharacterData& other) const;
    // A copy with its own slot array, attribute object and work dictionaries; it shares the item
    // records in the slots and the table rows with this member.
    std::shared_ptr<CharacterData> Clone() const;
    // The JSON reader's hook. Items get this member as owner once a shared pointer holds it; the
    // game data's hook calls RefreshEquipmentOwners for the members it read.
    void OnDeserialized(const engine::json::Options& options);
    // Makes this member the owner of every item it wears; needs a shared pointer holding it.
    void RefreshEquipmentOwners();

    // Another attribute context: the bonus sources read `attributeOverrideData` instead of the
    // player's progress until EndOverrideAttribute. Null does nothing. Not nested.
    static void BeginOverrideAttribute(const AttributeOverrideData* attributeOverrideData,
                                       BattleFieldType battleFieldType);
    // The context of another player's game data; null does nothing.
    static void BeginOverrideAttribute(const GameData* overrideData, BattleFieldType battleFieldType);
    static void EndOverrideAttribute();
    static bool isOverridingAttribute() { return s_OverrideActive; }

    std::string uuid;  // teams refer to members by it
    int id = 0;        // the CharacterConfig id
    int level = 1;
    int rarity = 1;
    Career career{};
    // Slots by equipment position; null is an empty slot. Each names its record type under "$type".
    std::array<std::shared_ptr<EquipmentDataBase>, EQUIPMENT_SLOT_COUNT> equipments;
    std::vector<PromoteConsumeData> promoteConsumes;
    // Set when an elite enemy is built as a member; never exchanged with the backend.
    std::optional<UnitAttribute> monsterExtraAttribute;

    // -1 when no override is installed.
    static int overrideLevel;

private:
    void ApplyEquipments(UnitAttribute& attribute) const;

    mutable std::shared_ptr<CharacterConfig> m_Config;
    mutable std::shared_ptr<CareerConfig> m_CareerConfig;
    std::shared_ptr<UnitAttribute> m_Attribute;
    mutable std::map<EntryType, float> m_TotalEquipmentEntryDict;  // work dictionary of the pipeline
    mutable std::map<EquipmentSuitName, int> m_EquipmentSuitDict;  // work dictionary of equipmentSuitDict
    mutable std::vector<int> m_SuitRanks;                          // work list of GetSuitRank

    static AttributeOverrideData s_TempAttributeOverrideData;  // refilled by the game-data form
    static bool s_OverrideActive;
};
BOOST_DESCRIBE_STRUCT(CharacterData, (), (uuid, id, level, rarity, career, equipments, promoteConsumes))

}  // namespace game

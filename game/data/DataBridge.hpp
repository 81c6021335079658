// The facade through which every feature checks, spends and adds currencies, adds and removes
// warehouse items and members, edits the saved teams and changes the player's name and avatar. Every
// change is published through the live values and notifiers, so bound panels refresh at once.
// Failures a player can cause show a hint; failures only a faulty caller can cause are logged.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/ObjectNotifier.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/net/SimpleResponse.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/ui/BigInteger.hpp"

namespace game {

class DataBridge {
public:
    using MemberList = std::vector<std::shared_ptr<CharacterData>>;
    using Warehouse = std::map<ItemType, std::vector<std::shared_ptr<ItemDataBase>>>;
    using Team = std::array<std::optional<std::string>, GameDefine::MAX_BATTLE_UNIT_COUNT>;
    using TeamDict = std::map<BattleFieldType, Team>;

    // Set-up: the live values take the loaded values, the notifiers watch the new state.
    static void Init(std::shared_ptr<GameData> gameData);
    static const std::shared_ptr<GameData>& gameData() { return s_GameData; }

    // Currencies: a failed check shows the currency's name and "余额不足"; an add with `showExtra`
    // shows what was gained.
    static bool CheckGold(const BigInteger& count);
    static bool UseGold(const BigInteger& count);
    static void AddGold(const BigInteger& count, bool showExtra = false);
    static bool CheckSnowFoxBadge(int count);
    static bool UseSnowFoxBadge(int count);
    static void AddSnowFoxBadge(int count, bool showExtra = false);
    static bool CheckSpaceTimeEnergy(int count);
    static bool UseSpaceTimeEnergy(int count);
    static void AddSpaceTimeEnergy(int count, bool showExtra = false);
    static bool CheckSpaceTimeCrystal(int count);
    static bool UseSpaceTimeCrystal(int count);
    static void AddSpaceTimeCrystal(int count, bool showExtra = false);

    // Members.
    static int GetMemberActualCapacity();
    static int GetMemberFreeCapacity();
    static bool CheckMemberCapacity();  // "队员已满" when full
    static bool AddCharacter(std::shared_ptr<CharacterData> data, bool triggerNotify = true);
    // In order; only the last one notifies.
    static void AddCharacters(const std::vector<std::shared_ptr<CharacterData>>& datas);
    static bool RemoveCharacter(const std::shared_ptr<CharacterData>& data, bool triggerNotify = true);
    // Dismisses the member and refunds what its levels cost.
    static bool ConsumeCharacter(const std::shared_ptr<CharacterData>& data);
    // Null for a null or empty uuid or when no member has it.
    static std::shared_ptr<CharacterData> FindCharacterByUUID(const std::optional<std::string>& uuid);
    static std::vector<std::shared_ptr<CharacterData>> FindCharactersByRarity(int rarity);

    // Warehouse.
    static ItemType GetItemTypeById(int id);  // id / 100000
    static std::vector<std::shared_ptr<ItemDataBase>>& GetOrCreateWarehouseItems(ItemType type);
    static int GetWarehouseUsedCapacity(ItemType type);  // 0 for a missing list, which stays missing
    static int GetWarehouseItemCountById(int id);
    static std::shared_ptr<ItemDataBase> FindItem(int itemId);
    static std::shared_ptr<EquipmentDataBase> FindEquipment(int itemId, const std::string& uuid);
    // A copy of the item's table row with that count; equipment and counts below 1 are refused.
    static bool AddItem(int id, int count, bool triggerNotify = true);
    // Stacks onto an equal entry, else appends the record itself.
    static bool AddItem(std::shared_ptr<ItemDataBase> itemData, bool triggerNotify = true);
    // Equipment goes whole; a stack never goes below 0 (false, nothing changed).
    static bool RemoveItem(const std::shared_ptr<ItemDataBase>& dataOrClone, int count, bool triggerNotify = true);
    static bool RemoveItem(int itemId, int count, bool triggerNotify = true);
    static bool SellItem(const std::shared_ptr<ItemDataBase>& itemData, int count);
    // Turns the equipment's experience into equipment crystals; a remainder below 40 is lost.
    static void DecomposeEquipments(const std::vector<std::shared_ptr<EquipmentDataBase>>& equipments);
    static std::shared_ptr<EquipmentSuitConfig> FindEquipmentSuitConfig(int equipmentId);

    // Teams, one per battle field.
    static Team& GetBattleTeam(BattleFieldType fieldType);  // created with six empty slots
    static void JoinTeam(const std::shared_ptr<CharacterData>& data, int index, BattleFieldType fieldType);
    static void LeaveTeam(int index, BattleFieldType fieldType);
    static bool LeaveTeam(const std::shared_ptr<CharacterData>& data, BattleFieldType fieldType);
    static int TeamIndexOf(const std::shared_ptr<CharacterData>& data, BattleFieldType fieldType);
    static std::shared_ptr<CharacterData> FindCharacterByTeamIndex(int teamIndex, BattleFieldType fieldType);
    static int GetBattleTeamMemberCount(BattleFieldType fieldType);

    // Progress: `chapter` counts across timelines.
    static bool CheckLevelFinished(int chapter, int level);

    // Profile, through the cloud function "data".
    static engine::Task<SimpleResponse> ChangeAvatar(std::string avatar);
    static engine::Task<SimpleResponse> Rename(std::optional<std::string> newName, bool isFree);

    // Live values: after Init every change goes here; the loaded fields of GameData keep their values.
    static engine::ReactiveProperty<int> commanderLevel;
    static engine::ReactiveProperty<int> commanderExp;
    static engine::ReactiveProperty<int> logisticsExp;
    static engine::ReactiveProperty<int> arenaExp;
    static engine::ReactiveProperty<BigInteger> gold;
    static engine::ReactiveProperty<int> snowFoxBadge;
    static engine::ReactiveProperty<int> spaceTimeEnergy;
    static engine::ReactiveProperty<int> spaceTimeCrystal;
    static engine::ReactiveProperty<int> addTickets;  // the warehouse count of item 409002

    static ObjectNotifier<MemberList> characterDataNotifier;
    static ObjectNotifier<Warehouse> itemDataNotifier;
    static ObjectNotifier<TeamDict> battleTeamNotifier;
    static ObjectNotifier<Proto::UserInfo> userInfoNotifier;

    // Forgets the state and the suit map; the live objects stay, so subscriptions stay valid.
    static void Reset();

private:
    static GameData& State();

    static std::shared_ptr<GameData> s_GameData;
    static std::optional<std::map<int, std::shared_ptr<EquipmentSuitConfig>>> s_EquipmentSuitConfigDict;
};

}  // namespace game

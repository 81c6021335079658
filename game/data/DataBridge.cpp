/*
 * Holds the loaded GameData in one static pointer and works on it through static methods, so Init
 * must run before those that go through State(), which throws otherwise. Currencies are copied out
 * of the state into live values, while members, items, teams and user info are edited in place and
 * then announced by a notifier. Item changes converge on the record-based AddItem and RemoveItem,
 * which also keep the ad ticket count in step. Teams store uuids and resolve them against the
 * roster on each lookup. The two profile coroutines hold their own pointer to the state, because
 * Reset or Init may run while they wait.
 */
#include "game/data/DataBridge.hpp"

#include <algorithm>
#include <stdexcept>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Utf.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/soa/SOAHireProjectPage.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// Null until Init and again after Reset; State() turns that null into an exception.
std::shared_ptr<GameData> DataBridge::s_GameData;
// No value means the map was not built yet, while an empty map means it was built and no suit
// listed a usable id.
std::optional<std::map<int, std::shared_ptr<EquipmentSuitConfig>>> DataBridge::s_EquipmentSuitConfigDict;
engine::ReactiveProperty<int> DataBridge::commanderLevel{1};
engine::ReactiveProperty<int> DataBridge::commanderExp;
engine::ReactiveProperty<int> DataBridge::logisticsExp;
engine::ReactiveProperty<int> DataBridge::arenaExp;
engine::ReactiveProperty<BigInteger> DataBridge::gold;
engine::ReactiveProperty<int> DataBridge::snowFoxBadge;
engine::ReactiveProperty<int> DataBridge::spaceTimeEnergy;
engine::ReactiveProperty<int> DataBridge::spaceTimeCrystal;
engine::ReactiveProperty<int> DataBridge::addTickets;
ObjectNotifier<DataBridge::MemberList> DataBridge::characterDataNotifier;
ObjectNotifier<DataBridge::Warehouse> DataBridge::itemDataNotifier;
ObjectNotifier<DataBridge::TeamDict> DataBridge::battleTeamNotifier;
ObjectNotifier<Proto::UserInfo> DataBridge::userInfoNotifier;

namespace {
// Defined after the static members above, so they are already initialized when this hook is
// constructed.
const engine::ResetHook s_DataBridgeReset{"DataBridge", &DataBridge::Reset};

constexpr const char* DATA_FUNCTION = "data";
// Integer division drops the last five digits of an id: 409002 / 100000 gives type 4.
constexpr int ITEM_TYPE_DIVISOR = 100000;
constexpr int LOGISTICS_COORDINATION_CAPACITY = 20;
constexpr int HINT_START_DIGITS = 6;

// The defaults of command and operation select the server action; a caller fills in only the
// avatar.
struct ChangeAvatarRequest {
    std::string command = "userInfo";
    std::string operation = "changeAvatar";
    std::string avatar;
};
// Boost.Describe exposes only the members listed here, so a new field must be added to this list
// to be seen by code that walks the description.
BOOST_DESCRIBE_STRUCT(ChangeAvatarRequest, (), (command, operation, avatar))

struct RenameRequest {
    std::string command = "userInfo";
    std::string operation = "rename";
    std::string newName;
    bool isFree = false;
};
// As above, a field of the rename request that is not listed stays invisible to reflection.
BOOST_DESCRIBE_STRUCT(RenameRequest, (), (command, operation, newName, isFree))

// The currency's name and "余额不足" when the live value is short.
template <class V, class C>
bool Check(const engine::ReactiveProperty<V>& live, const C& count, const char* nameKey) {
    // An exact match is enough: 30 in hand covers a cost of 30 and shows no hint.
    if (live.Value() >= count) return true;
    HintMessagePanel::Show(StringExtensions::TranslateAppend(nameKey, {"余额不足"}), HintLevel::Info);
    return false;
}

// Spends all of the amount or none of it. With 50 in hand a cost of 30 leaves 20; with 20 in hand
// it returns false and the live value stays at 20.
template <class V, class C>
bool Use(engine::ReactiveProperty<V>& live, const C& count, const char* nameKey) {
    // A negative amount would be a gain that no check stands against.
    if (count < 0) {
        engine::Log::Error(std::string("DataBridge: a negative amount of ") + nameKey + " cannot be used");
        return false;
    }
    // Check has already shown the shortage hint, so callers need not show another.
    if (!Check(live, count, nameKey)) return false;
    live.SetValue(live.Value() - count);
    return true;
}

// Callers that keep a lifetime statistic update it themselves after this; here only the live value
// and the optional hint are handled.
template <class V, class C>
void Add(engine::ReactiveProperty<V>& live, const C& count, const char* nameKey, bool showExtra) {
    live.SetValue(live.Value() + count);
    if (showExtra)
        HintMessagePanel::Show(Tr("获得") + " " + Tr(nameKey) + " ×" +
                                   BigIntegerExtensions::ToUnitString(BigInteger(count), HINT_START_DIGITS),
                               HintLevel::Info);
}


// A shallow copy of a stackable table row; only materials and props stack.
std::shared_ptr<ItemDataBase> CloneStackable(const ItemDataBase& row) {
    // A pointer dynamic_cast yields null on a mismatch, so other kinds of row fall through to the
    // null return, which AddItem reports as not stackable.
    if (const auto* material = dynamic_cast<const MaterialData*>(&row)) return material->Clone();
    if (const auto* prop = dynamic_cast<const PropData*>(&row)) return prop->Clone();
    return nullptr;
}

// Expects the new total of the stack, not the change. Ids other than the ad ticket's are ignored,
// so callers can pass each item they touch.
void UpdateAddTickets(int id, int count) {
    if (id == MaterialData::AD_TICKET_ID) DataBridge::addTickets.SetValue(count);
}
}  // namespace

// ---- Set-up

void DataBridge::Init(std::shared_ptr<GameData> gameData) {
    // A null argument leaves the previous state, live values and notifiers as they were.
    if (!gameData) {
        engine::Log::Error("DataBridge: no game data to work on");
        return;
    }
    // Must come first: the ticket count at the end of this method is read through State(), which
    // needs this pointer.
    s_GameData = std::move(gameData);
    GameData& data = *s_GameData;
    commanderLevel.SetValue(data.commanderLevel);
    commanderExp.SetValue(data.commanderExp);
    logisticsExp.SetValue(data.logisticsExp);
    arenaExp.SetValue(data.arenaExp);
    gold.SetValue(data.gold);
    snowFoxBadge.SetValue(data.snowFoxBadge);
    spaceTimeEnergy.SetValue(data.spaceTimeEnergy);
    spaceTimeCrystal.SetValue(data.spaceTimeCrystal);
    // The notifiers watch fields of the game data and keep it alive while they do.
    characterDataNotifier.SetReferenceObject(std::shared_ptr<MemberList>(s_GameData, &data.characterDatas));
    // The aliasing constructor points at one field but shares ownership of the whole GameData, so
    // the field is never deleted on its own.
    itemDataNotifier.SetReferenceObject(std::shared_ptr<Warehouse>(s_GameData, &data.itemDataDict));
    battleTeamNotifier.SetReferenceObject(std::shared_ptr<TeamDict>(s_GameData, &data.battleTeamDict));
    userInfoNotifier.SetReferenceObject(std::shared_ptr<Proto::UserInfo>(s_GameData, &data.userInfo));
    // The ticket count has no field of its own in the state; it is derived from the warehouse, and
    // 0 stands for no such item.
    addTickets.SetValue(GetWarehouseItemCountById(MaterialData::AD_TICKET_ID));
}

// After this, methods that use State() throw until the next Init. A profile call still waiting for
// its reply keeps the old GameData alive until it ends.
void DataBridge::Reset() {
    s_GameData.reset();
    s_EquipmentSuitConfigDict.reset();
    characterDataNotifier.Clear();
    itemDataNotifier.Clear();
    battleTeamNotifier.Clear();
    userInfoNotifier.Clear();
    // The level starts at 1, as in its definition, while the other values start at 0.
    commanderLevel.SetValue(1);
    commanderExp.SetValue(0);
    logisticsExp.SetValue(0);
    arenaExp.SetValue(0);
    gold.SetValue(0);
    snowFoxBadge.SetValue(0);
    spaceTimeEnergy.SetValue(0);
    spaceTimeCrystal.SetValue(0);
    addTickets.SetValue(0);
}

// The common gate to the state. Code that must cope with a missing state tests the pointer itself
// instead, as the profile coroutines do.
GameData& DataBridge::State() {
    if (!s_GameData) throw std::logic_error("DataBridge: used before the game data was loaded");
    return *s_GameData;
}

// ---- Currencies

bool DataBridge::CheckGold(const BigInteger& count) { return Check(gold, count, "金币"); }
bool DataBridge::UseGold(const BigInteger& count) { return Use(gold, count, "金币"); }

void DataBridge::AddGold(const BigInteger& count, bool showExtra) {
    // Adding zero returns before a hint could show or the statistic be touched.
    if (count == 0) return;
    Add(gold, count, "金币", showExtra);
    // Counts only gold that comes through AddGold; the refund in ConsumeCharacter sets the live
    // value directly and is left out of this total.
    AchievementManager::ModifyStat(StatType::累计获得金币, count);
}

bool DataBridge::CheckSnowFoxBadge(int count) { return Check(snowFoxBadge, count, "雪狐徽章"); }
bool DataBridge::UseSnowFoxBadge(int count) { return Use(snowFoxBadge, count, "雪狐徽章"); }

void DataBridge::AddSnowFoxBadge(int count, bool showExtra) {
    // Zero and negative counts are dropped without a hint, so the statistic below only grows.
    if (count < 1) return;
    Add(snowFoxBadge, count, "雪狐徽章", showExtra);
    AchievementManager::ModifyStat(StatType::累计获得雪狐徽章, count);
}

bool DataBridge::CheckSpaceTimeEnergy(int count) { return Check(spaceTimeEnergy, count, "时空能量"); }
bool DataBridge::UseSpaceTimeEnergy(int count) { return Use(spaceTimeEnergy, count, "时空能量"); }
void DataBridge::AddSpaceTimeEnergy(int count, bool showExtra) { Add(spaceTimeEnergy, count, "时空能量", showExtra); }

bool DataBridge::CheckSpaceTimeCrystal(int count) { return Check(spaceTimeCrystal, count, "时空结晶"); }
bool DataBridge::UseSpaceTimeCrystal(int count) { return Use(spaceTimeCrystal, count, "时空结晶"); }
void DataBridge::AddSpaceTimeCrystal(int count, bool showExtra) { Add(spaceTimeCrystal, count, "时空结晶", showExtra); }

// ---- Members

int DataBridge::GetMemberActualCapacity() {
    // Worked out on each call, so the bonus ends as soon as the service does: a stored capacity of
    // 100 reads as 120 with it and 100 without.
    return State().memberCapacity +
           (LogisticsServicePage::HasLogisticsCoordination() ? LOGISTICS_COORDINATION_CAPACITY : 0);
}

// Can be negative when the roster is larger than the capacity, for example 110 members after the
// bonus of 20 on top of 100 has ended gives -10.
int DataBridge::GetMemberFreeCapacity() {
    return GetMemberActualCapacity() - static_cast<int>(State().characterDatas.size());
}

bool DataBridge::CheckMemberCapacity() {
    // Testing for more than 0, not for unequal to 0, also refuses an overfull roster.
    if (GetMemberFreeCapacity() > 0) return true;
    HintMessagePanel::Show(Tr("队员已满"), HintLevel::Error);
    return false;
}

// Does not test the capacity; CheckMemberCapacity is the separate test for that. With
// triggerNotify false the report, the roster size statistic and the red dot are left to a later
// call.
bool DataBridge::AddCharacter(std::shared_ptr<CharacterData> data, bool triggerNotify) {
    if (!data) {
        engine::Log::Error("角色数据为空，无法添加");
        return false;
    }
    GameData& state = State();
    state.characterDatas.push_back(data);
    data->RefreshEquipmentOwners();
    if (triggerNotify) {
        characterDataNotifier.Report();
        // Sent only with the notification, so a batch records its final size once instead of each
        // size on the way.
        AchievementManager::ModifyStat(StatType::最大队员数量, static_cast<int>(state.characterDatas.size()));
        MainViewPanel::RefreshMemberPromotionRedDot();
    }
    // From here on the steps run for each member, even in a silent batch, because they depend on
    // this member and not on the roster as a whole.
    AchievementManager::ModifyStat(StatType::最高队员战斗力, data->CalculateCE());
    // Members that share a config share one record; without a config the member's own id is the
    // key.
    const int configId = data->config() ? data->config()->id : data->id;
    int& record = state.flags.memberRecordDict[configId];
    // A new key starts at 0, and the record never falls: with 3 on record, a member of rarity 2
    // leaves it at 3.
    record = std::max(record, data->rarity);
    if (data->isRare()) SOAHireProjectPage::ModifyMission(SOAHireMissionType::特殊部队, 1);
    return true;
}

void DataBridge::AddCharacters(const std::vector<std::shared_ptr<CharacterData>>& datas) {
    // For three members the flag is false, false, true. An empty list adds nothing and reports
    // nothing.
    for (std::size_t i = 0; i < datas.size(); ++i) AddCharacter(datas[i], i + 1 == datas.size());
}

// Matches by pointer, not by uuid, so a copy of a member is not found. Saved teams are not edited;
// a slot with the removed uuid simply stops resolving to a member.
bool DataBridge::RemoveCharacter(const std::shared_ptr<CharacterData>& data, bool triggerNotify) {
    auto& members = State().characterDatas;
    auto it = std::find(members.begin(), members.end(), data);
    // The null test matters even after the search, since a null argument would match a null entry
    // in the roster.
    if (!data || it == members.end()) return false;
    members.erase(it);
    // Each slot is emptied, so no equipment stays assigned to a member that has left.
    for (int i = 0; i < CharacterData::EQUIPMENT_SLOT_COUNT; ++i) data->Unequip(i);
    if (triggerNotify) characterDataNotifier.Report();
    return true;
}

// Removal comes first and decides whether anything is paid, so a second call with the same member
// refunds nothing.
bool DataBridge::ConsumeCharacter(const std::shared_ptr<CharacterData>& data) {
    // A member that is not on the roster was refunded already, or never belonged to it.
    if (!data || !RemoveCharacter(data, true)) return false;
    const auto [refundGold, refundBooks] = data->GetLevelUpConsumed();
    gold.SetValue(gold.Value() + refundGold);
    // Books are a plain field of the state with no live value here, unlike the gold above.
    State().expBook += refundBooks;
    // Both hints appear as soon as either refund is positive, so one of them may show a zero
    // amount.
    if (refundGold > 0 || refundBooks > 0) {
        HintMessagePanel::Show(
            Tr("返还") + Tr("金币") + "×" + BigIntegerExtensions::ToUnitString(refundGold, HINT_START_DIGITS),
            HintLevel::Info);
        HintMessagePanel::Show(
            Tr("返还") + Tr("训练书") + "×" + BigIntegerExtensions::ToUnitString(refundBooks, HINT_START_DIGITS),
            HintLevel::Info);
    }
    return true;
}

std::shared_ptr<CharacterData> DataBridge::FindCharacterByUUID(const std::optional<std::string>& uuid) {
    // An empty team slot arrives here as an empty optional, so it can be passed on without a test
    // by the caller.
    if (!uuid || uuid->empty()) return nullptr;
    for (const auto& member : State().characterDatas)
        if (member && member->uuid == *uuid) return member;
    return nullptr;
}

// The result is a new list in roster order, but its pointers share the members with the roster, so
// edits through them reach the saved state.
std::vector<std::shared_ptr<CharacterData>> DataBridge::FindCharactersByRarity(int rarity) {
    std::vector<std::shared_ptr<CharacterData>> found;
    for (const auto& member : State().characterDatas)
        if (member && member->rarity == rarity) found.push_back(member);
    return found;
}

// ---- Warehouse

ItemType DataBridge::GetItemTypeById(int id) { return static_cast<ItemType>(id / ITEM_TYPE_DIVISOR); }

// Inserts an empty list when the type has none. The reference stays valid while other types are
// added, because std::map does not move its elements, but not once the state is gone.
std::vector<std::shared_ptr<ItemDataBase>>& DataBridge::GetOrCreateWarehouseItems(ItemType type) {
    return State().itemDataDict[type];
}

// Counts entries, not units: a stack of 50 takes one place.
int DataBridge::GetWarehouseUsedCapacity(ItemType type) {
    const auto& warehouse = State().itemDataDict;
    auto it = warehouse.find(type);
    return it == warehouse.end() ? 0 : static_cast<int>(it->second.size());
}

// Searches the list chosen by the id, whereas AddItem files a record under its type(). The two
// must agree for an item to be found again.
std::shared_ptr<ItemDataBase> DataBridge::FindItem(int itemId) {
    const auto& warehouse = State().itemDataDict;
    auto list = warehouse.find(GetItemTypeById(itemId));
    if (list == warehouse.end()) return nullptr;
    for (const auto& item : list->second)
        if (item && item->id == itemId) return item;
    return nullptr;
}

int DataBridge::GetWarehouseItemCountById(int id) {
    auto item = FindItem(id);
    return item ? item->count : 0;
}

// The id alone is not enough, because several pieces can share it; the uuid tells them apart.
std::shared_ptr<EquipmentDataBase> DataBridge::FindEquipment(int itemId, const std::string& uuid) {
    const auto& warehouse = State().itemDataDict;
    auto list = warehouse.find(GetItemTypeById(itemId));
    if (list == warehouse.end()) return nullptr;
    for (const auto& item : list->second) {
        if (!item || item->id != itemId) continue;
        auto equipment = std::dynamic_pointer_cast<EquipmentDataBase>(item);
        if (equipment && equipment->uuid == uuid) return equipment;
    }
    return nullptr;
}

bool DataBridge::AddItem(int id, int count, bool triggerNotify) {
    auto row = ConfigLoader::FindItemConfig(id);
    if (!row) {
        engine::Log::Error("物品[" + std::to_string(id) + "]配置表不存在，添加失败");
        return false;
    }
    if (dynamic_cast<const EquipmentDataBase*>(row.get())) {
        engine::Log::Error("所有装备均在服务端生成，无法通过ID进行添加");
        return false;
    }
    if (count <= 0) {
        engine::Log::Error("添加物品数目有误：" + std::to_string(count));
        return false;
    }
    // The count is set on a copy, since writing it to the row would change the shared table entry
    // for later callers.
    auto copy = CloneStackable(*row);
    if (!copy) {
        engine::Log::Error("物品[" + std::to_string(id) + "]不能堆叠，添加失败");
        return false;
    }
    copy->count = count;
    return AddItem(std::move(copy), triggerNotify);
}

bool DataBridge::AddItem(std::shared_ptr<ItemDataBase> itemData, bool triggerNotify) {
    if (!itemData) {
        engine::Log::Error("道具数据为空，无法添加");
        return false;
    }
    // Also creates the list when this is the first item of its type.
    auto& list = GetOrCreateWarehouseItems(itemData->type());
    auto entry =
        std::find_if(list.begin(), list.end(), [&itemData](const auto& item) { return itemData->Equals(item.get()); });
    int newCount = itemData->count;
    // Adding 3 to a stack of 5 makes 8, and that total is what the ticket mirror gets. Without an
    // equal entry the caller's own record is stored, so later stack changes are written into that
    // object.
    if (entry != list.end()) newCount = ((*entry)->count += itemData->count);
    else list.push_back(itemData);
    // Runs even when triggerNotify is false, so the live ticket count does not wait for the
    // report.
    UpdateAddTickets(itemData->id, newCount);
    if (triggerNotify) itemDataNotifier.Report();
    return true;
}

// The argument serves only to name the type and to find an equal entry, so a clone or a config row
// works as well as the stored record.
bool DataBridge::RemoveItem(const std::shared_ptr<ItemDataBase>& dataOrClone, int count, bool triggerNotify) {
    if (!dataOrClone) return false;
    if (count < 0) {
        engine::Log::Error("移除物品数目有误：" + std::to_string(count));
        return false;
    }
    auto& warehouse = State().itemDataDict;
    // Uses find, not the index operator, so a failed removal does not leave an empty list behind.
    auto list = warehouse.find(dataOrClone->type());
    if (list == warehouse.end()) return false;
    auto& items = list->second;
    auto entry = std::find_if(items.begin(), items.end(),
                              [&dataOrClone](const auto& item) { return dataOrClone->Equals(item.get()); });
    if (entry == items.end()) return false;
    // Tests the stored entry. Equipment has no stack to reduce, so the count plays no part in this
    // branch.
    if (dynamic_cast<const EquipmentDataBase*>(entry->get())) {
        items.erase(entry);
    } else {
        // The result is computed before anything is written: taking 5 from a stack of 3 gives -2
        // and returns false with the stack still at 3.
        const int newCount = (*entry)->count - count;
        if (newCount < 0) return false;
        (*entry)->count = newCount;
        // Must precede the erase, which invalidates the iterator that the id is read through.
        UpdateAddTickets((*entry)->id, newCount);
        if (newCount == 0) items.erase(entry);
    }
    if (triggerNotify) itemDataNotifier.Report();
    return true;
}

bool DataBridge::RemoveItem(int itemId, int count, bool triggerNotify) {
    // The table row stands in for the stored record; its own count is not read. An id without a
    // row returns false.
    auto row = ConfigLoader::FindItemConfig(itemId);
    return row && RemoveItem(row, count, triggerNotify);
}

bool DataBridge::SellItem(const std::shared_ptr<ItemDataBase>& itemData, int count) {
    // Selling nothing or a negative count would pay for nothing or take gold.
    if (!itemData || count <= 0) return false;
    const BigInteger proceeds = itemData->sellPriceGold() * count;
    // Payment follows only a successful removal, so an item that is absent or a stack that is too
    // small brings in no gold.
    if (!RemoveItem(itemData, count, true)) return false;
    HintMessagePanel::Show("出售成功", HintLevel::Info);
    // Goes through AddGold, so sales count towards the gold statistic and show the gain.
    AddGold(proceeds, true);
    return true;
}

// Removals and additions are silent, and one report at the end covers them all. A piece that
// cannot be removed is logged and skipped while the rest go on.
void DataBridge::DecomposeEquipments(const std::vector<std::shared_ptr<EquipmentDataBase>>& equipments) {
    // Summed in 64 bits so that many pieces cannot overflow an int before the clamp below.
    long long totalExp = 0;
    for (const auto& equipment : equipments) {
        // Only pieces that leave the warehouse are paid for; a worn or unknown piece would be paid twice.
        if (!equipment || !RemoveItem(equipment, 1, false)) {
            engine::Log::Error("DataBridge: equipment to decompose is not in the warehouse");
            continue;
        }
        totalExp += equipment->exp + ConfigLoader::GetEquipmentBaseExpByRank(equipment->rank);
    }
    // The conversion takes an int, so a total of 3000000000 is cut to 2147483647 before the cast.
    const int clamped = static_cast<int>(std::min<long long>(totalExp, INT32_MAX));
    const auto [primary, advanced] = ConfigLoader::GetDebrisCrystalCountByExp(clamped);
    // AddItem logs an error for a count of 0, so each kind is added only when there is some of it.
    if (primary > 0) {
        AddItem(MaterialData::EQUIPMENT_DEBRIS_ID, primary, false);
        HintMessagePanel::Show(Tr("获得") + " " + Tr("初级装备结晶") + " ×" + std::to_string(primary), HintLevel::Info);
    }
    if (advanced > 0) {
        AddItem(MaterialData::EQUIPMENT_CRYSTAL_ID, advanced, false);
        HintMessagePanel::Show(Tr("获得") + " " + Tr("高级装备结晶") + " ×" + std::to_string(advanced), HintLevel::Info);
    }
    itemDataNotifier.Report();
}

std::shared_ptr<EquipmentSuitConfig> DataBridge::FindEquipmentSuitConfig(int equipmentId) {
    // Built on the first lookup and kept until Reset, so the suit configs must be loaded before
    // that lookup.
    if (!s_EquipmentSuitConfigDict) {
        auto& dict = s_EquipmentSuitConfigDict.emplace();
        // A later suit that lists the same id takes it over.
        for (const auto& suit : ConfigLoader::equipmentSuitConfigs())
            for (int id : suit->equipments)
                if (id > 0) dict[id] = suit;
    }
    // find keeps an unknown id from being inserted; such a piece belongs to no suit and gives
    // null.
    auto it = s_EquipmentSuitConfigDict->find(equipmentId);
    return it == s_EquipmentSuitConfigDict->end() ? nullptr : it->second;
}

// ---- Teams

DataBridge::Team& DataBridge::GetBattleTeam(BattleFieldType fieldType) { return State().battleTeamDict[fieldType]; }

// Replaces whoever held the slot. A rejected call changes nothing and sends no report.
void DataBridge::JoinTeam(const std::shared_ptr<CharacterData>& data, int index, BattleFieldType fieldType) {
    if (!data || index < 0 || index >= GameDefine::MAX_BATTLE_UNIT_COUNT) {
        engine::Log::Error("DataBridge: cannot put member into team slot " + std::to_string(index));
        return;
    }
    // The slot keeps the uuid rather than a pointer, so a team does not keep a removed member
    // alive.
    GetBattleTeam(fieldType)[static_cast<std::size_t>(index)] = data->uuid;
    battleTeamNotifier.Report();
}

// Clearing a slot that is already empty is allowed and still reports.
void DataBridge::LeaveTeam(int index, BattleFieldType fieldType) {
    if (index < 0 || index >= GameDefine::MAX_BATTLE_UNIT_COUNT) {
        engine::Log::Error("DataBridge: no team slot " + std::to_string(index));
        return;
    }
    GetBattleTeam(fieldType)[static_cast<std::size_t>(index)].reset();
    battleTeamNotifier.Report();
}

bool DataBridge::LeaveTeam(const std::shared_ptr<CharacterData>& data, BattleFieldType fieldType) {
    const int index = TeamIndexOf(data, fieldType);
    // A member outside the team returns false with no report.
    if (index < 0) return false;
    LeaveTeam(index, fieldType);
    return true;
}

// Gives the first slot that holds the member's uuid, or -1. Looking up a team that was never saved
// creates it empty.
int DataBridge::TeamIndexOf(const std::shared_ptr<CharacterData>& data, BattleFieldType fieldType) {
    if (!data) return -1;
    const Team& team = GetBattleTeam(fieldType);
    for (std::size_t i = 0; i < team.size(); ++i)
        if (team[i] && *team[i] == data->uuid) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<CharacterData> DataBridge::FindCharacterByTeamIndex(int teamIndex, BattleFieldType fieldType) {
    // The bounds test must come before the array access; a bad index then gives null, as an empty
    // slot does.
    if (teamIndex < 0 || teamIndex >= GameDefine::MAX_BATTLE_UNIT_COUNT) return nullptr;
    return FindCharacterByUUID(GetBattleTeam(fieldType)[static_cast<std::size_t>(teamIndex)]);
}

// Counts slots whose uuid still resolves to a roster member, so a slot left behind by a removed
// member is not counted.
int DataBridge::GetBattleTeamMemberCount(BattleFieldType fieldType) {
    const Team& team = GetBattleTeam(fieldType);
    return static_cast<int>(
        std::count_if(team.begin(), team.end(), [](const auto& uuid) { return FindCharacterByUUID(uuid) != nullptr; }));
}

// ---- Progress

bool DataBridge::CheckLevelFinished(int chapter, int level) {
    const GameData& state = State();
    // With top chapter 3 and top level 5, each level of chapter 2 counts as finished, 3-5 does
    // too, and 3-6 and 4-1 do not.
    const int top = state.topChapterWithTimeline();
    return chapter < top || (chapter == top && state.topLevel >= level);
}

// ---- Profile

engine::Task<SimpleResponse> DataBridge::ChangeAvatar(std::string avatar) {
    // The state this call started on; a reload in between does not receive the answer.
    const std::shared_ptr<GameData> state = s_GameData;
    // Answers with an error response where State() would throw, so the caller handles it like any
    // other failed call.
    if (!state) co_return SimpleResponse::FromError("DataBridge: used before the game data was loaded");
    // An unchanged avatar succeeds without a server call.
    if (avatar == state->userInfo.avatar) co_return SimpleResponse::FromSuccess("");
    auto call =
        TcbUtil::CallFunctionAsync<std::string>(DATA_FUNCTION, ChangeAvatarRequest{.avatar = avatar}, true, true);
    auto reply = co_await call;
    if (reply.succeed()) {
        // Takes the value the server returned, not the one requested. A failed reply leaves the
        // avatar as it was.
        state->userInfo.avatar = reply.data;
        // After a reload the notifier watches another object, so a report for the old state would
        // announce a change that did not happen there.
        if (state == s_GameData) userInfoNotifier.Report();
    }
    co_return static_cast<SimpleResponse>(reply);
}

// The name is taken by value because it is read again after the first wait, when a caller's string
// might be gone.
engine::Task<SimpleResponse> DataBridge::Rename(std::optional<std::string> newName, bool isFree) {
    if (!newName || engine::text::IsBlank(*newName)) co_return SimpleResponse::FromError(Tr("昵称不能为空"));
    const std::shared_ptr<GameData> state = s_GameData;
    if (!state) co_return SimpleResponse::FromError("DataBridge: used before the game data was loaded");
    // Tested before the word check, so an unchanged name costs neither that check nor a server
    // call.
    if (*newName == state->userInfo.username) co_return SimpleResponse::FromSuccess("");
    auto check = CommonUtils::MatchSensitiveWordsAsync(*newName, CommonUtils::SENSITIVE_REPLACE_CHAR, true);
    auto words = co_await check;
    // Success here means that sensitive words were found, so it is the case that refuses the name.
    if (words.succeed()) co_return SimpleResponse::FromError(Tr("昵称中包含敏感词汇"));
    auto call = TcbUtil::CallFunctionAsync<std::string>(
        DATA_FUNCTION, RenameRequest{.newName = *newName, .isFree = isFree}, true, true);
    auto reply = co_await call;
    if (reply.succeed()) {
        // The state was captured before both waits, so the name goes to the profile the rename was
        // started for.
        state->userInfo.username = reply.data;
        if (state == s_GameData) userInfoNotifier.Report();
    }
    co_return static_cast<SimpleResponse>(reply);
}

}  // namespace game

/*
 * Checks what DataBridge does to the player's state in memory: spending and gaining currencies,
 * stacking, selling and decomposing items, adding and dismissing members, filling teams. The
 * fixture writes small config tables, brings up the UI root and loads own as the current game
 * data; a test then calls DataBridge and reads the result from its live values, from own, from the
 * log or from the toasts on screen. Subscribing can itself trigger a call, so tests that count
 * reports set their counter to zero right afterwards.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/core/GameObject.hpp"
#include "game/app/StartupContent.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/shop/LogisticsServiceType.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {
using game::BattleFieldType;
using game::BigInteger;
using game::CharacterData;
using game::DataBridge;
using game::HintLevel;
using game::ItemType;
using game::MaterialData;

// A toast as the player sees it; equality lets tests compare whole lists, and the stream operator
// makes a mismatch readable.
struct Hint {
    std::string text;
    HintLevel level;
    friend bool operator==(const Hint&, const Hint&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Hint& h) {
        return os << h.text << " @" << static_cast<int>(h.level);
    }
};

class DataBridgeTest : public testsupport::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        game::RegisterStartupContent();
        // Toasts are read from a panel of the UI, and instantiation is asynchronous, so the root
        // is waited for before any test runs.
        auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
        ASSERT_TRUE(RunUntil([&] { return root->IsDone(); }, 1));
        // The names reach the toast texts, and the 15 gold of 400003 is the price that the selling
        // test halves.
        WriteTable("MaterialData.json", R"([
            {"id": 400003, "name": "晶石", "rarity": 3, "buyPriceGold": "15", "materialType": 4},
            {"id": 408001, "name": "初级装备结晶", "rarity": 2, "materialType": 8},
            {"id": 408002, "name": "高级装备结晶", "rarity": 4, "materialType": 8},
            {"id": 409002, "name": "广告券", "rarity": 3, "materialType": 9}])");
        WriteTable("WeaponData.json", R"([{"id": 100201, "name": "步枪2", "rarity": 2, "rank": 2, "weaponType": 2}])");
        WriteTable("CareerConfig.json", R"([{"career": 101, "baseCareer": 101, "baseAttribute": {"hp": 600}}])");
        WriteTable("CharacterConfig.json", R"([{"id": 2001, "rarity": 1, "career": 101, "images": [1]},
            {"id": 1002, "rarity": 4, "career": 101, "images": [1]}])");
        own->gold = 100;
        own->snowFoxBadge = 100;
        own->spaceTimeEnergy = 100;
        own->spaceTimeCrystal = 100;
        // Put straight into own before loading, so the load has to derive the live ticket count of
        // 4 from the warehouse.
        own->itemDataDict[ItemType::材料].push_back(Material(MaterialData::AD_TICKET_ID, 4));
        // Loading sets the live values from own, so the amounts above must be in place first.
        game::GameData::LoadCurrent(own);
    }
    static std::shared_ptr<MaterialData> Material(int id, int count) {
        auto material = std::make_shared<MaterialData>();
        material->id = id;
        material->count = count;
        return material;
    }
    // The rarity argument replaces whatever the config row says: Member(1002, "c") would have
    // rarity 1, though its row holds 4.
    static std::shared_ptr<CharacterData> Member(int id, const std::string& uuid, int rarity = 1) {
        auto member = std::make_shared<CharacterData>(game::CharacterFactory::FindCharacterConfig(id));
        member->uuid = uuid;
        member->rarity = rarity;
        return member;
    }
    // The toasts on screen, oldest first, once they had a few frames to show.
    std::vector<Hint> Hints() {
        Step(3);
        std::vector<Hint> hints;
        auto* panel = game::UIManager::FindPanel<game::HintMessagePanel>();
        if (!panel) return hints;
        std::vector<game::HintMessageItem*> items;
        for (auto& item : panel->MsgItems())
            if (item && item->GetGameObject()->ActiveSelf()) items.push_back(item.Get());
        // Sibling order stands for age: the lowest index is the oldest toast.
        std::sort(items.begin(), items.end(), [](auto* a, auto* b) {
            return a->GetGameObject()->SiblingIndex() < b->GetGameObject()->SiblingIndex();
        });
        for (auto* item : items) {
            const engine::Color color = item->contentLabel->GetColor();
            // The level is read back from the text colour. Only Info and Error are compared, so
            // any other colour counts as Warning.
            HintLevel level = HintLevel::Warning;
            for (HintLevel l : {HintLevel::Info, HintLevel::Error})
                if (color == panel->GetTextColorByHintLevel(l)) level = l;
            hints.push_back({item->contentLabel->GetText(), level});
        }
        return hints;
    }
    // Lets the shown toasts fade, so the next Hints() sees only new ones.
    void ClearHints() { RunFor(3); }

    std::shared_ptr<game::GameData> own = std::make_shared<game::GameData>();
};

TEST_F(DataBridgeTest, InitSetsTheLiveValuesAndKeepsEarlierSubscriptions) {
    EXPECT_EQ(DataBridge::gold.Value(), 100);
    EXPECT_EQ(DataBridge::addTickets.Value(), 4);
    std::vector<BigInteger> seenGold;
    // Subscribing delivers the present value at once, which is the 100 at the head of seenGold and
    // the 0 at the head of seenMembers.
    auto goldSub = DataBridge::gold.Subscribe([&](const BigInteger& g) { seenGold.push_back(g); });
    std::vector<std::size_t> seenMembers;
    auto memberSub = DataBridge::characterDataNotifier.Subscribe(
        [&](const auto& list) { seenMembers.push_back(list ? list->size() : 99); });

    auto reloaded = std::make_shared<game::GameData>();
    reloaded->gold = 7;
    reloaded->commanderLevel = 12;
    reloaded->characterDatas.push_back(Member(2001, "a"));
    // The reload writes into the same live values and notifiers, so the two subscriptions made
    // before it receive 7 and the list of one member.
    game::GameData::LoadCurrent(reloaded);
    EXPECT_EQ(seenGold, (std::vector<BigInteger>{100, 7}));
    EXPECT_EQ(seenMembers, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(DataBridge::commanderLevel.Value(), 12);
    // The new state holds no tickets, so the count falls from 4 to 0 instead of keeping the old
    // one.
    EXPECT_EQ(DataBridge::addTickets.Value(), 0);
    EXPECT_EQ(DataBridge::FindCharacterByUUID(std::string("a")), reloaded->characterDatas[0]);
}

TEST_F(DataBridgeTest, EachCurrencyChecksUsesAndAdds) {
    // One row per currency, so the same steps run on all four. For gold, live narrows a BigInteger
    // to int, which the small amounts here allow.
    struct Currency {
        const char* name;
        std::function<bool(int)> use;
        std::function<void(int, bool)> add;
        std::function<int()> live;
    };
    const std::vector<Currency> currencies = {
        {"金币", [](int n) { return DataBridge::UseGold(n); }, [](int n, bool s) { DataBridge::AddGold(n, s); },
         [] { return static_cast<int>(DataBridge::gold.Value()); }},
        {"雪狐徽章", DataBridge::UseSnowFoxBadge, DataBridge::AddSnowFoxBadge,
         [] { return DataBridge::snowFoxBadge.Value(); }},
        {"时空能量", DataBridge::UseSpaceTimeEnergy, DataBridge::AddSpaceTimeEnergy,
         [] { return DataBridge::spaceTimeEnergy.Value(); }},
        {"时空结晶", DataBridge::UseSpaceTimeCrystal, DataBridge::AddSpaceTimeCrystal,
         [] { return DataBridge::spaceTimeCrystal.Value(); }},
    };
    for (const Currency& c : currencies) {
        ClearHints();
        EXPECT_TRUE(c.use(100)) << c.name;  // exactly the balance
        EXPECT_EQ(c.live(), 0) << c.name;
        // Using 1 from an empty balance is refused and takes nothing. The single toast below
        // belongs to this call, since the use that succeeded shows none.
        EXPECT_FALSE(c.use(1)) << c.name;
        EXPECT_EQ(c.live(), 0) << c.name;
        EXPECT_EQ(Hints(), (std::vector<Hint>{{std::string(c.name) + "余额不足", HintLevel::Info}})) << c.name;

        ClearHints();
        // The flag decides only about the toast: the silent 5 still counts, and 5 + 1234567 =
        // 1234572.
        c.add(5, false);
        EXPECT_TRUE(Hints().empty()) << c.name;
        c.add(1234567, true);
        EXPECT_EQ(c.live(), 1234572) << c.name;
        // The expected amount goes through the same formatter, so this test fixes the wording of
        // the toast but not the unit format.
        const std::string amount = game::BigIntegerExtensions::ToUnitString(BigInteger(1234567), 6);
        EXPECT_EQ(Hints(), (std::vector<Hint>{{std::string("获得 ") + c.name + " ×" + amount, HintLevel::Info}}))
            << c.name;
        EXPECT_FALSE(c.use(-10)) << c.name;  // a negative use would be a gain
        EXPECT_EQ(c.live(), 1234572) << c.name;
    }
    // The loaded fields keep their values; the statistics count gold and badges.
    EXPECT_EQ(own->gold, 100);
    // Only gains are counted: the 100 loaded at the start and the 100 spent leave no trace in the
    // totals.
    EXPECT_EQ(own->statData.totalGold, 1234572);
    EXPECT_EQ(own->statData.totalSnowFoxBadge, 1234572);
    DataBridge::AddGold(0, true);
    DataBridge::AddSnowFoxBadge(0, true);
    EXPECT_EQ(own->statData.totalGold, 1234572);
    EXPECT_EQ(own->statData.totalSnowFoxBadge, 1234572);
}

TEST_F(DataBridgeTest, StackableItemsShareOneEntryAndTheAdTicketsFollowIt) {
    // Takes away the fixture's 4 tickets, so that the count starts at zero and the first add has
    // to create the entry.
    own->itemDataDict.clear();
    game::GameData::LoadCurrent(own);
    int reports = 0;
    auto sub = DataBridge::itemDataNotifier.Subscribe([&](const auto&) { ++reports; });
    reports = 0;
    EXPECT_TRUE(DataBridge::AddItem(MaterialData::AD_TICKET_ID, 5, true));
    // With false no report goes out, yet the entry and the ticket count still change: 5 + 3 = 8
    // with one report.
    EXPECT_TRUE(DataBridge::AddItem(MaterialData::AD_TICKET_ID, 3, false));
    ASSERT_EQ(DataBridge::GetWarehouseUsedCapacity(ItemType::材料), 1);
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(MaterialData::AD_TICKET_ID), 8);
    EXPECT_EQ(DataBridge::addTickets.Value(), 8);
    EXPECT_EQ(reports, 1);
    // The throwaway object has a count of 1; the 8 comes from the warehouse entry with its id.
    EXPECT_EQ(Material(MaterialData::AD_TICKET_ID, 1)->GetOwnedCount(), 8);

    // Asking for 9 of 8 removes nothing, rather than what is there. Taking exactly 8 drops the
    // entry itself, so no stack of zero stays behind.
    EXPECT_FALSE(DataBridge::RemoveItem(MaterialData::AD_TICKET_ID, 9, true));
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(MaterialData::AD_TICKET_ID), 8);
    EXPECT_TRUE(DataBridge::RemoveItem(MaterialData::AD_TICKET_ID, 8, true));
    EXPECT_EQ(DataBridge::FindItem(MaterialData::AD_TICKET_ID), nullptr);
    EXPECT_EQ(DataBridge::addTickets.Value(), 0);
    EXPECT_EQ(reports, 2);
}

TEST_F(DataBridgeTest, AddingByIdRefusesWhatOnlyAFaultyCallerAsksFor) {
    struct Case {
        int id;
        int count;
        const char* logged;
    };
    // The cases cover a weapon id, a count of zero, a negative count, and a material id without a
    // row.
    for (const Case& c :
         {Case{100201, 1, "所有装备均在服务端生成，无法通过ID进行添加"}, Case{400003, 0, "添加物品数目有误：0"},
          Case{400003, -2, "添加物品数目有误：-2"}, Case{499999, 1, "物品[499999]配置表不存在，添加失败"}}) {
        log.Clear();
        EXPECT_FALSE(DataBridge::AddItem(c.id, c.count, true)) << c.id;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    EXPECT_EQ(DataBridge::GetWarehouseUsedCapacity(ItemType::武器), 0);
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(400003), 0);
    log.Clear();
    EXPECT_FALSE(DataBridge::AddItem(std::shared_ptr<game::ItemDataBase>(), true));
    EXPECT_TRUE(log.Contains("道具数据为空，无法添加"));
    // The added entry is a copy of the row, not the row itself.
    ASSERT_TRUE(DataBridge::AddItem(400003, 2, false));
    EXPECT_NE(DataBridge::FindItem(400003), game::ConfigLoader::FindItemConfig(400003));
    // Were the row itself stored, the 2 would land in the shared config, and later lookups of
    // 400003 would start from it.
    EXPECT_EQ(game::ConfigLoader::FindItemConfig(400003)->count, 1);
}

TEST_F(DataBridgeTest, WarehouseListsAreCreatedOnlyWhenAskedFor) {
    // Asking for the capacity of a missing list answers 0 without inserting it;
    // GetOrCreateWarehouseItems inserts an empty one.
    EXPECT_EQ(DataBridge::GetWarehouseUsedCapacity(ItemType::道具), 0);
    EXPECT_FALSE(own->itemDataDict.contains(ItemType::道具));
    EXPECT_TRUE(DataBridge::GetOrCreateWarehouseItems(ItemType::道具).empty());
    EXPECT_TRUE(own->itemDataDict.contains(ItemType::道具));
    // Neither id has a row in the fixture's tables, so the type has to come from the number
    // itself.
    EXPECT_EQ(DataBridge::GetItemTypeById(199999), ItemType::武器);
    EXPECT_EQ(DataBridge::GetItemTypeById(600001), ItemType::专属);
}

TEST_F(DataBridgeTest, EquipmentNeverStacksAndIsFoundByItsUuid) {
    auto first = std::make_shared<game::WeaponData>();
    first->id = 100201;
    first->uuid = "w-1";
    // Same id, other uuid: the two pieces take two places, and only the uuid tells them apart.
    auto second = std::make_shared<game::WeaponData>(*first);
    second->uuid = "w-2";
    DataBridge::AddItem(first, false);
    DataBridge::AddItem(second, false);
    EXPECT_EQ(DataBridge::GetWarehouseUsedCapacity(ItemType::武器), 2);
    EXPECT_EQ(DataBridge::FindEquipment(100201, "w-2"), second);
    EXPECT_EQ(DataBridge::FindEquipment(100201, "w-3"), nullptr);
    EXPECT_FALSE(DataBridge::RemoveItem(100201, 1, false));  // the row is not any of the pieces
    EXPECT_TRUE(DataBridge::RemoveItem(first, 5, false));    // a piece goes whole
    EXPECT_EQ(DataBridge::FindEquipment(100201, "w-1"), nullptr);
    EXPECT_EQ(DataBridge::GetWarehouseUsedCapacity(ItemType::武器), 1);
}

TEST_F(DataBridgeTest, SellingRemovesThePiecesAndPaysHalfThePrice) {
    ASSERT_TRUE(DataBridge::AddItem(400003, 10, false));
    auto crystal = DataBridge::FindItem(400003);
    ClearHints();
    // Half the price is rounded down per piece before multiplying: 15 / 2 = 7, and 4 x 7 = 28.
    // Halving the total of 60 would give 30.
    EXPECT_TRUE(DataBridge::SellItem(crystal, 4));
    // crystal is the warehouse entry and not a copy, so the sale shows in its count: 10 - 4 = 6.
    EXPECT_EQ(crystal->count, 6);
    EXPECT_EQ(DataBridge::gold.Value(), 128);  // 4 x 7
    EXPECT_EQ(Hints(), (std::vector<Hint>{{"出售成功", HintLevel::Info}, {"获得 金币 ×28", HintLevel::Info}}));
    // More than the 6 left, or a negative number, is refused before pieces or gold change.
    EXPECT_FALSE(DataBridge::SellItem(crystal, 7));
    EXPECT_FALSE(DataBridge::SellItem(crystal, -3));
    EXPECT_EQ(crystal->count, 6);
    EXPECT_EQ(DataBridge::gold.Value(), 128);
}

TEST_F(DataBridgeTest, DecomposingTurnsExperienceIntoCrystals) {
    // Rank 1 is worth 10 and rank 2 100 at level 1.
    WriteTable("EquipmentLevelUpConfig.json", R"([{"level": 0, "expNeeded": [10, 100, 1, 1, 1, 1, 1, 1, 1, 7]}])");
    // Each piece enters the warehouse silently, so reports counts only what DecomposeEquipments
    // sends. It has to be stored first, as only stored pieces are worth something.
    auto make = [](int rank, int exp) {
        auto weapon = std::make_shared<game::WeaponData>();
        weapon->id = 100201;
        weapon->rank = rank;
        weapon->exp = exp;
        DataBridge::AddItem(weapon, false);
        return std::shared_ptr<game::EquipmentDataBase>(weapon);
    };
    int reports = 0;
    auto sub = DataBridge::itemDataNotifier.Subscribe([&](const auto&) { ++reports; });
    reports = 0;
    ClearHints();
    DataBridge::DecomposeEquipments({make(1, 2000), make(2, 369)});  // 2010 + 469 = 2479
    // Of the 2479, each full 1000 makes a crystal, which gives 2. The remaining 479 makes 11 of
    // the smaller material at 40 each, and the last 39 are lost.
    EXPECT_EQ(DataBridge::GetWarehouseUsedCapacity(ItemType::武器), 0);
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(MaterialData::EQUIPMENT_CRYSTAL_ID), 2);
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(MaterialData::EQUIPMENT_DEBRIS_ID), 11);  // 479 / 40
    // Two pieces leave and two materials arrive, with one report for the whole batch.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Hints(), (std::vector<Hint>{{"获得 初级装备结晶 ×11", HintLevel::Info},
                                          {"获得 高级装备结晶 ×2", HintLevel::Info}}));

    ClearHints();
    // 10 + 29 = 39 is one short of the 40 that the smaller material costs, so nothing is paid and
    // no toast appears, but the change is still reported.
    DataBridge::DecomposeEquipments({make(1, 29)});  // 39 is lost
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(MaterialData::EQUIPMENT_DEBRIS_ID), 11);
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(MaterialData::EQUIPMENT_CRYSTAL_ID), 2);
    EXPECT_TRUE(Hints().empty());
    EXPECT_EQ(reports, 2);

    // A piece that is not in the warehouse (worn, or decomposed already) is worth nothing.
    auto worn = make(2, 5000);
    // By its numbers the piece would be worth 100 + 5000, enough for five crystals; since it is no
    // longer stored, the count stays at 2.
    ASSERT_TRUE(DataBridge::RemoveItem(worn, 1, false));
    log.Clear();
    DataBridge::DecomposeEquipments({worn});
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(MaterialData::EQUIPMENT_CRYSTAL_ID), 2);
    EXPECT_TRUE(log.Contains("not in the warehouse"));
}

TEST_F(DataBridgeTest, MembersAreAddedWithOneNotificationAndTheirRecords) {
    int reports = 0;
    auto sub = DataBridge::characterDataNotifier.Subscribe([&](const auto&) { ++reports; });
    reports = 0;
    // The record is already above the rarity 4 that member c brings, so it must stay at 6. For
    // 2001, member a brings 3 and the 2 of member b must not undo it.
    own->flags.memberRecordDict[1002] = 6;
    DataBridge::AddCharacters({Member(2001, "a", 3), Member(2001, "b", 2), Member(1002, "c", 4)});
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(own->characterDatas.size(), 3u);
    EXPECT_EQ(own->flags.memberRecordDict.at(2001), 3);  // raised, never lowered
    EXPECT_EQ(own->flags.memberRecordDict.at(1002), 6);
    EXPECT_EQ(own->statData.maxMemberCount, 3);
    EXPECT_GT(own->statData.maxMemberCE, 0);
    // An empty list adds nobody and sends no report.
    DataBridge::AddCharacters({});
    EXPECT_EQ(reports, 1);

    log.Clear();
    EXPECT_FALSE(DataBridge::AddCharacter(nullptr, true));
    EXPECT_TRUE(log.Contains("角色数据为空，无法添加"));
    EXPECT_EQ(DataBridge::FindCharactersByRarity(2).size(), 1u);
    EXPECT_EQ(DataBridge::FindCharacterByUUID(std::string("c"))->id, 1002);
    // An empty uuid, a missing one and an unknown one all answer null, so the caller has to check
    // the result.
    EXPECT_EQ(DataBridge::FindCharacterByUUID(std::string("")), nullptr);
    EXPECT_EQ(DataBridge::FindCharacterByUUID(std::nullopt), nullptr);
    EXPECT_EQ(DataBridge::FindCharacterByUUID(std::string("z")), nullptr);
}

TEST_F(DataBridgeTest, TheRosterIsFullAtItsCapacityPlusTheLogisticsService) {
    own->memberCapacity = 2;
    DataBridge::AddCharacters({Member(2001, "a"), Member(2001, "b")});
    ClearHints();
    EXPECT_EQ(DataBridge::GetMemberFreeCapacity(), 0);
    // The check shows the toast itself, at Error level, whereas a short balance is shown as Info.
    EXPECT_FALSE(DataBridge::CheckMemberCapacity());
    EXPECT_EQ(Hints(), (std::vector<Hint>{{"队员已满", HintLevel::Error}}));
    own->flags.logisticsServiceRemainDaysDict[game::LogisticsServiceType::后勤统筹] = 3;
    // The service adds 20 places: 2 + 20 = 22, so two members no longer fill the roster.
    EXPECT_EQ(DataBridge::GetMemberActualCapacity(), 22);
    EXPECT_TRUE(DataBridge::CheckMemberCapacity());
}

TEST_F(DataBridgeTest, RemovingAMemberUnequipsItAndConsumingRefundsItsLevels) {
    WriteTable("LevelUpConsumeConfig.json", R"([{"level": 1, "gold": 1000, "expBook": 10},
        {"level": 2, "gold": 2500000, "expBook": 0}])");
    auto member = Member(2001, "a");
    DataBridge::AddCharacter(member, true);
    auto armour = std::make_shared<game::ArmorData>();
    armour->id = 200001;
    DataBridge::AddItem(armour, false);
    // Equipping moves the piece out of the warehouse, which is why the used capacity drops to 0.
    // Dismissing the member has to bring it back, or the piece would be lost with its wearer.
    ASSERT_TRUE(member->Equip(3, armour));
    EXPECT_EQ(DataBridge::GetWarehouseUsedCapacity(ItemType::防具), 0);

    // At level 3 the member has passed rows 1 and 2, so the refund is 1000 + 2500000 = 2501000
    // gold and 10 + 0 books.
    member->level = 3;
    ClearHints();
    EXPECT_TRUE(DataBridge::ConsumeCharacter(member));
    EXPECT_TRUE(own->characterDatas.empty());
    EXPECT_EQ(member->equipments[3], nullptr);
    EXPECT_EQ(DataBridge::GetWarehouseUsedCapacity(ItemType::防具), 1);
    EXPECT_EQ(DataBridge::gold.Value(), 100 + 2501000);
    // The books are read from own itself, whereas the refunded gold shows in the live value.
    EXPECT_EQ(own->expBook, 10);
    EXPECT_EQ(own->statData.totalGold, 0);  // a refund is no gain
    EXPECT_EQ(Hints(),
              (std::vector<Hint>{
                  {"返还金币×" + game::BigIntegerExtensions::ToUnitString(BigInteger(2501000), 6), HintLevel::Info},
                  {"返还训练书×10", HintLevel::Info}}));
    EXPECT_FALSE(DataBridge::RemoveCharacter(member, true));
    // A second dismissal refunds nothing.
    EXPECT_FALSE(DataBridge::ConsumeCharacter(member));
    EXPECT_EQ(DataBridge::gold.Value(), 100 + 2501000);
    EXPECT_EQ(own->expBook, 10);
    EXPECT_FALSE(DataBridge::ConsumeCharacter(nullptr));
}

TEST_F(DataBridgeTest, TeamsHoldMemberUuidsPerBattleField) {
    auto a = Member(2001, "a"), b = Member(2001, "b");
    DataBridge::AddCharacters({a, b});
    int reports = 0;
    auto sub = DataBridge::battleTeamNotifier.Subscribe([&](const auto&) { ++reports; });
    reports = 0;
    // A team asked for the first time comes with six empty slots.
    const auto& team = DataBridge::GetBattleTeam(BattleFieldType::联合训练);
    EXPECT_EQ(team.size(), 6u);
    for (const auto& slot : team) EXPECT_FALSE(slot.has_value());

    DataBridge::JoinTeam(a, 2, BattleFieldType::联合训练);
    DataBridge::JoinTeam(a, 4, BattleFieldType::联合训练);  // other slots are not cleared
    // This writes through the returned reference, so no report goes out. No member has this uuid,
    // and so the slot resolves to null below.
    DataBridge::GetBattleTeam(BattleFieldType::联合训练)[5] = "gone";
    // Member a sits in slots 2 and 4; the lowest one is answered.
    EXPECT_EQ(DataBridge::TeamIndexOf(a, BattleFieldType::联合训练), 2);
    EXPECT_EQ(DataBridge::TeamIndexOf(b, BattleFieldType::联合训练), -1);
    EXPECT_EQ(DataBridge::TeamIndexOf(nullptr, BattleFieldType::联合训练), -1);
    EXPECT_EQ(DataBridge::FindCharacterByTeamIndex(4, BattleFieldType::联合训练), a);
    EXPECT_EQ(DataBridge::FindCharacterByTeamIndex(5, BattleFieldType::联合训练), nullptr);
    EXPECT_EQ(DataBridge::GetBattleTeamMemberCount(BattleFieldType::联合训练), 2);
    EXPECT_EQ(DataBridge::GetBattleTeamMemberCount(BattleFieldType::主战场), 0);

    // Leaving by member clears only the first slot found, so a still stands in slot 4 until that
    // slot is emptied by its index.
    EXPECT_TRUE(DataBridge::LeaveTeam(a, BattleFieldType::联合训练));
    EXPECT_EQ(DataBridge::TeamIndexOf(a, BattleFieldType::联合训练), 4);
    DataBridge::LeaveTeam(4, BattleFieldType::联合训练);
    EXPECT_FALSE(DataBridge::LeaveTeam(a, BattleFieldType::联合训练));
    // Two joins and two successful leaves make four; the direct write and the failed leave add
    // none.
    EXPECT_EQ(reports, 4);
}

TEST_F(DataBridgeTest, ALevelIsFinishedBelowTheTopChapterOrUpToTheTopLevel) {
    own->topChapter = 3;
    own->topLevel = 0;
    own->currentTimeline = 1;
    own->timelineTopLevelDict[1] = 1;  // chapter 103 across timelines
    // With topLevel at 0 not even level 1 of the top chapter is done, while a lower chapter counts
    // as finished whatever the level, so 102 passes with 20.
    EXPECT_FALSE(DataBridge::CheckLevelFinished(103, 1));
    EXPECT_TRUE(DataBridge::CheckLevelFinished(102, 20));
    own->topLevel = 7;
    // The top level itself is included: 7 passes and 8 does not.
    EXPECT_TRUE(DataBridge::CheckLevelFinished(103, 7));
    EXPECT_FALSE(DataBridge::CheckLevelFinished(103, 8));
    EXPECT_FALSE(DataBridge::CheckLevelFinished(104, 1));
}

TEST_F(DataBridgeTest, ALaterSuitTakesOverAnEquipmentIdItShares) {
    // 200002 stands in both suits, and the later row wins. The 0 in the first list is no piece and
    // must not become findable.
    WriteTable("EquipmentSuitConfig.json", R"([
        {"suitName": 0, "equipments": [200001, 0, 200002]},
        {"suitName": 4, "equipments": [200002, 200003]}])");
    EXPECT_EQ(DataBridge::FindEquipmentSuitConfig(200001)->suitName, game::EquipmentSuitName::举起盾牌);
    EXPECT_EQ(DataBridge::FindEquipmentSuitConfig(200002)->suitName, game::EquipmentSuitName::碎裂弹);
    EXPECT_EQ(DataBridge::FindEquipmentSuitConfig(0), nullptr);
    EXPECT_EQ(DataBridge::FindEquipmentSuitConfig(200009), nullptr);
}

}  // namespace

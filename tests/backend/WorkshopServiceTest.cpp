// The workshop and trade-centre commands of the entry service over the stored game state: manufacture
// by the recipe and its weights, the caps and refusals that change nothing, continuous manufacture,
// the auto-decompose switch, and the trade orders from the daily deal to the claim.
#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/StateEdit.hpp"
#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;
using std::chrono::system_clock;

// Level 2 opens at chapter 2-5, level 3 at 3-5; a weapon at level 1 costs 2 ore and 1 metal and is
// always of rarity 2; level 2 pieces are all of rarity 1.
const char* WORKSHOP_RECIPES = R"([
  {"level":1,"type":0,"materials":[400001,400002],"materialsCount":[2,1],"rank":1,"rarityWeights":[0,100,0]},
  {"level":1,"type":1,"materials":[400001],"materialsCount":[3],"rank":1,"rarityWeights":[0,0,100]},
  {"level":1,"type":2,"materials":[400005],"materialsCount":[1],"rank":1,"rarityWeights":[100]},
  {"level":2,"type":0,"materials":[400001],"materialsCount":[1],"rank":2,"rarityWeights":[100,0,0]}])";
const char* WORKSHOP_LEVELS = R"([{"level":1,"unlockChapter":1,"unlockLevel":1},
  {"level":2,"unlockChapter":2,"unlockLevel":5},{"level":3,"unlockChapter":3,"unlockLevel":5}])";

// The tables are written before Start and the clock is set after it, since the clock belongs to
// the entry service that Start brings up. Tests then seed one player's state with SetState, send
// commands through Warehouse or Trade, and compare the state before and after.
class WorkshopServiceTest : public EntryServiceFixture {
protected:
    WorkshopServiceTest() : EntryServiceFixture("workshop-service") {}
    void SetUp() override {
        Write("WorkshopManufactureConfig", WORKSHOP_RECIPES);
        Write("ManufactureLevelConfig", WORKSHOP_LEVELS);
        // Rarity here is the table's own figure. The one weapon of rank 2 is listed with rarity 3,
        // yet the level 2 recipe makes pieces of rarity 1, because the weights of the recipe
        // decide what is rolled.
        Write("WeaponData", R"([{"id":100001,"rarity":2,"rank":1},{"id":100002,"rarity":3,"rank":2}])");
        Write("ArmorData", R"([{"id":200001,"rarity":2,"rank":1}])");
        Write("OrnamentData", R"([{"id":300001,"rarity":2,"rank":1}])");
        // The second figure, 30, is the worth of one rank 2 piece that the auto-decompose test
        // reckons with.
        Write("EquipmentLevelUpConfig", R"([{"level":0,"expNeeded":[15,30]}])");
        Start();
        // The lambda reads the member at each call, so a test moves the service's time just by
        // changing now, with no need to set the clock again.
        entry->SetClock([this] { return now; });
    }
    // Chapter 2-5 reached: manufacture level 2.
    void SetState(const std::string& items, const std::string& extra = "") {
        // The extra text is spliced in as raw JSON members ahead of itemDataDict, so a non-empty
        // value must end with a comma. Chapter 2-5 opens level 2 but not level 3, and 120 badges
        // pay for two refreshes at 50 with 20 left over.
        entry->SetGameData("u1", R"({"topChapter":2,"topLevel":5,"snowFoxBadge":120,)" + extra +
                                     R"("itemDataDict":)" + items + "}");
    }
    json::object Warehouse(const json::object& params) { return Call("warehouse", json::serialize(params)); }
    // The parameters are taken by value, so the additions never reach the caller's object. The
    // trade type is filled in only when it is missing, which lets a test send a wrong one on
    // purpose.
    json::object Trade(json::object params) {
        params["command"] = "tradeCenter";
        if (!params.contains("tradeType")) params["tradeType"] = "equipment";
        return Warehouse(params);
    }
    // Materials are kept in the list under key "4". A missing list and a missing entry both count
    // as 0, so a material that is used up reads the same whether its entry is dropped or left at
    // zero.
    static int Count(const json::object& state, int id) {
        const json::value* list = state.at("itemDataDict").as_object().if_contains("4");
        if (!list) return 0;
        for (const json::value& item : list->as_array())
            if (item.at("id").as_int64() == id) return static_cast<int>(item.at("count").as_int64());
        return 0;
    }
    // Counts the entries of one equipment list, "1" for weapons and "2" for armour. A list that
    // does not exist yet counts as empty, so tests can compare against a state that never held
    // that type.
    static std::size_t Pieces(const json::object& state, const char* type) {
        const json::value* list = state.at("itemDataDict").as_object().if_contains(type);
        return list ? list->as_array().size() : 0;
    }
    // The stored text itself, not a parsed copy. Comparing it as a string catches any change at
    // all, even to a field that a test does not know about.
    std::string Stored() { return entry->StoredGameData("u1"); }

    // This instant is 2027-01-15 08:00 UTC and falls on the same date at UTC+8. The stored trade
    // data below names that day, so moving the start to another date would make its counters count
    // as a past day's.
    system_clock::time_point now = system_clock::from_time_t(1'800'000'000);
};

// Enough for exactly eleven level 1 weapons by metal: one and then ten take 22 ore and 11 metal,
// which leaves 3 ore and no metal.
const char* MATERIALS = R"({"4":[{"$type":"MaterialData","id":400001,"count":25},{"$type":"MaterialData","id":400002,"count":11}]})";

// Both batch sizes run on the same state, one after the other. Ore goes from 25 to 23 to 3 and
// metal from 11 to 10 to 0, so the second round also covers spending a material to the last unit.
TEST_F(WorkshopServiceTest, ManufactureTakesTheRecipeTimesTheCountAndRollsByTheWeights) {
    SetState(MATERIALS);
    for (int count : {1, 10}) {
        // Read again in each round, so the differences below belong to this batch alone.
        const json::object before = State();
        const json::object reply = Warehouse({{"command", "manufacture"}, {"level", 1}, {"type", 0}, {"count", count}});
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        const json::array& made = reply.at("data").as_array();
        ASSERT_EQ(made.size(), static_cast<std::size_t>(count));
        std::set<std::string> uuids;
        for (const json::value& piece : made) {
            // The weights are 0, 100, 0, and the second place stands for rarity 2. With all the
            // weight in one place the random roll has a single outcome, which keeps the test
            // repeatable.
            EXPECT_EQ(piece.at("rarity").as_int64(), 2) << "the only weighted rarity";
            // Whole division strips the serial part of the id: 100001 / 100000 is 1, a weapon,
            // while an armour such as 200001 would give 2.
            EXPECT_EQ(piece.at("id").as_int64() / 100000, 1);
            uuids.insert(std::string(piece.at("uuid").as_string()));
        }
        // A set drops duplicates, so equal sizes prove that no two pieces of the batch share a
        // uuid.
        EXPECT_EQ(uuids.size(), made.size());
        const json::object after = State();
        EXPECT_EQ(Count(after, 400001), Count(before, 400001) - 2 * count);
        EXPECT_EQ(Count(after, 400002), Count(before, 400002) - count);
        EXPECT_EQ(Pieces(after, "1"), Pieces(before, "1") + made.size());
    }
}

TEST_F(WorkshopServiceTest, RefusedManufacturesChangeNothing) {
    // 25 ore and 11 metal: not enough for ten armours (30 ore) nor for an ornament (400005).
    SetState(MATERIALS);
    struct Case {
        json::object params;
        const char* msg;
    };
    // Each case breaks one rule. Type 3 lies past the three known types, a count of 2 is neither 1
    // nor 10, and a level given as text is refused like a level of 0. Level 3 needs chapter 3-5
    // while the player stands at 2-5. Level 2 is open, but the table has no armour recipe for it,
    // so the refusal is about the recipe and not the level.
    const std::vector<Case> cases = {
        {{{"command", "manufacture"}, {"level", 1}, {"type", 3}, {"count", 1}}, "参数错误：type"},
        {{{"command", "manufacture"}, {"level", 1}, {"type", 0}, {"count", 2}}, "参数错误：count"},
        {{{"command", "manufacture"}, {"level", 0}, {"type", 0}, {"count", 1}}, "参数错误：level"},
        {{{"command", "manufacture"}, {"level", "1"}, {"type", 0}, {"count", 1}}, "参数错误：level"},
        {{{"command", "manufacture"}, {"level", 3}, {"type", 0}, {"count", 1}}, "制造等级未解锁"},
        {{{"command", "manufacture"}, {"level", 2}, {"type", 1}, {"count", 1}}, "制造配方不存在"},
        {{{"command", "manufacture"}, {"level", 1}, {"type", 1}, {"count", 10}}, "所需材料不足"},
        {{{"command", "manufacture"}, {"level", 1}, {"type", 2}, {"count", 1}}, "所需材料不足"},
    };
    // Taken once for all cases: as none may alter the state, a change left by an earlier case
    // would show up in each later comparison too.
    const std::string before = Stored();
    for (const Case& c : cases) {
        const json::object reply = Warehouse(c.params);
        EXPECT_FALSE(Succeeded(reply)) << json::serialize(c.params);
        // The message is checked as well as the failure, otherwise a case could pass by being
        // refused for some other reason.
        EXPECT_EQ(reply.at("msg").as_string(), c.msg) << json::serialize(c.params);
        EXPECT_EQ(Stored(), before);
    }
}

// The cap is counted per equipment type. The list is filled to exactly 3000 pieces, so adding a
// single one is already too much.
TEST_F(WorkshopServiceTest, AFullTypeIsRefusedAtThreeThousandPieces) {
    json::array armours;
    for (int i = 0; i < 3000; ++i)
        armours.push_back(json::object{{"$type", "ArmorData"}, {"id", 200001}, {"uuid", "a" + std::to_string(i)}});
    json::object items = json::parse(MATERIALS).as_object();
    items["2"] = armours;
    SetState(json::serialize(items));
    const std::string before = Stored();
    // One armour costs 3 ore and 25 are held, so the materials suffice and the full list is the
    // sole ground for refusal.
    const json::object reply = Warehouse({{"command", "manufacture"}, {"level", 1}, {"type", 1}, {"count", 1}});
    EXPECT_EQ(reply.at("msg").as_string(), "装备容量已满");
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Succeeded(Warehouse({{"command", "manufacture"}, {"level", 1}, {"type", 0}, {"count", 1}})))
        << "another type still has room";
}

// The switch is set through the "data" command and kept in the state's flags, and the later
// manufacture obeys it. Pieces of rarity 1 then become crystals and are not stored.
TEST_F(WorkshopServiceTest, AutoDecomposeTurnsFreshOneStarPiecesIntoCrystals) {
    // Level 2 weapons are all of rarity 1 and rank 2: ten are worth 300, 7 primary crystals.
    SetState(MATERIALS);
    // The switch takes a JSON boolean; the text "yes" is refused rather than read as true.
    EXPECT_FALSE(Succeeded(Call("data", R"({"command":"autoDecomposeEquip","autoDecomposeEquip":"yes"})")));
    ASSERT_TRUE(Succeeded(Call("data", R"({"command":"autoDecomposeEquip","autoDecomposeEquip":true})")));
    EXPECT_TRUE(State().at("flags").at("autoDecomposeEquip").as_bool());
    const json::object reply = Warehouse({{"command", "manufacture"}, {"level", 2}, {"type", 0}, {"count", 10}});
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    EXPECT_EQ(reply.at("data").as_array().size(), 10u) << "the reply lists every piece made";
    const json::object state = State();
    // All ten pieces were of rarity 1, so none reaches the weapon list although the reply above
    // names them.
    EXPECT_EQ(Pieces(state, "1"), 0u);
    // Worked from left to right: 10 * 30 is 300, the remainder by 1000 is still 300, and 300 / 40
    // in whole numbers is 7. The 20 left over yield no crystal.
    EXPECT_EQ(Count(state, 408001), 10 * 30 % 1000 / 40);
    // A level 2 weapon costs one ore, so ten of them take 25 down to 15: decomposing gives
    // crystals but no ore back.
    EXPECT_EQ(Count(state, 400001), 15);
}

// The command takes no level, type or count and works them out from what the player holds. The 25
// pieces prove the level 2 recipe was used throughout, since 25 ore would give at most 12 weapons
// at level 1.
TEST_F(WorkshopServiceTest, ContinuousManufactureRepeatsWhatIsAffordableAndReportsTheMaterials) {
    SetState(MATERIALS);
    const json::object reply = Warehouse({{"command", "coutinuousManufacture"}});
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    const json::array& items = reply.at("data").at("items").as_array();
    const json::object& used = reply.at("data").at("materialDict").as_object();
    // Level 2 first (one ore each) until the ore runs out.
    EXPECT_EQ(items.size(), 25u);
    // The report is keyed by the material id written as text, and it holds the total over all
    // rounds, not the cost of one piece.
    EXPECT_EQ(used.at("400001").as_int64(), 25);
    const json::object state = State();
    EXPECT_EQ(Count(state, 400001), 0);
    EXPECT_EQ(Pieces(state, "1"), items.size());
    const std::string before = Stored();
    // Only the 11 metal are left now, and no recipe can be paid with metal alone, so the second
    // run must refuse instead of succeeding with an empty list.
    const json::object none = Warehouse({{"command", "coutinuousManufacture"}});
    EXPECT_EQ(none.at("msg").as_string(), "所需材料不足");
    EXPECT_EQ(Stored(), before);
}

// ---- trade ----

// Unlocked pieces of every rarity at ranks 1 and 2, one locked, one worn.
const char* TRADE_ITEMS = R"({"1":[
  {"$type":"WeaponData","id":100001,"uuid":"r1a","rarity":1,"rank":1},
  {"$type":"WeaponData","id":100001,"uuid":"r1b","rarity":1,"rank":1},
  {"$type":"WeaponData","id":100001,"uuid":"r1c","rarity":1,"rank":1},
  {"$type":"WeaponData","id":100001,"uuid":"r2a","rarity":2,"rank":1},
  {"$type":"WeaponData","id":100002,"uuid":"r2b","rarity":2,"rank":2},
  {"$type":"WeaponData","id":100001,"uuid":"r3a","rarity":3,"rank":1},
  {"$type":"WeaponData","id":100001,"uuid":"r3b","rarity":3,"rank":1},
  {"$type":"WeaponData","id":100001,"uuid":"r3c","rarity":3,"rank":1},
  {"$type":"WeaponData","id":100001,"uuid":"locked","rarity":1,"rank":1,"isLocked":true}]})";

// The daily deal and the manual refreshes are tracked apart: taking the deal uses up neither the
// free manual refresh nor the refresh counter. All three start over when the date changes.
TEST_F(WorkshopServiceTest, TheDailyDealIsFreeOnceADayAndManualRefreshesCountAndCost) {
    SetState(TRADE_ITEMS);
    const json::object deal = Trade({{"operation", "refresh"}, {"isFree", true}, {"manufactureLevel", 1}});
    ASSERT_TRUE(Succeeded(deal)) << json::serialize(deal);
    EXPECT_FALSE(deal.at("data").as_array().empty());
    EXPECT_EQ(Trade({{"operation", "refresh"}, {"isFree", true}, {"manufactureLevel", 1}}).at("msg").as_string(),
              "今日订单已领取");
    // Manual refreshes: the first free, then 50 each while the badges last (120: two paid ones).
    const std::vector<std::pair<int, const char*>> refreshes = {{120, nullptr}, {70, nullptr}, {20, nullptr},
                                                                {20, "雪狐徽章余额不足"}};
    // The badges go 120, 70, 20. The fourth refresh would cost 50 with 20 held, so it is refused
    // and the balance stays at 20.
    for (const auto& [badgesAfter, refusal] : refreshes) {
        const json::object reply = Trade({{"operation", "refresh"}, {"isFree", false}, {"manufactureLevel", 2}});
        EXPECT_EQ(Succeeded(reply), refusal == nullptr) << json::serialize(reply);
        if (refusal) {
            EXPECT_EQ(reply.at("msg").as_string(), refusal);
        }
        EXPECT_EQ(State().at("snowFoxBadge").as_int64(), badgesAfter);
    }
    // Three refreshes went through. Neither the daily deal nor the refused fourth attempt is in
    // the count.
    EXPECT_EQ(State().at("equipmentTradeData").at("refreshCount").as_int64(), 3);
    // The next day starts again from the free deal and the free refresh.
    now += std::chrono::hours(24);
    EXPECT_TRUE(Succeeded(Trade({{"operation", "refresh"}, {"isFree", true}, {"manufactureLevel", 1}})));
    EXPECT_TRUE(Succeeded(Trade({{"operation", "refresh"}, {"isFree", false}, {"manufactureLevel", 1}})));
    // With 20 badges a paid refresh would have failed, so the success above and the unchanged
    // balance show that the new day's first one cost nothing.
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 20);
}

TEST_F(WorkshopServiceTest, TheTenthManualRefreshIsTheLast) {
    // The stored day equals the clock's day, so the count of 10 still holds. The player has 120
    // badges, enough for the price, which leaves the cap as the reason for the refusal.
    SetState(TRADE_ITEMS, R"("equipmentTradeData":{"day":"2027-01-15","refreshCount":10},)");
    now = system_clock::from_time_t(1'800'000'000);  // 2027-01-15 08:00 at UTC+8
    const std::string before = Stored();
    const json::object reply = Trade({{"operation", "refresh"}, {"isFree", false}, {"manufactureLevel", 1}});
    EXPECT_EQ(reply.at("msg").as_string(), "今日刷新次数已达上限");
    EXPECT_EQ(Stored(), before);
}

TEST_F(WorkshopServiceTest, BadTradeParametersAreRefused) {
    SetState(TRADE_ITEMS);
    const std::string before = Stored();
    // Wrong kinds are told apart from unknown values: a uuid of 7 is a parameter error, while a
    // well-formed uuid that matches nothing means the order does not exist. Likewise isFree must
    // be a real boolean, and 1 is not taken for true.
    const std::vector<std::pair<json::object, const char*>> cases = {
        {{{"operation", "refresh"}, {"tradeType", "member"}, {"isFree", true}, {"manufactureLevel", 1}}, "参数错误：tradeType"},
        {{{"operation", "sell"}}, "参数错误：operation"},
        {{{"operation", "refresh"}, {"isFree", 1}, {"manufactureLevel", 1}}, "参数错误：isFree"},
        {{{"operation", "refresh"}, {"isFree", true}, {"manufactureLevel", 3}}, "参数错误：manufactureLevel"},
        {{{"operation", "submit"}, {"uuid", "none"}, {"equipments", json::array{}}}, "订单不存在"},
        {{{"operation", "submit"}, {"uuid", 7}, {"equipments", json::array{}}}, "参数错误：uuid"},
        {{{"operation", "finish"}, {"uuid", "none"}}, "订单不存在"},
    };
    for (const auto& [params, msg] : cases) {
        const json::object reply = Trade(params);
        EXPECT_EQ(reply.at("msg").as_string(), msg) << json::serialize(params);
        EXPECT_EQ(Stored(), before);
    }
}

// One order of each demand kind, stored in the state: two 1-star pieces of any rank, one given 2-star piece.
const char* TRADE_ORDERS = R"("equipmentTradeData":{"day":"2027-01-15","dailyRefresh":true,"refreshCount":0,"datas":[
  {"uuid":"any","name":"武器订单","rarity":2,"finishMinutes":10,"status":1,
   "demand":{"specified":false,"rarity":1,"rank":-1,"count":2},
   "reward":{"$type":"MaterialData","id":408001,"count":5}},
  {"uuid":"given","name":"指定装备订单","rarity":4,"finishMinutes":60,"status":1,
   "demand":{"specified":true,"rarity":2,"rank":1,"count":1},
   "demandEquipments":[{"$type":"WeaponData","id":100002,"rarity":2,"rank":2}],
   "reward":{"$type":"WeaponData","id":100002,"uuid":"prize","rarity":3,"rank":2}}]},
  "characterDatas":[{"uuid":"m1","id":1001,"equipments":[{"$type":"WeaponData","id":100001,"uuid":"r1c","rarity":1}]}],)";

// A submitted piece names just its id and uuid. Rarity, rank, lock and wear are not sent, so a
// refusal on those grounds has to come from the stored state.
json::object Piece(int id, const char* uuid) { return {{"id", id}, {"uuid", uuid}}; }

TEST_F(WorkshopServiceTest, SubmittedPiecesMustMeetTheDemand) {
    // The piece r1c is listed both in the weapon list and among the equipment of member m1, and
    // that second entry is what makes it worn.
    SetState(TRADE_ITEMS, TRADE_ORDERS);
    const std::string before = Stored();
    // Where two pieces are sent, the first is r1a, which meets the demand, so the second alone
    // decides. The order "given" asks for id 100002, and r2a has the right rarity but id 100001.
    const std::vector<std::pair<json::object, json::array>> refused = {
        {{{"uuid", "any"}}, {Piece(100001, "r1a")}},                               // one slot short
        {{{"uuid", "any"}}, {Piece(100001, "r1a"), Piece(100001, "r1a")}},         // the same piece twice
        {{{"uuid", "any"}}, {Piece(100001, "r1a"), Piece(100001, "locked")}},      // locked
        {{{"uuid", "any"}}, {Piece(100001, "r1a"), Piece(100001, "r1c")}},         // worn
        {{{"uuid", "any"}}, {Piece(100001, "r1a"), Piece(100001, "r2a")}},         // another rarity
        {{{"uuid", "any"}}, {Piece(100001, "r1a"), Piece(100001, "gone")}},        // not held
        {{{"uuid", "given"}}, {Piece(100001, "r2a")}},                             // not the given id
    };
    for (const auto& [order, pieces] : refused) {
        // The table entry is const, so the request is built on a copy.
        json::object params = order;
        params["operation"] = "submit";
        params["equipments"] = pieces;
        const json::object reply = Trade(params);
        EXPECT_FALSE(Succeeded(reply)) << json::serialize(params);
        EXPECT_EQ(Stored(), before) << json::serialize(params);
    }
}

// Follows two orders through submit, wait and claim. Both are submitted at the same instant, so
// "any" falls due after 10 minutes and "given" after 60.
TEST_F(WorkshopServiceTest, AnOrderIsClaimedOnceItsTimeHasPassed) {
    SetState(TRADE_ITEMS, TRADE_ORDERS);
    for (const char* uuid : {"any", "given"})
        EXPECT_EQ(Trade({{"operation", "finish"}, {"uuid", uuid}}).at("msg").as_string(), "订单尚未完成") << "pending";
    json::object submit = Trade({{"operation", "submit"}, {"uuid", "given"}, {"equipments", json::array{Piece(100002, "r2b")}}});
    ASSERT_TRUE(Succeeded(submit)) << json::serialize(submit);
    // The reply is the time at which the order falls due, now plus its 60 finishMinutes, written
    // in the service's own time format.
    EXPECT_EQ(submit.at("data").as_string(), backend::state::IsoText(now + std::chrono::minutes(60)));
    submit = Trade({{"operation", "submit"}, {"uuid", "any"},
                    {"equipments", json::array{Piece(100001, "r1b"), Piece(100001, "r1a")}}});
    ASSERT_TRUE(Succeeded(submit)) << json::serialize(submit);
    json::object state = State();
    // Nine weapons were held at the start, the locked and the worn one included. One went to
    // "given" and two to "any", which leaves 6.
    EXPECT_EQ(Pieces(state, "1"), 6u) << "three pieces handed over";
    // An order that is already running takes no second submission.
    EXPECT_EQ(Trade({{"operation", "submit"}, {"uuid", "any"}, {"equipments", json::array{Piece(100001, "r3a"),
                                                                                       Piece(100001, "r3b")}}})
                  .at("msg")
                  .as_string(),
              "订单不可提交");

    // One second before the due time the claim is still refused, and at the due time itself it
    // succeeds, so the limit is inclusive.
    now += std::chrono::minutes(10) - std::chrono::seconds(1);
    EXPECT_EQ(Trade({{"operation", "finish"}, {"uuid", "any"}}).at("msg").as_string(), "订单尚未完成");
    now += std::chrono::seconds(1);
    ASSERT_TRUE(Succeeded(Trade({{"operation", "finish"}, {"uuid", "any"}})));
    EXPECT_EQ(Trade({{"operation", "finish"}, {"uuid", "any"}}).at("msg").as_string(), "订单不存在") << "claimed once";
    // The state had no material list until now, so the claim has to create one to hold the 5
    // crystals.
    EXPECT_EQ(Count(State(), 408001), 5);
    // With the 10 minutes already passed this makes 60, exactly when "given" falls due.
    now += std::chrono::minutes(50);
    ASSERT_TRUE(Succeeded(Trade({{"operation", "finish"}, {"uuid", "given"}})));
    state = State();
    EXPECT_EQ(state.at("equipmentTradeData").at("datas").as_array().size(), 0u);
    // This refers into the local state, so that object must not be reassigned before the check
    // below is done.
    const json::array& weapons = state.at("itemDataDict").at("1").as_array();
    // A reward piece enters the weapon list under the uuid that the order stored for it.
    EXPECT_TRUE(std::any_of(weapons.begin(), weapons.end(), [](const json::value& p) { return p.at("uuid") == "prize"; }));
}

}  // namespace

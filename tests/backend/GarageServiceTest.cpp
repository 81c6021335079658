// "data" "garage" over a stored game state: the system parts' upgrade paid with item 409016, the
// refit page's first opening and the refit actions, called as the client calls them.
#include <chrono>
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Checks the garage command in two fixtures, one for system part upgrades and the first use of the
// refit page, one for the refit actions on cars. In both, Give replaces the whole state of u1, a
// call is made through Upgrade or Refit, and the levels, stocks and gold are read back from
// State(). The second fixture also writes its own small config tables before Start() and lets the
// service read time from a member, so that tests can move it forward.
class GarageServiceTest : public EntryServiceFixture {
protected:
    GarageServiceTest() : EntryServiceFixture("garage-service") {}
    void SetUp() override { Start(); }
    // The player holds `items` of 409016 and these part levels.
    void Give(int items, const std::string& levels) {
        // With no items the list stays empty instead of holding an entry of count 0. The nested
        // braces become JSON objects because each inner pair starts with a string, which is how
        // Boost.JSON tells an object from an array.
        json::array materials;
        if (items > 0) materials.push_back({{"$type", "MaterialData"}, {"id", 409016}, {"count", items}});
        entry->SetGameData("u1", json::serialize(json::object{
                                     {"garageData", {{"systemUpgradeDict", json::parse(levels)}}},
                                     {"itemDataDict", {{"4", materials}}}}));
    }
    // The part is pasted in as raw JSON, so a case can send a quoted string, null or a fraction.
    json::object Upgrade(const std::string& part) {
        return Call("data", R"({"command":"garage","operation":"systemUpgrade","part":)" + part + "}");
    }
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    // A missing list or entry reads as 0, so a stack that was used up needs no special case in the
    // checks.
    static std::int64_t Items(const json::object& state) {
        const json::value* list = state.at("itemDataDict").as_object().if_contains("4");
        if (list)
            for (const json::value& item : list->as_array())
                if (item.at("id").as_int64() == 409016) return item.at("count").as_int64();
        return 0;
    }
    // A part without an entry stands at level 0, which is how the cases starting from "{}" are to
    // be read.
    static std::int64_t Level(const json::object& state, const char* part) {
        const json::value* v = state.at("garageData").at("systemUpgradeDict").as_object().if_contains(part);
        return v ? v->as_int64() : 0;
    }
};

TEST_F(GarageServiceTest, BadRequestsAreRefusedAndChangeNothing) {
    Give(300, R"({"0": 100, "1": 50, "2": 3})");
    const std::string before = json::serialize(State());
    struct Case {
        const char* part;
        const char* msg;
    };
    // The valid parts are 0 to 3, so 4 and -1 lie just outside. Part 0 is valid but already at
    // level 100, the top, and 300 items are held so that price cannot be the reason.
    for (const Case c : {Case{"4", "参数错误：part"}, Case{"-1", "参数错误：part"}, Case{"\"1\"", "参数错误：part"},
                         Case{"null", "参数错误：part"}, Case{"1.5", "参数错误：part"}, Case{"0", "已满级"}}) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(Msg(Upgrade(c.part)), c.msg);
    }
    EXPECT_EQ(Msg(Call("data", R"({"command":"garage","part":1})")), "参数错误：operation");
    EXPECT_EQ(Msg(Call("data", R"({"command":"garage","operation":"refit","action":"sell"})")), "参数错误：action");
    // One item less than the price, to pin the boundary.
    Give(101, R"({"1": 50})");  // level 50 costs 102
    const std::string poor = json::serialize(State());
    EXPECT_EQ(Msg(Upgrade("1")), "物品数量不足");
    EXPECT_EQ(json::serialize(State()), poor);
    Give(300, R"({"0": 100, "1": 50, "2": 3})");
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(GarageServiceTest, AnUpgradeRaisesThePartAndTakesItsPrice) {
    struct Case {
        const char* levels;
        const char* part;
        int items;
        std::int64_t level, left;
    };
    // The price of a step is 2 x (level + 1): from level 50 it is 102, leaving 8 of 110, and from
    // level 7 it is 16, leaving 4 of 20. The step from 99 to 100 costs 200 and is the last one
    // allowed.
    for (const Case c : {Case{"{}", "3", 2, 1, 0}, Case{R"({"1": 50})", "1", 110, 51, 8},
                         Case{R"({"2": 99})", "2", 200, 100, 0}, Case{R"({"0": 7})", "0", 20, 8, 4}}) {
        SCOPED_TRACE(c.levels);
        Give(c.items, c.levels);
        ASSERT_EQ(Msg(Upgrade(c.part)), "ok");
        const json::object state = State();
        EXPECT_EQ(Level(state, c.part), c.level);
        EXPECT_EQ(Items(state), c.left);
    }
    // Two items pay exactly for the step from 0 to 1, so the next call meets an empty stock.
    Give(2, "{}");
    ASSERT_EQ(Msg(Upgrade("3")), "ok");
    EXPECT_EQ(Msg(Upgrade("3")), "物品数量不足");  // level 1 costs 4, nothing is left
    EXPECT_EQ(Level(State(), "3"), 1);
}

TEST_F(GarageServiceTest, TheFirstOpeningOfTheRefitPageIsKept) {
    // The state given here has no refitData at all, so the action has to create it before the flag
    // can be stored.
    Give(0, "{}");
    ASSERT_EQ(Msg(Call("data", R"({"command":"garage","operation":"refit","action":"useFeature"})")), "ok");
    EXPECT_FALSE(State().at("garageData").at("refitData").at("isNewFeature").as_bool());
}

}  // namespace

namespace {

// Car 0 rarity 3 and car 11 of a 420 budget; car 2 rarity 5; levels of 10, 20, 30 experience (a cap of
// 20 needs 19 rows: the table has 25); research grade 0 of 2.25 hours for 10 items.
class GarageRefitServiceTest : public EntryServiceFixture {
protected:
    GarageRefitServiceTest() : EntryServiceFixture("garage-refit-service") {}
    void SetUp() override {
        // The totalPoint of cars 0 and 2 equals 20 for each hp plus the three other maxima: 6 x 20
        // + 3 x 160 = 600 and 8 x 20 + 3 x 200 = 760. Car 11 breaks this on purpose of the budget
        // test: its maxima would come to 441 against 420, so not all of them can be reached
        // together.
        Write("CarConfig", R"([
          {"id": 0, "rarity": 3, "initPerformanceData": {"hp": 4, "speed": 105, "acceleration": 105, "controllability": 105},
           "maxPerformanceData": {"hp": 6, "speed": 160, "acceleration": 160, "controllability": 160}, "totalPoint": 600},
          {"id": 2, "rarity": 5, "initPerformanceData": {"hp": 5, "speed": 100, "acceleration": 100, "controllability": 100},
           "maxPerformanceData": {"hp": 8, "speed": 200, "acceleration": 200, "controllability": 200}, "totalPoint": 760},
          {"id": 11, "rarity": 3, "initPerformanceData": {"hp": 4, "speed": 110, "acceleration": 105, "controllability": 100},
           "maxPerformanceData": {"hp": 6, "speed": 112, "acceleration": 107, "controllability": 102}, "totalPoint": 420}])");
        std::string levels = "[";
        // With 10 experience in every row, the 19 steps from level 1 to level 20 add up to 190,
        // the figure used for a car standing at its first cap.
        for (int level = 1; level <= 25; ++level)
            levels += (level > 1 ? "," : "") + std::string(R"({"level":)") + std::to_string(level) + R"(,"exp":10})";
        Write("CarUpgradeConfig", levels + "]");
        Write("CarUpgradeMaterialConfig", R"([{"itemId": 410301, "exp": 1}, {"itemId": 412006, "exp": 10}])");
        Write("CoreRDConfig", R"([{"type": 0, "hours": 2.25, "cost": 10}, {"type": 1, "hours": 8, "cost": 30},
                                  {"type": 2, "hours": 26, "cost": 60}])");
        Start();
        // The lambda reads the member through this at each call, so adding to clock in a test
        // moves the service's time without setting a new clock.
        entry->SetClock([this] { return clock; });
    }
    // The player owns car 0 and the collection, holds these items and gold.
    void Give(const std::string& refit, const std::string& items, const std::string& gold = "0") {
        json::array list;
        // The parsed value needs a name of its own because the loop walks references into it. Its
        // keys are item ids as text, turned into numbers for the stored entries.
        const json::value held = json::parse(items);
        for (const auto& kv : held.as_object())
            list.push_back({{"$type", "MaterialData"}, {"id", std::stoi(std::string(kv.key()))}, {"count", kv.value()}});
        entry->SetGameData("u1", json::serialize(json::object{{"gold", gold},
                                                              {"garageData", {{"refitData", json::parse(refit)}}},
                                                              {"itemDataDict", {{"4", list}}}}));
    }
    json::object Refit(const std::string& rest) {
        return Call("data", R"({"command":"garage","operation":"refit",)" + rest + "}");
    }
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Gives 0 when the item has no entry, so it serves for stocks that are used up and for items
    // not held before.
    static std::int64_t Held(const json::object& state, int id) {
        if (const json::value* list = state.at("itemDataDict").as_object().if_contains("4"))
            for (const json::value& item : list->as_array())
                if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    // Returns a reference into the state passed in, so the state must outlive its use; the callers
    // keep it in a local variable.
    static const json::object& RefitOf(const json::object& state) {
        return state.at("garageData").at("refitData").as_object();
    }

    // Starts at 2026-03-01 08:00 UTC for each test, since every test has its own fixture object.
    // The finish times written in the tests are counted from here.
    std::chrono::system_clock::time_point clock = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours(8);
};

TEST_F(GarageRefitServiceTest, BadRefitRequestsAreRefusedAndChangeNothing) {
    // Each part of this state serves some case. Car 2 has 190 experience and so stands at its cap,
    // car 0 is owned without being in the collection, and slot 1 runs until 09:00 while the clock
    // says 08:00. The million of gold keeps a lack of gold from being the reason for a refusal.
    Give(R"({"id": 2, "collection": [2], "expDict": {"2": 190}, "coreRDInfoDict": {"1": {"type": 0, "finishTime": "2026-03-01T09:00:00+00:00"}}})",
         R"({"410301": 5, "409016": 20, "412005": 1})", "1000000");
    const std::string before = json::serialize(State());
    struct Case {
        const char* rest;
        const char* msg;
    };
    // Several cases sit right at a limit: 6 of a material with 5 held, index 4 where 0 to 3 are
    // valid, and slot 3 where 0 to 2 are. The id "410301x" must fail although it begins with a
    // valid number. Car 2 passes the level check for promotion and fails only on materials, while
    // car 0 fails on its level.
    for (const Case c : {Case{R"("action":"changeCar","id":5)", "未拥有该车辆"},
                         Case{R"("action":"changeCar","id":"2")", "参数错误：id"},
                         Case{R"("action":"changeCar")", "参数错误：id"},
                         Case{R"("action":"sell","id":2)", "参数错误：action"},
                         Case{R"("action":"upgrade","id":0,"materialDict":{})", "参数错误：materialDict"},
                         Case{R"("action":"upgrade","id":0,"materialDict":{"409016":1})", "参数错误：materialDict"},
                         Case{R"("action":"upgrade","id":0,"materialDict":{"410301":0})", "参数错误：materialDict"},
                         Case{R"("action":"upgrade","id":0,"materialDict":{"410301x":1})", "参数错误：materialDict"},
                         Case{R"("action":"upgrade","id":0,"materialDict":{"410301":6})", "所需材料不足"},
                         Case{R"("action":"upgrade","id":2,"materialDict":{"410301":1})", "已达到最大等级"},
                         Case{R"("action":"promote","id":0)", "未达到等级上限"},
                         Case{R"("action":"promote","id":2)", "所需材料不足"},
                         Case{R"("action":"restore","id":2)", "无需还原"},
                         Case{R"("action":"upgradePerformance","id":0,"index":4)", "参数错误：index"},
                         Case{R"("action":"upgradePerformance","id":0,"index":1)", "所需材料不足"},
                         Case{R"("action":"startRD","type":3,"index":0)", "参数错误：type"},
                         Case{R"("action":"startRD","type":0,"index":3)", "参数错误：index"},
                         Case{R"("action":"startRD","type":0,"index":1)", "该研发位已有项目"},
                         Case{R"("action":"startRD","type":2,"index":0)", "所需材料不足"},
                         Case{R"("action":"finishRD","index":0)", "该研发位没有项目"},
                         Case{R"("action":"finishRD","index":1)", "研发中"}}) {
        SCOPED_TRACE(c.rest);
        EXPECT_EQ(Msg(Refit(c.rest)), c.msg);
        // Compared after each case, so the trace names the call that changed something.
        EXPECT_EQ(json::serialize(State()), before);
    }
    Give(R"({})", R"({"410301": 5})", "49999");  // 5 experience cost 50,000 gold
    const std::string poor = json::serialize(State());
    // The five materials are held, so only the gold falls short, by one: 5 experience at 10,000
    // each cost 50,000.
    EXPECT_EQ(Msg(Refit(R"("action":"upgrade","id":0,"materialDict":{"410301":5})")), "金币不足");
    EXPECT_EQ(json::serialize(State()), poor);
}

TEST_F(GarageRefitServiceTest, UpgradeTakesMaterialsAndGoldAndReturnsTheSurplusAsUniversalCores) {
    struct Case {
        const char* exp;
        const char* materials;
        std::int64_t gained, expAfter, cores, goldLeft;
    };
    // The cap of 20 needs 190 experience.
    for (const Case c : {Case{"{}", R"({"410301": 5, "412006": 1})", 15, 15, 0, 850000},
                         Case{R"({"0": 180})", R"({"410301": 3, "412006": 1})", 10, 190, 3, 870000}}) {
        SCOPED_TRACE(c.materials);
        Give(std::string(R"({"expDict": )") + c.exp + "}", R"({"410301": 5, "412006": 2})", "1000000");
        const json::object reply = Refit(std::string(R"("action":"upgrade","id":0,"materialDict":)") + c.materials);
        ASSERT_EQ(Msg(reply), "ok");
        // The reply carries the experience the car really gained, without the surplus.
        EXPECT_EQ(reply.at("data").as_int64(), c.gained);
        const json::object state = State();
        EXPECT_EQ(RefitOf(state).at("expDict").at("0").as_int64(), c.expAfter);
        EXPECT_EQ(Held(state, 412001), c.cores);
        EXPECT_EQ(Held(state, 412006), 1);
        EXPECT_EQ(state.at("gold").as_string(), std::to_string(c.goldLeft));
    }
}

TEST_F(GarageRefitServiceTest, PromotionChangeAndRestoreFollowTheStoredCar) {
    // Car 2 is at its cap and has one hp above its initial 5, so it can be both promoted and
    // restored.
    Give(R"({"collection": [2], "expDict": {"2": 190}, "performanceDict": {"2": {"hp": 6, "speed": 100, "acceleration": 100, "controllability": 100}}})",
         R"({"411003": 1, "412008": 1, "409016": 1200})");
    ASSERT_EQ(Msg(Refit(R"("action":"promote","id":2)")), "ok");
    ASSERT_EQ(Msg(Refit(R"("action":"changeCar","id":2)")), "ok");
    ASSERT_EQ(Msg(Refit(R"("action":"restore","id":2)")), "ok");
    // Car 0 has no performance entry and can still be restored once. That use is remembered in
    // isDefaultCarRestored, which is why the second call is refused.
    ASSERT_EQ(Msg(Refit(R"("action":"restore","id":0)")), "ok");
    EXPECT_EQ(Msg(Refit(R"("action":"restore","id":0)")), "无需还原");
    const json::object state = State();
    EXPECT_EQ(RefitOf(state).at("promoteDict").at("2").as_int64(), 1);
    EXPECT_EQ(RefitOf(state).at("id").as_int64(), 2);
    // Restoring removes the entry of the car instead of writing the initial values back.
    EXPECT_FALSE(RefitOf(state).at("performanceDict").as_object().contains("2"));
    EXPECT_TRUE(RefitOf(state).at("isDefaultCarRestored").as_bool());
    EXPECT_EQ(Held(state, 411003) + Held(state, 412008), 0);
    EXPECT_EQ(Held(state, 409016), 0);
    // At the table's top (25 rows: a cap of 40 is still below it, 60 is not).
    Give(R"({"collection": [2], "expDict": {"2": 590}, "promoteDict": {"2": 2}})", R"({"411003": 1, "412008": 1})");
    EXPECT_EQ(Msg(Refit(R"("action":"promote","id":2)")), "已满级");
}

TEST_F(GarageRefitServiceTest, PerformanceStepsStayWithinTheMaximumAndTheBudget) {
    Give(R"({"collection": [11]})", R"({"412005": 2, "412003": 5})");
    struct Case {
        int index;
        const char* msg;
    };
    // Counting 20 for each hp, car 11 starts at 4 x 20 + 315 = 395. The first hp step gives 415, a
    // second would give 435 and exceed 420, though hp 6 is within its own maximum. Two speed steps
    // then lead to 417 and to 112, where the maximum of speed stops the third.
    for (const Case c : {Case{0, "ok"}, Case{0, "超出车辆极限"}, Case{1, "ok"}, Case{1, "ok"}, Case{1, "已提升至最大值"}}) {
        EXPECT_EQ(Msg(Refit(R"("action":"upgradePerformance","id":11,"index":)" + std::to_string(c.index))), c.msg);
    }
    const json::object state = State();
    const json::object& p = RefitOf(state).at("performanceDict").at("11").as_object();
    EXPECT_EQ(p.at("hp").as_int64(), 5);
    EXPECT_EQ(p.at("speed").as_int64(), 112);
    // Each successful step took one item, 412005 for hp and 412003 for speed; the two refused
    // steps took none.
    EXPECT_EQ(Held(state, 412005), 1);
    EXPECT_EQ(Held(state, 412003), 3);
}

TEST_F(GarageRefitServiceTest, AProjectRunsItsHoursAndIsCollectedOnceForItsRewards) {
    Give("{}", R"({"409016": 15})");
    const json::object started = Refit(R"("action":"startRD","type":0,"index":2)");
    ASSERT_EQ(Msg(started), "ok");
    // 2.25 hours are 135 minutes, so a start at 08:00 ends at 10:15.
    EXPECT_EQ(started.at("data").as_string(), "2026-03-01T10:15:00+00:00");
    EXPECT_EQ(Held(State(), 409016), 5);
    // After 134 minutes the project is one minute short. The minute added below reaches the finish
    // time exactly, and that already counts as finished.
    clock += std::chrono::minutes(134);
    EXPECT_EQ(Msg(Refit(R"("action":"finishRD","index":2)")), "研发中");
    clock += std::chrono::minutes(1);
    const json::object finished = Refit(R"("action":"finishRD","index":2)");
    ASSERT_EQ(Msg(finished), "ok");
    const json::array& rewards = finished.at("data").at("rewards").as_array();
    ASSERT_FALSE(rewards.empty());
    const json::object state = State();
    // The test does not fix which rewards come; it only asks that the stock covers at least the
    // count reported for each.
    for (const json::value& r : rewards)
        EXPECT_GE(Held(state, static_cast<int>(r.at("itemId").as_int64())), r.at("count").as_int64());
    // Collecting frees the slot, so a second finishRD finds no project and cannot pay out twice.
    EXPECT_FALSE(RefitOf(state).at("coreRDInfoDict").as_object().contains("2"));
    EXPECT_EQ(Msg(Refit(R"("action":"finishRD","index":2)")), "该研发位没有项目");
}

}  // namespace

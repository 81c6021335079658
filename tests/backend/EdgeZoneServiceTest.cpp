// The edge zone of the entry service: the trainings' open days, the progress a finished area leaves,
// and the exclusive collection's team, accelerators, run and return.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// 2026-12-26 is a Saturday.
std::chrono::system_clock::time_point EdgeZoneUtc(int day, int hour, int minute) {
    using namespace std::chrono;
    // Builds the time in UTC. Add eight hours to get the local time by which the open days are
    // reckoned: 16:00 UTC is midnight of the next day there.
    return sys_days{year{2026} / 12 / day} + hours(hour) + minutes(minute);
}

class EdgeZoneServiceTest : public EntryServiceFixture {
protected:
    EdgeZoneServiceTest() : EntryServiceFixture("edge-zone-service") {}
    void SetUp() override {
        // Area 1 has three waves and area 2 has two; just the first row of an area carries its
        // index. The progress and wave checks below rest on these counts.
        Write("ColdAreaConfig", R"([{"index":1,"wave":1},{"wave":2},{"wave":3},{"index":2,"wave":1},{"wave":2}])");
        Start();
        // The clock reads the fixture's field on each call, so a test moves the service's time by
        // assigning to now.
        entry->SetClock([this] { return now; });
    }
    // Members of rarity 3 and 5 ("m3", "m5") and one more of rarity 4, with `extra` fields.
    void Player(const std::string& extra) {
        // The extra text is spliced in before the closing brace, so it must be empty or begin with
        // a comma. Five of item 409041, the accelerators, are in stock.
        entry->SetGameData("u1", R"({"gold":"0","snowFoxBadge":0,"characterDatas":[{"uuid":"m3","id":1001,"rarity":3},
            {"uuid":"m5","id":1002,"rarity":5},{"uuid":"m4","id":2001,"rarity":4}],
            "itemDataDict":{"4":[{"$type":"MaterialData","id":409041,"count":5}]})" +
                                    extra + "}");
    }
    // Takes the parameters as a JSON fragment without braces, starting at "operation".
    json::object Zone(const std::string& params) {
        return Call("data", R"({"command":"edgeZone",)" + params + "}");
    }
    // Adds the exclusive operation on top of Zone, so callers begin at "action".
    json::object Collect(const std::string& params) {
        return Zone(R"("operation":"exclusive",)" + params);
    }
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Takes the state by value because operator[] on a JSON object is not const and would insert a
    // missing key into the caller's copy. It searches the lists of every item type, so the caller
    // need not know which one holds the id.
    static std::int64_t Held(json::object state, int id) {
        for (const auto& [type, list] : state["itemDataDict"].as_object())
            for (const json::value& item : list.as_array())
                if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    // Saturday 18:00 at UTC+8 unless a test sets another time.
    std::chrono::system_clock::time_point now = EdgeZoneUtc(26, 10, 0);
};

// The first two rows of times lie a minute apart around local midnight: 15:59 UTC is still
// Saturday and opens zone 3 alone, 16:00 is Sunday and opens all three. The 27th at 16:00 UTC is
// Monday, with zone 1 open and zone 2 closed, and the 28th at 16:00 is Tuesday, with zone 2 open
// again.
TEST_F(EdgeZoneServiceTest, TrainingsOpenOnTheirDaysAtUtc8) {
    Player("");
    struct Case {
        std::chrono::system_clock::time_point at;
        int zone;
        bool open;
    } cases[] = {
        {EdgeZoneUtc(26, 15, 59), 1, false}, {EdgeZoneUtc(26, 15, 59), 2, false}, {EdgeZoneUtc(26, 15, 59), 3, true},
        {EdgeZoneUtc(26, 16, 0), 1, true},   {EdgeZoneUtc(26, 16, 0), 2, true},   {EdgeZoneUtc(26, 16, 0), 3, true},
        {EdgeZoneUtc(27, 16, 0), 1, true},   {EdgeZoneUtc(27, 16, 0), 2, false},  {EdgeZoneUtc(28, 16, 0), 2, true},
    };
    for (const Case& c : cases) {
        now = c.at;
        const json::object reply = Zone(R"("operation":"enter","zoneType":)" + std::to_string(c.zone));
        EXPECT_EQ(Msg(reply), c.open ? "ok" : "今日未开放") << c.zone << " at " << c.at.time_since_epoch().count();
    }
}

// Progress is a pair of area and wave. Starting from [1,3], a win moves to the first wave of the
// next area, [2,1].
TEST_F(EdgeZoneServiceTest, AWonAreaAdvancesAndCreditsItsRewards) {
    Player(R"(,"flags":{"edgeZoneProgressDict":{"0":[1,3]}})");
    const json::object won = Zone(R"("operation":"finished","zoneType":0,"isWin":true)");
    ASSERT_EQ(Msg(won), "ok");
    json::object state = State();
    const json::array& progress = state["flags"].as_object()["edgeZoneProgressDict"].as_object()["0"].as_array();
    EXPECT_EQ(json::serialize(progress), "[2,1]");
    // Area 1: b = 1, d = 1.0 in single precision, so 1000 gold, 800 books, 5 badges, 10 crystals, 5 parts.
    EXPECT_EQ(json::serialize(state["gold"]), "\"1000\"");
    // Badges and crystals are stored as numbers, unlike gold, which is kept as a string and is
    // therefore compared with its quotes.
    EXPECT_EQ(state["snowFoxBadge"].as_int64(), 5);
    EXPECT_EQ(state["unpurifiedSpaceTimeCrystal"].as_int64(), 10);
    EXPECT_EQ(Held(state, 505001), 5);
    // The reply lists the item alone; gold, badges and crystals appear just in the state.
    EXPECT_EQ(json::serialize(won.at("data")), R"([{"$type":"PropData","id":505001,"count":5}])");

    // A loss keeps the best wave of the current area; a training keeps its own entry.
    ASSERT_EQ(Msg(Zone(R"("operation":"finished","zoneType":0,"isWin":false,"wave":2)")), "ok");
    // Wave 1 comes after a better wave 2 and must not lower it, so the entry ends as [2,2].
    ASSERT_EQ(Msg(Zone(R"("operation":"finished","zoneType":0,"isWin":false,"wave":1)")), "ok");
    ASSERT_EQ(Msg(Zone(R"("operation":"finished","zoneType":2,"isWin":true)")), "ok");
    // The reference progress points into the old state and must not be used after this assignment.
    state = State();
    json::object& zones = state["flags"].as_object()["edgeZoneProgressDict"].as_object();
    EXPECT_EQ(json::serialize(zones["0"]), "[2,2]");
    // Zone 2 had no entry before its win, so it counted as standing in area 1 and now stands at
    // [2,1], apart from zone 0.
    EXPECT_EQ(json::serialize(zones["2"]), "[2,1]");
    EXPECT_EQ(Held(state, 409008), 5);
}

TEST_F(EdgeZoneServiceTest, BadCallsAreRefusedAndChangeNothing) {
    now = EdgeZoneUtc(26, 10, 0);  // Saturday at UTC+8: only the strategic training
    // The record is set up for the collection cases: 48 accelerators in a capacity of 50 leave
    // room for two, so adding 3 is refused although five are in stock. The 1970 start time means
    // that no run is under way, so there is nothing to return from.
    Player(R"(,"exclusiveCollectData":{"memberUids":["m3",null,null,null,null,null],"packageCapacity":50,
              "acceleratorCount":48,"startTime":"1970-01-01T00:00:00+00:00"})");
    const std::string before = json::serialize(State());
    // Zone 0 can be finished but not entered. A lost run must name its wave, and 4 is more than
    // area 1 has. A team needs six entries, each null or the uuid of an owned member, without
    // repeats. Setting off with nothing but nulls and empty strings counts as choosing nobody.
    struct Case {
        const char* params;
        const char* msg;
    } cases[] = {
        {R"("operation":"enter","zoneType":1)", "今日未开放"},
        {R"("operation":"enter","zoneType":0)", "参数错误：zoneType"},
        {R"("operation":"enter","zoneType":4)", "参数错误：zoneType"},
        {R"("operation":"enter","zoneType":"3")", "参数错误：zoneType"},
        {R"("operation":"leave","zoneType":3)", "参数错误：operation"},
        {R"("operation":"finished","zoneType":5,"isWin":true)", "参数错误：zoneType"},
        {R"("operation":"finished","zoneType":0,"isWin":1)", "参数错误：isWin"},
        {R"("operation":"finished","zoneType":0,"isWin":false,"wave":4)", "参数错误：wave"},
        {R"("operation":"finished","zoneType":0,"isWin":false)", "参数错误：wave"},
        {R"("operation":"exclusive","action":"steal")", "参数错误：action"},
        {R"("operation":"exclusive","action":"saveTeam","memberUids":["m3","m5",null,null,null])", "参数错误：memberUids"},
        {R"("operation":"exclusive","action":"saveTeam","memberUids":["m3","m3",null,null,null,null])", "参数错误：memberUids"},
        {R"("operation":"exclusive","action":"saveTeam","memberUids":["m3","x9",null,null,null,null])", "参数错误：memberUids"},
        {R"("operation":"exclusive","action":"saveTeam","memberUids":["m3",7,null,null,null,null])", "参数错误：memberUids"},
        {R"("operation":"exclusive","action":"setoff","memberUids":[null,"",null,null,null,null])", "未选择派遣队员"},
        {R"("operation":"exclusive","action":"addAccelerator","addCount":3)", "物资已满"},
        {R"("operation":"exclusive","action":"addAccelerator","addCount":0)", "参数错误：addCount"},
        {R"("operation":"exclusive","action":"return")", "当前没有进行中的收集"},
    };
    // The calls go through Zone, so the collection cases spell out the exclusive operation
    // themselves.
    for (const Case& c : cases) EXPECT_EQ(Msg(Zone(c.params)), c.msg) << c.params;
    EXPECT_EQ(json::serialize(State()), before);
}

// Five are in stock, so 6 is refused and 2 leaves 3. The record has no accelerator count or start
// time yet, and both calls must cope with that.
TEST_F(EdgeZoneServiceTest, AcceleratorsNeedTheItemsAndNoRun) {
    Player(R"(,"exclusiveCollectData":{"memberUids":["m3","m5",null,null,null,null]})");
    const std::string before = json::serialize(State());
    EXPECT_EQ(Msg(Collect(R"("action":"addAccelerator","addCount":6)")), "物品不足");
    EXPECT_EQ(json::serialize(State()), before);
    ASSERT_EQ(Msg(Collect(R"("action":"addAccelerator","addCount":2)")), "ok");
    EXPECT_EQ(Held(State(), 409041), 3);
    ASSERT_EQ(Msg(Collect(R"("action":"setoff","memberUids":["m3","m5",null,null,null,null])")), "ok");
    // The snapshot is taken after setting off, since that call itself changes the record.
    const std::string running = json::serialize(State());
    // These calls have valid members and enough stock, so it is the run alone that blocks them.
    for (const char* params : {R"("action":"addAccelerator","addCount":1)",
                               R"("action":"setoff","memberUids":["m3",null,null,null,null,null])",
                               R"("action":"saveTeam","memberUids":["m4",null,null,null,null,null])"})
        EXPECT_EQ(Msg(Collect(params)), "收集中，无法操作") << params;
    EXPECT_EQ(json::serialize(State()), running);
}

TEST_F(EdgeZoneServiceTest, AReturnTurnsTheElapsedPackagesIntoExclusives) {
    Player(R"(,"exclusiveCollectData":{"memberUids":["m3","m5",null,null,null,null],"acceleratorCount":3})");
    ASSERT_EQ(Msg(Collect(R"("action":"setoff","memberUids":["m3","m5",null,null,null,null])")), "ok");
    // Rate 8, three accelerators: 63 minutes give 1008 points, one package; two accelerators are left.
    now += std::chrono::minutes(63) + std::chrono::seconds(30);
    // Without an accelerator, 63 minutes at rate 8 would give 504 points; doubled, they give the
    // 1008 above. The extra 30 seconds are a part of a minute which that sum leaves out.
    const json::object fetched = Collect(R"("action":"fetchData")");
    ASSERT_EQ(Msg(fetched), "ok");
    EXPECT_EQ(json::serialize(fetched.at("data").at("exclusives")),
              R"([{"rewardType":4,"itemId":409006,"rarity":0,"count":20}])");
    // Fetching showed the package without handing it out or ending the run, so the return still
    // pays the same 20.
    const json::object back = Collect(R"("action":"return")");
    ASSERT_EQ(Msg(back), "ok");
    EXPECT_EQ(json::serialize(back.at("data")), R"([{"$type":"MaterialData","id":409006,"count":20}])");
    json::object state = State();
    EXPECT_EQ(Held(state, 409006), 20);
    // The two unused accelerators go back to the stock of five, which was not touched because the
    // three came from the record.
    EXPECT_EQ(Held(state, 409041), 5 + 2);
    json::object& record = state["exclusiveCollectData"].as_object();
    EXPECT_EQ(record["acceleratorCount"].as_int64(), 0);
    // The start time goes back to 1970, the mark for no run, and so the second return below is
    // refused.
    EXPECT_EQ(json::serialize(record["startTime"]), R"("1970-01-01T00:00:00+00:00")");
    // The team stays in the record after the run ends.
    EXPECT_EQ(json::serialize(record["memberUids"]), R"(["m3","m5",null,null,null,null])");
    EXPECT_EQ(Msg(Collect(R"("action":"return")")), "当前没有进行中的收集");
}

}  // namespace

// "activity" "buyStoreItem" of the four timed activities and of the activity centre, over store
// tables of the test's own and the centre's fixture choices [0, 1, 2, 0, 1, 2].
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Buy sends a purchase, Held reads a material's count and Bought reads the purchase counter.
// Together they show the currency, the goods and the limit of one sale.
class EventStoreServiceTest : public EntryServiceFixture {
protected:
    EventStoreServiceTest() : EntryServiceFixture("event-store-service") {}
    void SetUp() override {
        // Row 0 may be bought twice. Row 1 has limitCount 0, which means no limit and not sold
        // out.
        const char* row = R"([{"index": 0, "goods": {"rewardType": 4, "itemId": 409001, "count": 2}, "price": 100, "limitCount": 2},
            {"index": 1, "goods": {"rewardType": 4, "itemId": 500002, "count": 1}, "price": 50, "limitCount": 0}])";
        // The four timed stores share the same rows and differ in the currency they take. The
        // tables are written before Start, so they are in place when the service comes up.
        for (const char* table : {"TA01StoreConfig", "TA02StoreConfig", "TA03StoreConfig", "TA04StoreConfig"}) Write(table, row);
        // The choice for a row is found by its index less one. Index 9 stands fourth here, where
        // the choice would be 0 and would fit its one goods, yet it is refused because position 8
        // lies past the six choices. Index 3 gets choice 2 but lists a single goods.
        Write("ActivityCenterStoreConfig", R"([
            {"index": 1, "goods": [{"rewardType": 4, "itemId": 409001, "count": 1}, {"rewardType": 4, "itemId": 409030, "count": 1}], "price": 10, "limitCount": 1},
            {"index": 2, "goods": [{"rewardType": 4, "itemId": 500001, "count": 2}, {"rewardType": 1, "count": 50}], "price": 5, "limitCount": 0},
            {"index": 3, "goods": [{"rewardType": 4, "itemId": 500001, "count": 2}], "price": 5, "limitCount": 0},
            {"index": 9, "goods": [{"rewardType": 4, "itemId": 500001, "count": 2}], "price": 5, "limitCount": 0}])");
        Start();
        for (const char* command : {"timedActivity01", "timedActivity02", "ta03", "ta04"})
            entry->SetActivityDuration(command, "2000-01-01T00:00:00+08:00", "2099-12-31T23:59:59+08:00");
        // The amounts sit on the edges the tests need: 409021 holds exactly the price of 100,
        // 409037 is one short of it, and the 15 of 409042 pay for one row at 5 and one at 10. Row
        // 0 of timedActivity01 already counts one purchase of its two.
        entry->SetGameData("u1", R"({"snowFoxBadge": 10, "itemDataDict": {"4": [
            {"$type": "MaterialData", "id": 409018, "count": 300}, {"$type": "MaterialData", "id": 409021, "count": 100},
            {"$type": "MaterialData", "id": 409037, "count": 99}, {"$type": "MaterialData", "id": 409039, "count": 100},
            {"$type": "MaterialData", "id": 409042, "count": 15}]},
            "TA01Data": {"storeBoughtCountDict": {"0": 1}}})");
    }
    // The index is inserted as raw JSON, which lets a case send a quoted "0" or null as well as a
    // number.
    json::object Buy(const std::string& command, const std::string& index) {
        return Call("activity", R"({"command":")" + command + R"(","operation":"buyStoreItem","index":)" + index + "}");
    }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Looks through every kind of item for the id. An id that is not stored reads as 0, the same
    // as a count that was spent completely.
    std::int64_t Held(int id) {
        // The state is kept in a local because the loop below walks references into it. Looping
        // over State() directly would leave them pointing into a destroyed temporary.
        const json::object state = State();
        for (const auto& kind : state.at("itemDataDict").as_object())
            for (const json::value& item : kind.value().as_array())
                if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    // Gives null when the record, its counter dictionary or the key is missing, so a row that was
    // never bought differs from a stored count of 0.
    json::value Bought(const char* record, const char* index) {
        const json::object state = State();
        const json::value* r = state.if_contains(record);
        const json::value* counts = r ? r->as_object().if_contains("storeBoughtCountDict") : nullptr;
        const json::value* v = counts ? counts->as_object().if_contains(index) : nullptr;
        return v ? *v : json::value(nullptr);
    }
};

TEST_F(EventStoreServiceTest, APurchaseTakesThePriceCountsItAndRepliesTheGoodsRecord) {
    // The store of ta03 is left out because its currency is one short of the price; the refusal
    // test uses it.
    const struct {
        const char* command;
        const char* record;
        int currency;
        std::int64_t held;
    } cases[] = {
        {"timedActivity01", "TA01Data", 409018, 300},
        {"timedActivity02", "TA02Data", 409021, 100},
        {"ta04", "TA04Data", 409039, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const json::object reply = Buy(c.command, "0");
        ASSERT_EQ(Msg(reply), "ok");
        const json::array& items = reply.at("data").as_array();
        // Stops the test here when the list is empty, since items[0] below needs an element.
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items[0].at("id"), json::value(409001));
        // The count is what this purchase gave and not the total held. The second store also
        // replies 2, although 4 are held by then.
        EXPECT_EQ(items[0].at("count"), json::value(2));
        EXPECT_EQ(Held(c.currency), c.held - 100);
    }
    EXPECT_EQ(Bought("TA01Data", "0"), json::value(2));  // the stored 1, raised
    EXPECT_EQ(Bought("TA02Data", "0"), json::value(1));  // a first purchase creates the key
    // Three stores gave 2 each, and all of them went to the same stored item.
    EXPECT_EQ(Held(409001), 6);
}

TEST_F(EventStoreServiceTest, TheCurrencyExactlyThePriceIsEnoughAndAnUnlimitedRowNeverSellsOut) {
    EXPECT_EQ(Msg(Buy("timedActivity02", "0")), "ok");  // 100 held, 100 the price
    EXPECT_EQ(Held(409021), 0);
    // Six purchases at 50 spend exactly the 300 held. ASSERT ends the loop at the first refusal
    // and prints its number.
    for (int i = 0; i < 6; ++i) ASSERT_EQ(Msg(Buy("timedActivity01", "1")), "ok") << i;
    // Purchases of an unlimited row are still counted.
    EXPECT_EQ(Bought("TA01Data", "1"), json::value(6));
}

TEST_F(EventStoreServiceTest, ARefusedPurchaseSaysWhyAndChangesNothing) {
    // Together with the seeded purchase this reaches the limit of 2. The snapshot is taken after
    // it, because this sale does change the state.
    ASSERT_EQ(Msg(Buy("timedActivity01", "0")), "ok");  // the second of two
    const std::string before = json::serialize(State());
    // Each case has one reason to fail. The sold-out row still finds 200 of its currency against a
    // price of 100, and the centre's rows cost 5 with 15 held, so money does not explain those
    // refusals. A quoted index and null are parameter errors, while 7 is a valid number without a
    // row.
    const struct {
        const char* command;
        const char* index;
        const char* msg;
    } cases[] = {
        {"timedActivity01", "0", "已达购买上限"},
        {"timedActivity01", "7", "商品不存在"},
        {"timedActivity01", "\"0\"", "参数错误：index"},
        {"timedActivity01", "null", "参数错误：index"},
        {"ta03", "0", "迷雾罗盘数量不足"},  // 99 held, 100 the price
        {"center", "0", "商品不存在"},
        {"center", "9", "商品不存在"},  // no choice of the period for its position
        {"center", "3", "商品不存在"},  // its choice 2 is past its one goods
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.index);
        EXPECT_EQ(Msg(Buy(c.command, c.index)), c.msg);
    }
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(EventStoreServiceTest, TheTimedStoresSellUntilADayAfterTheEnd) {
    // Both cases run on the real clock, which lies before the first period and far after the
    // second.
    const struct {
        const char* start;
        const char* end;
        const char* msg;
    } cases[] = {
        {"2099-01-01T00:00:00+08:00", "2099-01-10T23:59:59+08:00", "活动尚未开始"},
        {"2000-01-01T00:00:00+08:00", "2000-01-10T23:59:59+08:00", "活动已结束"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg);
        // The dates set by the last case stay in force after the loop, and the purchase on the
        // grace day depends on them.
        entry->SetActivityDuration("timedActivity01", c.start, c.end);
        EXPECT_EQ(Msg(Buy("timedActivity01", "1")), c.msg);
    }
    // 12:00 UTC is 20:00 at UTC+8, about twenty hours after the end on 10 January at 23:59:59. The
    // clock is set after the loop because the refusals above need the real time.
    entry->SetClock([] { return std::chrono::sys_days{std::chrono::year{2000} / 1 / 11} + std::chrono::hours(12); });
    EXPECT_EQ(Msg(Buy("timedActivity01", "1")), "ok");  // the grace day, 11 January at 20:00 (UTC+8)
}

TEST_F(EventStoreServiceTest, TheCentreSellsThePeriodsAlternativeAsARewardResponse) {
    // Row 2 sits at position 1, whose choice is 1: the badges.
    const json::object badges = Buy("center", "2");
    ASSERT_EQ(Msg(badges), "ok");
    // The row gives no itemId or rarity for the badges, and the reply fills both with 0.
    EXPECT_EQ(badges.at("data").at("rewards"),
              json::parse(R"([{"rewardType": 1, "itemId": 0, "rarity": 0, "count": 50}])"));
    // Badges are a plain number in the state, so there is no item record to send back.
    EXPECT_TRUE(badges.at("data").at("itemDatas").as_array().empty());
    // The 10 seeded badges and the 50 bought.
    EXPECT_EQ(State().at("snowFoxBadge"), json::value(60));
    // Row 1's choice is 0: the first goods, its item record in the reply.
    const json::object ticket = Buy("center", "1");
    ASSERT_EQ(Msg(ticket), "ok");
    EXPECT_EQ(ticket.at("data").at("itemDatas").as_array().at(0).at("id"), json::value(409001));
    EXPECT_EQ(Held(409042), 0);  // 15 less 5 and 10
    // The centre keeps its counts in a record of its own, under the row's index "1" and not its
    // position 0.
    EXPECT_EQ(Bought("activityCenterData", "1"), json::value(1));
    // No currency is left either, so this also shows that the limit is checked before the price.
    EXPECT_EQ(Msg(Buy("center", "1")), "已达购买上限");
}

}  // namespace

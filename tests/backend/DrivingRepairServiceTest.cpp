// The driving game's repair commands of the entry service: the tool pack and the removal of one tool
// or revive device.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

class DrivingRepairServiceTest : public EntryServiceFixture {
protected:
    DrivingRepairServiceTest() : EntryServiceFixture("driving-repair-service") {}
    // Does not start the service, so a test can still replace the price table. Each test calls
    // Start itself, and does so before Hold, which needs the entry object.
    void SetUp() override { Write("MaterialData", R"([{"id":409005,"name":"修车工具","buyPriceBadge":20}])"); }
    // `badges` snow-fox badges and the materials held, as {id: count}.
    void Hold(std::int64_t badges, const json::object& materials) {
        // JSON keys are strings, so each id is turned back into a number for its stored entry.
        // With no materials the list is stored empty.
        json::array list;
        for (const auto& [id, count] : materials)
            list.push_back(json::object{{"$type", "MaterialData"}, {"id", std::stoi(std::string(id))}, {"count", count}});
        entry->SetGameData("u1", json::serialize(json::object{{"snowFoxBadge", badges},
                                                              {"itemDataDict", json::object{{"4", list}}}}));
    }
    // Gives 0 both when the entry is gone and when its count is 0, so the tests do not depend on
    // how a used-up item is stored.
    static std::int64_t HeldOf(const json::object& state, int id) {
        const json::value* list = state.at("itemDataDict").as_object().if_contains("4");
        if (list)
            for (const json::value& item : list->as_array())
                if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
};

// At a price of 20 a pack costs 5 * 20 = 100 badges. The cases pay exactly that, pay it from 250
// with two tools already held (150 and 7 left), and fall one badge short, which must change
// neither number.
TEST_F(DrivingRepairServiceTest, APackCostsFiveTimesTheToolsBadgePriceAndAddsFiveTools) {
    Start();
    const struct {
        std::int64_t badges, tools;
        std::string msg;
        std::int64_t badgesAfter, toolsAfter;
    } cases[] = {{100, 0, "ok", 0, 5}, {250, 2, "ok", 150, 7}, {99, 0, "雪狐徽章余额不足", 99, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badges);
        Hold(c.badges, c.tools ? json::object{{"409005", c.tools}} : json::object{});
        EXPECT_EQ(Msg(Call("battle", R"({"command":"buyRepairTools"})")), c.msg);
        const json::object state = State();
        EXPECT_EQ(state.at("snowFoxBadge").to_number<std::int64_t>(), c.badgesAfter);
        EXPECT_EQ(HeldOf(state, 409005), c.toolsAfter);
    }
}

TEST_F(DrivingRepairServiceTest, WithoutAPriceInTheTableNoPackIsSold) {
    // Replaces the table from SetUp before the service starts. With 1000 badges in hand, the
    // refusal cannot be about the balance.
    Write("MaterialData", "[]");
    Start();
    Hold(1000, {});
    EXPECT_EQ(Msg(Call("battle", R"({"command":"buyRepairTools"})")), "修车工具不可购买");
    EXPECT_EQ(State().at("snowFoxBadge").to_number<std::int64_t>(), 1000);
}

// One call takes one piece: two tools become one, and the single device is used up.
TEST_F(DrivingRepairServiceTest, OneHeldToolOrReviveDeviceIsRemoved) {
    Start();
    Hold(0, {{"409005", 2}, {"409010", 1}});
    ASSERT_EQ(Msg(Call("warehouse", R"({"command":"removeItem","id":409005})")), "ok");
    ASSERT_EQ(Msg(Call("warehouse", R"({"command":"removeItem","id":409010})")), "ok");
    const json::object state = State();
    EXPECT_EQ(HeldOf(state, 409005), 1);
    EXPECT_EQ(HeldOf(state, 409010), 0);
}

TEST_F(DrivingRepairServiceTest, AnotherIdAnItemNotHeldOrABadIdIsRefusedAndChangesNothing) {
    Start();
    // 409011 is held three times and still refused, so that refusal depends on the id and not on
    // the stock. 409010 may be removed but is not held, which gives the other message.
    Hold(50, {{"409005", 1}, {"409011", 3}});
    const std::string before = json::serialize(State());
    const struct {
        std::string params, msg;
    } cases[] = {
        {R"({"command":"removeItem","id":409011})", "该物品不能移除"},
        {R"({"command":"removeItem","id":409010})", "物品数量不足"},
        {R"({"command":"removeItem"})", "参数错误：id"},
        {R"({"command":"removeItem","id":"409005"})", "参数错误：id"},
        {R"({"command":"removeItem","id":-1})", "参数错误：id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        EXPECT_EQ(Msg(Call("warehouse", c.params)), c.msg);
    }
    // One comparison after the loop covers all the refused calls.
    EXPECT_EQ(json::serialize(State()), before);
}

}  // namespace

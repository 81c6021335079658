// The store commands of the entry service: the daily goods at a reached stage with the client's
// equipment ids, purchases charged by the client's price rule, the free equipment, the refresh
// charges, the HR store, the ad ticket; refusals change nothing.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

class StoreServiceTest : public EntryServiceFixture {
protected:
    StoreServiceTest() : EntryServiceFixture("store-service") {}
    void SetUp() override {
        Write("StoreConfig", R"([
          {"index":1,"paymentType":0,"generateInfos":[{"id":400001,"count":3,"discountRange":[2,2]},{"id":400001,"count":3,"discountRange":[6,6]}]},
          {"index":2,"paymentType":0,"generateInfos":[{"id":0,"count":1,"discountRange":[0,0]},{"id":400001,"count":1,"discountRange":[0,0]}]},
          {"index":3,"paymentType":1,"generateInfos":[{"id":409014,"count":1,"discountRange":[3,3]},{"id":0,"count":1,"discountRange":[1,1]}]}])");
        Write("MaterialData", R"([{"id":400001,"buyPriceGold":"1000"},{"id":409014,"buyPriceBadge":15},
          {"id":409005,"buyPriceBadge":5},{"id":409023,"buyPriceBadge":6},{"id":400006,"buyPriceGold":"10"}])");
        Write("WeaponData", R"([{"id":100001,"rarity":2,"rank":1,"buyPriceGold":"500"},{"id":100002,"rarity":1,"rank":1,"buyPriceGold":"300"}])");
        Start();
    }
    void Hold(const json::object& extra) {
        json::object state{{"gold", "10000"}, {"snowFoxBadge", 500}, {"topChapter", 2}, {"topLevel", 8},
                           {"itemDataDict", json::object{{"4", json::array{json::object{{"$type", "MaterialData"}, {"id", 409006}, {"count", 30}},
                                                                            json::object{{"$type", "MaterialData"}, {"id", 409002}, {"count", 2}}}}}}};
        for (const auto& [k, v] : extra) state[k] = v;
        entry->SetGameData("u1", json::serialize(state));
    }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    static std::int64_t HeldOf(const json::object& state, int id) {
        const json::value* list = state.at("itemDataDict").as_object().if_contains(std::to_string(id / 100000));
        std::int64_t count = 0;
        if (list)
            for (const json::value& item : list->as_array())
                if (item.at("id").as_int64() == id) count += item.as_object().contains("count") ? item.at("count").as_int64() : 1;
        return count;
    }
    json::object Refresh(int stage, const std::string& ids) {
        return Call("warehouse", R"({"command":"refreshStore","manufactureLevel":1,"storeStage":)" + std::to_string(stage) +
                                     R"(,"equipmentIds":)" + ids + "}");
    }
};

TEST_F(StoreServiceTest, TheGoodsComeFromTheTableAtTheStageWithTheSentEquipment) {
    Hold({});
    const json::object reply = Refresh(1, "[100001,100002]");
    ASSERT_EQ(Msg(reply), "ok");
    const json::array& goods = reply.at("data").as_array();
    ASSERT_EQ(goods.size(), 4u);
    EXPECT_EQ(goods[0].at("data").at("id").as_int64(), 100001);  // the free equipment first
    EXPECT_EQ(goods[1].at("data").at("id").as_int64(), 400001);
    EXPECT_EQ(goods[1].at("discount").as_int64(), 2);
    EXPECT_EQ(goods[2].at("data").at("id").as_int64(), 100002);  // the row of id 0
    EXPECT_EQ(goods[3].at("data").at("id").as_int64(), 409014);
    EXPECT_EQ(goods[3].at("paymentType").as_int64(), 1);
    const json::object state = State();
    EXPECT_EQ(state.at("storeItems").as_array(), goods);
    EXPECT_TRUE(state.at("flags").at("dailyAutoRefreshStore").as_bool());
    // Stage 2 has one row of id 0 and was reached by 2-8.
    const json::object second = Refresh(2, "[100001,100002]");
    ASSERT_EQ(Msg(second), "ok");
    EXPECT_EQ(second.at("data").as_array().size(), 4u);
}

TEST_F(StoreServiceTest, ABadRefreshIsRefusedAndChangesNothing) {
    Hold({{"topChapter", 2}, {"topLevel", 7}});
    const std::string before = json::serialize(State());
    const struct {
        std::string params, msg;
    } cases[] = {
        {R"({"command":"refreshStore","manufactureLevel":1,"storeStage":2,"equipmentIds":[100001,100002]})", "商店等级未解锁"},
        {R"({"command":"refreshStore","manufactureLevel":1,"storeStage":1,"equipmentIds":[100001]})", "参数错误：equipmentIds"},
        {R"({"command":"refreshStore","manufactureLevel":1,"storeStage":1,"equipmentIds":[100001,100002,100001]})", "参数错误：equipmentIds"},
        {R"({"command":"refreshStore","manufactureLevel":1,"storeStage":1,"equipmentIds":[100001,400001]})", "参数错误：equipmentIds"},
        {R"({"command":"refreshStore","manufactureLevel":1,"storeStage":1,"equipmentIds":"100001"})", "参数错误：equipmentIds"},
        {R"({"command":"refreshStore","manufactureLevel":1,"storeStage":0,"equipmentIds":[100001,100002]})", "参数错误：storeStage"},
        {R"({"command":"refreshStore","manufactureLevel":1,"storeStage":6,"equipmentIds":[100001,100002]})", "参数错误：storeStage"},
        {R"({"command":"refreshStore","storeStage":1,"equipmentIds":[100001,100002]})", "参数错误：manufactureLevel"},
        {R"({"command":"buyStoreItem","index":0})", "参数错误：index"},
        {R"({"command":"buyMRDItem","index":"0"})", "参数错误：index"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        EXPECT_EQ(Msg(Call("warehouse", c.params)), c.msg);
    }
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(StoreServiceTest, TheDaysFirstRefreshesAreFreeAndLaterOnesCostAHundredBadges) {
    Hold({{"snowFoxBadge", 199}});
    for (const auto& [badges, msg] : {std::pair{199, "ok"}, std::pair{199, "ok"}, std::pair{99, "ok"}, std::pair{99, "雪狐徽章余额不足"}}) {
        EXPECT_EQ(Msg(Refresh(1, "[100001,100002]")), msg);
        EXPECT_EQ(State().at("snowFoxBadge").to_number<int>(), badges);
    }
    EXPECT_TRUE(State().at("flags").at("dailyRefreshStoreAdsWatched").as_bool());
}

TEST_F(StoreServiceTest, PurchasesChargeTheClientsPriceOnceAndTheFreeEquipmentNothing) {
    Hold({});
    ASSERT_EQ(Msg(Refresh(1, "[100001,100002]")), "ok");
    // Free equipment: index 0, nothing charged, the piece added.
    ASSERT_EQ(Msg(Call("warehouse", R"({"command":"buyStoreItem","index":0})")), "ok");
    json::object state = State();
    EXPECT_EQ(std::string(state.at("gold").as_string()), "10000");
    EXPECT_EQ(HeldOf(state, 100001), 1);
    // Gold: 1000 x (10 - 2) x 3 / 10.
    ASSERT_EQ(Msg(Call("warehouse", R"({"command":"buyStoreItem","index":1})")), "ok");
    state = State();
    EXPECT_EQ(std::string(state.at("gold").as_string()), "7600");
    EXPECT_EQ(HeldOf(state, 400001), 3);
    // Equipment for gold: 300 x 2^0, whole.
    ASSERT_EQ(Msg(Call("warehouse", R"({"command":"buyStoreItem","index":2})")), "ok");
    EXPECT_EQ(std::string(State().at("gold").as_string()), "7300");
    // Badges: 15 x 0.7 = 10.5, rounded to 10.
    ASSERT_EQ(Msg(Call("warehouse", R"({"command":"buyStoreItem","index":3})")), "ok");
    state = State();
    EXPECT_EQ(state.at("snowFoxBadge").to_number<int>(), 490);
    EXPECT_EQ(HeldOf(state, 409014), 1);
    for (const json::value& goods : state.at("storeItems").as_array()) EXPECT_TRUE(goods.at("sold").as_bool());
    const std::string before = json::serialize(state);
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"buyStoreItem","index":3})")), "商品已售出");
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"buyStoreItem","index":4})")), "参数错误：index");
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"buyMRDItem","index":1})")), "参数错误：index");
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(StoreServiceTest, ShortFundsAreRefused) {
    Hold({{"gold", "2399"}, {"snowFoxBadge", 9}});
    ASSERT_EQ(Msg(Refresh(1, "[100001,100002]")), "ok");
    const std::string before = json::serialize(State());
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"buyStoreItem","index":1})")), "金币不足");
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"buyStoreItem","index":3})")), "雪狐徽章余额不足");
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(StoreServiceTest, TheHrStoreIsDrawnByTheBackendAndBoughtWithHrPoints) {
    Hold({});
    const json::object reply = Call("warehouse", R"({"command":"refreshMRD"})");
    ASSERT_EQ(Msg(reply), "ok");
    const json::array& goods = reply.at("data").as_array();
    ASSERT_EQ(goods.size(), 3u);  // 409005, 409014 and 409023 of the table; 400006 has no badge price
    for (const json::value& g : goods) EXPECT_EQ(g.at("paymentType").as_int64(), 2);
    EXPECT_TRUE(State().at("flags").at("dailyAutoRefreshMRD").as_bool());
    // 409005 x 1 at badge price 5: 25 points.
    ASSERT_EQ(Msg(Call("warehouse", R"({"command":"buyMRDItem","index":0})")), "ok");
    json::object state = State();
    EXPECT_EQ(HeldOf(state, 409006), 5);
    EXPECT_EQ(HeldOf(state, 409005), 1);
    EXPECT_TRUE(state.at("MRDItems").at(0).at("sold").as_bool());
    // 409014 x 2 at 15, discount 1: 0.9 x 15 x 2 x 5 = 135 points, 5 held.
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"buyMRDItem","index":1})")), "人力资源点不足");
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"buyStoreItem","index":1})")), "参数错误：index");
    EXPECT_EQ(HeldOf(State(), 409006), 5);
}

TEST_F(StoreServiceTest, AnAdTicketHeldIsRemoved) {
    Hold({});
    ASSERT_EQ(Msg(Call("warehouse", R"({"command":"removeItem","id":409002})")), "ok");
    ASSERT_EQ(Msg(Call("warehouse", R"({"command":"removeItem","id":409002})")), "ok");
    EXPECT_EQ(HeldOf(State(), 409002), 0);
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"removeItem","id":409002})")), "物品数量不足");
}

}  // namespace

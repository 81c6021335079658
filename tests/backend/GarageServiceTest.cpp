// "data" "garage" over a stored game state: the system parts' upgrade paid with item 409016 and the
// refit page's first opening, called as the client calls them.
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

class GarageServiceTest : public EntryServiceFixture {
protected:
    GarageServiceTest() : EntryServiceFixture("garage-service") {}
    void SetUp() override { Start(); }
    // The player holds `items` of 409016 and these part levels.
    void Give(int items, const std::string& levels) {
        json::array materials;
        if (items > 0) materials.push_back({{"$type", "MaterialData"}, {"id", 409016}, {"count", items}});
        entry->SetGameData("u1", json::serialize(json::object{
                                     {"garageData", {{"systemUpgradeDict", json::parse(levels)}}},
                                     {"itemDataDict", {{"4", materials}}}}));
    }
    json::object Upgrade(const std::string& part) {
        return Call("data", R"({"command":"garage","operation":"systemUpgrade","part":)" + part + "}");
    }
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    static std::int64_t Items(const json::object& state) {
        const json::value* list = state.at("itemDataDict").as_object().if_contains("4");
        if (list)
            for (const json::value& item : list->as_array())
                if (item.at("id").as_int64() == 409016) return item.at("count").as_int64();
        return 0;
    }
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
    for (const Case c : {Case{"4", "参数错误：part"}, Case{"-1", "参数错误：part"}, Case{"\"1\"", "参数错误：part"},
                         Case{"null", "参数错误：part"}, Case{"1.5", "参数错误：part"}, Case{"0", "已满级"}}) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(Msg(Upgrade(c.part)), c.msg);
    }
    EXPECT_EQ(Msg(Call("data", R"({"command":"garage","part":1})")), "参数错误：operation");
    EXPECT_EQ(Msg(Call("data", R"({"command":"garage","operation":"refit","action":"sell"})")), "参数错误：action");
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
    for (const Case c : {Case{"{}", "3", 2, 1, 0}, Case{R"({"1": 50})", "1", 110, 51, 8},
                         Case{R"({"2": 99})", "2", 200, 100, 0}, Case{R"({"0": 7})", "0", 20, 8, 4}}) {
        SCOPED_TRACE(c.levels);
        Give(c.items, c.levels);
        ASSERT_EQ(Msg(Upgrade(c.part)), "ok");
        const json::object state = State();
        EXPECT_EQ(Level(state, c.part), c.level);
        EXPECT_EQ(Items(state), c.left);
    }
    Give(2, "{}");
    ASSERT_EQ(Msg(Upgrade("3")), "ok");
    EXPECT_EQ(Msg(Upgrade("3")), "物品数量不足");  // level 1 costs 4, nothing is left
    EXPECT_EQ(Level(State(), "3"), 1);
}

TEST_F(GarageServiceTest, TheFirstOpeningOfTheRefitPageIsKept) {
    Give(0, "{}");
    ASSERT_EQ(Msg(Call("data", R"({"command":"garage","operation":"refit","action":"useFeature"})")), "ok");
    EXPECT_FALSE(State().at("garageData").at("refitData").at("isNewFeature").as_bool());
}

}  // namespace

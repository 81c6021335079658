// "data" "adPackage" over a stored game state: the next package of a series from the client's table
// once the cooldown has passed, its rewards credited and the next time set from its own cooldown.
#include <chrono>
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;
using namespace std::chrono_literals;

// Badges 20, 30, 40 with cooldowns 30, 90 and 10 minutes; debris 10 and 15 with 60 and 5.
constexpr const char* AD_PACKAGE_ROWS = R"([
  {"type":0,"index":1,"rewards":[{"rewardType":1,"itemId":0,"count":20}],"cooldownMinutes":30},
  {"type":0,"index":2,"rewards":[{"rewardType":1,"itemId":0,"count":30}],"cooldownMinutes":90},
  {"type":0,"index":3,"rewards":[{"rewardType":1,"itemId":0,"count":40}],"cooldownMinutes":10},
  {"type":1,"index":1,"rewards":[{"rewardType":4,"itemId":408001,"count":10}],"cooldownMinutes":60},
  {"type":1,"index":2,"rewards":[{"rewardType":4,"itemId":408001,"count":15}],"cooldownMinutes":5}])";

// 2026-12-28T10:00:00Z.
const std::chrono::system_clock::time_point AD_PACKAGE_NOW{std::chrono::sys_days{std::chrono::year(2026) / 12 / 28} + 10h};

// Each test stores a small game state with Hold, asks for a package and compares the reply and the
// state. The five rows written in SetUp give three badge packages and two debris packages.
class AdPackageServiceTest : public EntryServiceFixture {
protected:
    AdPackageServiceTest() : EntryServiceFixture("ad-package-service") {}
    void SetUp() override {
        Write("AdPackageConfig", AD_PACKAGE_ROWS);
        Start();
        entry->SetClock([this] { return now; });
    }
    // Replaces the player's stored data with just these two entries. adData is raw JSON, so a
    // count or time left out is truly absent from the stored text.
    void Hold(const std::string& adData, int badges = 5) {
        entry->SetGameData("u1", R"({"snowFoxBadge":)" + std::to_string(badges) + R"(,"adData":)" + adData + "}");
    }
    // The operation is raw JSON too: a name needs its own quotes, which is what allows null and 1
    // to be sent.
    json::object Receive(const std::string& operation) {
        return Call("data", R"({"command":"adPackage","operation":)" + operation + "}");
    }
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    static std::string Text(const json::object& state, const char* key) {
        return std::string(state.at("adData").at(key).as_string());
    }

    std::chrono::system_clock::time_point now = AD_PACKAGE_NOW;
};

TEST_F(AdPackageServiceTest, BadRequestsAreRefusedAndChangeNothing) {
    struct Case {
        const char* adData;
        const char* operation;
        const char* msg;
    };
    // A count of 3 has used up the three badge packages, and 7 lies well past the two debris ones,
    // yet both get the same answer. For the waits, 10:00:01 is one second ahead of the clock, and
    // 18:30 at +08:00 is 10:30 UTC, half an hour ahead.
    for (const Case c : {Case{"{}", "\"receiveGold\"", "参数错误：operation"}, Case{"{}", "null", "参数错误：operation"},
                         Case{"{}", "1", "参数错误：operation"},
                         Case{R"({"badgeAdReceiveCount":3})", "\"receiveBadge\"", "广告礼包已全部领取"},
                         Case{R"({"chipAdReceiveCount":7})", "\"receiveChip\"", "广告礼包已全部领取"},
                         Case{R"({"badgeAdReceiveCount":1,"badgeAdNextTime":"2026-12-28T10:00:01+00:00"})",
                              "\"receiveBadge\"", "礼包冷却中"},
                         Case{R"({"chipAdNextTime":"2026-12-28T18:30:00+08:00"})", "\"receiveChip\"", "礼包冷却中"}}) {
        SCOPED_TRACE(std::string(c.adData) + c.operation);
        Hold(c.adData);
        // Taken after Hold, which itself rewrites the state, so that a difference can only come
        // from the request.
        const std::string before = json::serialize(State());
        EXPECT_EQ(Msg(Receive(c.operation)), c.msg);
        EXPECT_EQ(json::serialize(State()), before);
    }
    // Receive puts an operation into each request, so the one without it is sent directly.
    EXPECT_EQ(Msg(Call("data", R"({"command":"adPackage"})")), "参数错误：operation");
}

// One package already taken selects the second row: 30 badges on top of the 5 held make 35, and
// its 90 minutes set the next time. The stored time equals the clock, which shows that a wait is
// over at the very moment it names.
TEST_F(AdPackageServiceTest, ThePackageTakenSetsTheWaitAndItsRewardsAreCredited) {
    Hold(R"({"badgeAdReceiveCount":1,"badgeAdNextTime":"2026-12-28T10:00:00+00:00"})");
    const json::object reply = Receive("\"receiveBadge\"");
    ASSERT_EQ(Msg(reply), "ok");
    const json::array& rewards = reply.at("data").at("rewards").as_array();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].at("rewardType").as_int64(), 1);
    EXPECT_EQ(rewards[0].at("count").as_int64(), 30);
    const json::object state = State();
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 35);
    EXPECT_EQ(state.at("adData").at("badgeAdReceiveCount").as_int64(), 2);
    EXPECT_EQ(Text(state, "badgeAdNextTime"), "2026-12-28T11:30:00+00:00");  // the second package's 90 minutes

    // 11:29 is still refused and 11:30 is accepted, the same boundary reached by moving the clock.
    now += 89min;
    EXPECT_EQ(Msg(Receive("\"receiveBadge\"")), "礼包冷却中");
    now += 1min;
    ASSERT_EQ(Msg(Receive("\"receiveBadge\"")), "ok");
    // The third row adds its 40 badges to the 35.
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 75);
    // The third package's ten minutes have passed too, so the refusal comes from the series being
    // used up and not from the wait.
    now += 10min;
    EXPECT_EQ(Msg(Receive("\"receiveBadge\"")), "广告礼包已全部领取");
}

// With neither count nor time stored, the first debris package is given at once.
TEST_F(AdPackageServiceTest, AChipPackageStacksItsDebrisAndAnswersTheItemRecord) {
    Hold("{}");
    const json::object reply = Receive("\"receiveChip\"");
    ASSERT_EQ(Msg(reply), "ok");
    const json::array& items = reply.at("data").at("itemDatas").as_array();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].at("id").as_int64(), 408001);
    const json::object state = State();
    EXPECT_EQ(state.at("adData").at("chipAdReceiveCount").as_int64(), 1);
    // The first debris row waits 60 minutes, counted from the clock's 10:00.
    EXPECT_EQ(Text(state, "chipAdNextTime"), "2026-12-28T11:00:00+00:00");
    // Hold stored no items, so the 10 pieces come from this package alone.
    EXPECT_EQ(state.at("itemDataDict").at("4").as_array().at(0).at("count").as_int64(), 10);
    EXPECT_FALSE(state.at("adData").as_object().contains("badgeAdReceiveCount")) << "the other series is untouched";
}

}  // namespace

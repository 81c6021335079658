// The special event's repeat-mode start in the entry service, called as the client calls it: open
// only once every normal box is open, once, the received rewards emptied and the rest of the record kept.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

class SpecialEventServiceTest : public EntryServiceFixture {
protected:
    SpecialEventServiceTest() : EntryServiceFixture("special-event-service") {}
    void SetUp() override {
        Write("SpecialEventRewardConfig", R"([{"eventId": 1, "index": 1, "rewards": []}, {"eventId": 1, "index": 2, "rewards": []},
            {"eventId": 2, "index": 1, "rewards": []}])");
        Start();
    }
    void Store(const std::string& record) {
        entry->SetGameData("u1", R"({"gold": 5, "specialEventData": )" + record + "}");
    }
    std::string StartRepeatMode() {
        const json::object reply = Call("battle", R"({"command":"specialEventStartRepeatMode"})");
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
};

TEST_F(SpecialEventServiceTest, EveryBoxOpenStartsTheRepeatModeOnceAndEmptiesTheReceivedRewards) {
    Store(R"({"currentEventId": 2, "receivedRewardsDict": {"1": [2, 1], "2": [1], "3": [4]}, "amplifications": [0, 0],
        "memberHpDict": {"m1": 0}, "repeatModeOn": false})");
    ASSERT_EQ(StartRepeatMode(), "ok");
    const json::object stored = State().at("specialEventData").as_object();
    EXPECT_EQ(stored.at("repeatModeOn"), json::value(true));
    EXPECT_EQ(stored.at("receivedRewardsDict"), json::object());
    EXPECT_EQ(stored.at("currentEventId"), json::value(2));
    EXPECT_EQ(stored.at("amplifications"), json::parse("[0, 0]"));
    EXPECT_EQ(stored.at("memberHpDict"), json::parse(R"({"m1": 0})"));
    EXPECT_EQ(State().at("gold"), json::value(5));

    const std::string after = json::serialize(State());
    EXPECT_EQ(StartRepeatMode(), "重复模式已开启");
    EXPECT_EQ(json::serialize(State()), after) << "a refused start changes nothing";
}

TEST_F(SpecialEventServiceTest, AnUnpaidNormalRowRefusesTheStartAndChangesNothing) {
    const char* records[] = {
        R"({"receivedRewardsDict": {"1": [1, 2]}})",
        R"({"receivedRewardsDict": {"1": [1, 2], "2": []}})",
        R"({"receivedRewardsDict": {}})",
        R"({"currentEventId": -1})",
        R"({"receivedRewardsDict": {"1": [1, 2], "2": ["1"]}})",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        Store(record);
        const std::string before = json::serialize(State());
        EXPECT_EQ(StartRepeatMode(), "还有未领取的宝箱奖励");
        EXPECT_EQ(json::serialize(State()), before);
    }
}

}  // namespace

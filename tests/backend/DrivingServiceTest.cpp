// The driving game's commands of the entry service, called as the client calls them.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

class DrivingServiceTest : public EntryServiceFixture {
protected:
    DrivingServiceTest() : EntryServiceFixture("driving-service") {}
    // The player starts with 5 crystals, travel ids 1 and 2 already received and a small special
    // event record. The tests below count from these values or check that they survive.
    void SetUp() override {
        Start();
        entry->SetGameData("u1", R"({"unpurifiedSpaceTimeCrystal": 5, "TA03Data": {"travelUSTCReceivedIds": [1, 2]},
            "specialEventData": {"currentEventId": 1, "posX": 0, "posY": 0}})");
    }
    // Code 1 is success. For other codes the message itself is returned, so refusals can be
    // compared by text.
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
};

// The uploaded record replaces the one from SetUp as a whole; nothing of the old event 1 is merged
// in.
TEST_F(DrivingServiceTest, ASpecialEventRecordOfTheRightShapeIsStoredWhole) {
    const std::string record = R"({"currentEventId":2,"receivedRewardsDict":{"2":[1,3]},"posX":2.12,"posY":-7.5,
        "rotation":90,"memberHpDict":{"m-1":40},"monsterHpDict":{"1":{"0":50}},"amplifications":[3],
        "hiddenComponentIds":["box-1"],"repeatModeOn":true})";
    const json::object reply = Call("battle", R"({"command":"uploadSpecialEventData","specialEventData":)" + record + "}");
    ASSERT_EQ(Msg(reply), "ok");
    // Parsed values are compared, so the order of keys and the line breaks in the literal do not
    // matter.
    EXPECT_EQ(State().at("specialEventData"), json::parse(record));
}

// Each case breaks one rule and expects the message to name the field at fault: a position sent as
// a string, 101 as a member's hit points, a reward key that is not a number, a component id that
// is not a string, and a key the record does not know.
TEST_F(DrivingServiceTest, AMalformedSpecialEventRecordIsRefusedAndChangesNothing) {
    const std::string before = json::serialize(State());
    const struct {
        std::string params, msg;
    } cases[] = {
        {R"({"command":"uploadSpecialEventData"})", "参数错误：specialEventData"},
        {R"({"command":"uploadSpecialEventData","specialEventData":[1]})", "参数错误：specialEventData"},
        {R"({"command":"uploadSpecialEventData","specialEventData":{"posX":"1"}})", "参数错误：specialEventData.posX"},
        {R"({"command":"uploadSpecialEventData","specialEventData":{"memberHpDict":{"a":101}}})",
         "参数错误：specialEventData.memberHpDict"},
        {R"({"command":"uploadSpecialEventData","specialEventData":{"receivedRewardsDict":{"x":[1]}}})",
         "参数错误：specialEventData.receivedRewardsDict"},
        {R"({"command":"uploadSpecialEventData","specialEventData":{"hiddenComponentIds":[1]}})",
         "参数错误：specialEventData.hiddenComponentIds"},
        {R"({"command":"uploadSpecialEventData","specialEventData":{"gold":1}})", "参数错误：specialEventData.gold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        EXPECT_EQ(Msg(Call("battle", c.params)), c.msg);
    }
    // The event stored by SetUp must still be there after the refused uploads.
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(DrivingServiceTest, TravelCrystalsAreGrantedOnceAndCountedAsCrystals) {
    // The cases share one state. In the first, 2 was already received and 3 is sent twice but
    // counts once, so 3 and 4 are new and 5 crystals become 7. Sending the ids again adds nothing,
    // and an empty list is accepted.
    const struct {
        std::string ids;
        std::int64_t crystals;
        std::string stored;
    } cases[] = {{"[2,3,3,4]", 7, "[1,2,3,4]"}, {"[1,2,3,4]", 7, "[1,2,3,4]"}, {"[]", 7, "[1,2,3,4]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids);
        const json::object reply = Call("activity", R"({"command":"ta03","operation":"receiveUSTC","ustcIds":)" + c.ids + "}");
        ASSERT_EQ(Msg(reply), "ok");
        EXPECT_TRUE(reply.at("data").is_array());
        const json::object state = State();
        EXPECT_EQ(state.at("unpurifiedSpaceTimeCrystal").to_number<std::int64_t>(), c.crystals);
        EXPECT_EQ(state.at("TA03Data").at("travelUSTCReceivedIds"), json::parse(c.stored));
    }
}

TEST_F(DrivingServiceTest, TheCrystalCountStopsAtTheLargest32BitNumber) {
    // Three new ids on top of 2147483646 would give 2147483649, so the count has to be held at
    // 2147483647. TA03Data has no id list here, which must work like an empty one.
    entry->SetGameData("u1", R"({"unpurifiedSpaceTimeCrystal": 2147483646, "TA03Data": {}})");
    ASSERT_EQ(Msg(Call("activity", R"({"command":"ta03","operation":"receiveUSTC","ustcIds":[7,8,9]})")), "ok");
    EXPECT_EQ(State().at("unpurifiedSpaceTimeCrystal").to_number<std::int64_t>(), 2147483647);
}

TEST_F(DrivingServiceTest, AMalformedIdListIsRefusedAndChangesNothingWhileTheDurationStillAnswers) {
    const std::string before = json::serialize(State());
    // Each fragment is appended after the operation, so the empty one leaves the key out
    // altogether. The others are a string, a list with a string in it, a negative id, a fraction
    // and an id of 100001.
    for (const char* ids : {"", R"(,"ustcIds":"1")", R"(,"ustcIds":[1,"2"])", R"(,"ustcIds":[-1])", R"(,"ustcIds":[1.5])",
                            R"(,"ustcIds":[100001])"}) {
        SCOPED_TRACE(ids);
        EXPECT_EQ(Msg(Call("activity", std::string(R"({"command":"ta03","operation":"receiveUSTC")") + ids + "}")),
                  "参数错误：ustcIds");
    }
    // An operation the command does not know is refused with its name in the message.
    EXPECT_EQ(Msg(Call("activity", R"({"command":"ta03","operation":"steal"})")), R"(activity ta03: unknown operation "steal")");
    EXPECT_EQ(json::serialize(State()), before);
    // The duration is asked for without any ids, so the check on ustcIds must not apply to it.
    const json::object duration = Call("activity", R"({"command":"ta03","operation":"fetchDuration"})");
    ASSERT_EQ(Msg(duration), "ok");
    EXPECT_TRUE(duration.at("data").as_object().contains("endTime"));
}

}  // namespace

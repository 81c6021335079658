// The logistics redeem of the entry service: 30 logistics experience for 6 days of material turnover,
// 7 more onto a held service, and a mail of it at the head of the stored mails.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

class LogisticsServiceTest : public EntryServiceFixture {
protected:
    LogisticsServiceTest() : EntryServiceFixture("logistics-service") {}
    void SetUp() override { Start(); }
    // extra is spliced in behind the command's value, so it must begin with a comma when it is not
    // empty.
    json::object Redeem(const std::string& extra = "") {
        return Call("data", R"({"command":"redeemLogisticsService")" + extra + "}");
    }
    static std::string Msg(const json::object& reply) { return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string()); }
    // Reads the days under key "0". If the service stored none, at() throws and the test fails
    // instead of reading a 0.
    static int Days(const json::object& state) {
        return state.at("flags").at("logisticsServiceRemainDaysDict").at("0").to_number<int>();
    }
};

TEST_F(LogisticsServiceTest, TooLittleExperienceOrAnExtraParameterIsRefusedAndSendsNothing) {
    // 29 is one short of the price, as a number and as a string, and a missing field counts as too
    // little. The last case has enough, so its refusal is due to the extra member, and the message
    // names command, not days.
    struct Case {
        const char* state;
        const char* extra;
        const char* msg;
    } cases[] = {{R"({"logisticsExp": 29})", "", "后勤经验不足"},
                 {R"({"logisticsExp": "29"})", "", "后勤经验不足"},
                 {R"({})", "", "后勤经验不足"},
                 {R"({"logisticsExp": 30})", R"(,"days":100)", "参数错误：command"}};
    for (const Case& c : cases) {
        entry->SetGameData("u1", c.state);
        const std::string before = json::serialize(State());
        EXPECT_EQ(Msg(Redeem(c.extra)), c.msg) << c.state << c.extra;
        EXPECT_EQ(json::serialize(State()), before) << c.state << c.extra;
    }
}

TEST_F(LogisticsServiceTest, ARedeemAddsSixDaysThenSevenAndSendsAMailOfIt) {
    // The experience is stored as a string here, and 45 - 30 must leave 15, too little for a
    // second redeem.
    entry->SetGameData("u1", R"({"logisticsExp": "45", "mails": []})");
    ASSERT_EQ(Msg(Redeem()), "ok");
    json::object state = State();
    EXPECT_EQ(state.at("logisticsExp").to_number<int>(), 15);
    EXPECT_EQ(Days(state), 6);
    ASSERT_EQ(state.at("mails").as_array().size(), 1u);
    // The mail carries the number of days added, as a string, not the total held.
    EXPECT_EQ(state.at("mails").at(0).at("contentParams"), json::parse(R"(["6"])"));
    EXPECT_EQ(state.at("mails").at(0).at("status").to_number<int>(), 0);

    EXPECT_EQ(Msg(Redeem()), "后勤经验不足");
    // A service with days left gains 7, so 6 becomes 13. This state has no mails list, and the
    // mail must be stored all the same.
    entry->SetGameData("u1", R"({"logisticsExp": 30, "flags": {"logisticsServiceRemainDaysDict": {"0": 6}}})");
    ASSERT_EQ(Msg(Redeem()), "ok");
    state = State();
    EXPECT_EQ(state.at("logisticsExp").to_number<int>(), 0);
    EXPECT_EQ(Days(state), 13);
    EXPECT_EQ(state.at("mails").at(0).at("contentParams"), json::parse(R"(["7"])"));

    // A remaining count of -1 marks a service without end; adding to it would turn it into a
    // limited one of a few days.
    entry->SetGameData("u1", R"({"logisticsExp": 30, "flags": {"logisticsServiceRemainDaysDict": {"0": -1}}})");
    ASSERT_EQ(Msg(Redeem()), "ok");
    EXPECT_EQ(Days(State()), -1) << "a permanent service stays permanent";
}

}  // namespace

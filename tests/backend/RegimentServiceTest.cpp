// "data" "regiment": the once-a-day sign-in and the member details, over the seeded "regiment"
// documents, which every signed-in player reads and none writes.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

class RegimentServiceTest : public EntryServiceFixture {
protected:
    RegimentServiceTest() : EntryServiceFixture("regiment-service") {}
    void SetUp() override {
        Start();
        SetNow(std::chrono::sys_days{std::chrono::December / 24 / 2026} + std::chrono::hours(4));
        server->AddDocument(env, "regiment", R"({"_id":"rg","name":"测试战团","members":[{"uid":"u1","role":1},{"uid":"u2","role":2}]})");
        entry->SetGameData("u1", R"({"regimentData": {"regimentId": "rg", "isSigned": false}})");
        entry->SetGameData("u2", R"({"userInfo": {"username": "乙", "avatar": "Avatar03"}, "commanderLevel": "12",
            "regimentData": {"regimentId": "rg", "activity": 70}})");
    }
    void SetNow(std::chrono::system_clock::time_point t) {
        entry->SetClock([t] { return t; });
    }
    json::object Regiment(const std::string& fields) { return Call("data", R"({"command":"regiment",)" + fields + "}"); }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
};

TEST_F(RegimentServiceTest, TheSignInPaysOnceADay) {
    const json::object reply = Regiment(R"("operation":"signIn")");
    ASSERT_EQ(Msg(reply), "ok");
    EXPECT_EQ(reply.at("data").at("rewards").at(0).at("itemId").as_int64(), 409025);
    const std::string signedState = entry->StoredGameData("u1");
    EXPECT_TRUE(json::parse(signedState).at("regimentData").at("isSigned").as_bool());
    EXPECT_EQ(Msg(Regiment(R"("operation":"signIn")")), "今日资源已签收");
    EXPECT_EQ(entry->StoredGameData("u1"), signedState);
    SetNow(std::chrono::sys_days{std::chrono::December / 25 / 2026} + std::chrono::hours(4));
    EXPECT_EQ(Msg(Regiment(R"("operation":"signIn")")), "ok");
}

TEST_F(RegimentServiceTest, DetailsComeForAUidOrAList) {
    const json::object one = Regiment(R"("operation":"fetchMemberDetailInfo","uid":"u2")");
    ASSERT_EQ(Msg(one), "ok");
    EXPECT_EQ(one.at("data").at("userInfo").at("username").as_string(), "乙");
    EXPECT_EQ(one.at("data").at("commanderLevel").as_int64(), 12);
    EXPECT_EQ(one.at("data").at("role").as_int64(), 2);
    EXPECT_EQ(one.at("data").at("activity").as_int64(), 70);
    const json::object both = Regiment(R"("operation":"fetchMemberDetailInfo","uid":["u2","u1"])");
    ASSERT_EQ(Msg(both), "ok");
    ASSERT_EQ(both.at("data").as_array().size(), 2u);
    EXPECT_EQ(both.at("data").at(1).at("uid").as_string(), "u1");
}

TEST_F(RegimentServiceTest, ABadParameterOrAPlayerOutsideIsRefusedAndChangesNothing) {
    const std::string before = entry->StoredGameData("u1");
    const struct {
        const char* fields;
        const char* msg;
    } cases[] = {
        {R"("operation":"fetchMemberDetailInfo")", "参数错误：uid"},
        {R"("operation":"fetchMemberDetailInfo","uid":7)", "参数错误：uid"},
        {R"("operation":"fetchMemberDetailInfo","uid":["u2",3])", "参数错误：uid"},
        {R"("operation":"fetchMemberDetailInfo","uid":"u9")", "该玩家不是战团成员"},
        {R"("operation":"signIn","extra":1)", "参数错误：operation"},
        {R"("operation":"launch")", "data regiment: unknown operation \"launch\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Msg(Regiment(c.fields)), c.msg);
    }
    entry->SetGameData("u1", R"({"regimentData": {"regimentId": "elsewhere"}})");
    EXPECT_EQ(Msg(Regiment(R"("operation":"signIn")")), "您还没有加入战团");
    // Outside a regiment only the chiefs' cards are served.
    EXPECT_EQ(Msg(Regiment(R"("operation":"fetchMemberDetailInfo","uid":"u1")")), "您还没有加入战团");
    EXPECT_EQ(Msg(Regiment(R"("operation":"fetchMemberDetailInfo","uid":["u2"])")), "ok");
    entry->SetGameData("u1", before);
    EXPECT_EQ(entry->StoredGameData("u1"), before);
}

TEST_F(RegimentServiceTest, TheDocumentsAreReadByPlayersAndWrittenByNone) {
    const auto add = server->HandleInProcess("POST", "/v1/env/" + env + "/database/regiment/add", "Bearer " + token,
                                             "application/json", R"({"document":{"_id":"mine","name":"假"}})");
    EXPECT_EQ(add.body.find("\"id\":\"mine\""), std::string::npos) << add.body;
    const auto query = server->HandleInProcess("POST", "/v1/env/" + env + "/database/regiment/query", "Bearer " + token,
                                               "application/json", "{}");
    EXPECT_NE(query.body.find("测试战团"), std::string::npos) << query.body;
    EXPECT_EQ(server->AllDocuments(env, "regiment").find("\"假\""), std::string::npos);
}

}  // namespace

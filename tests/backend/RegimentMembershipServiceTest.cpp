// "data" "regiment" membership: founding, applications, roles, removal, leaving, disbanding, the
// take-over and the notices, each written to the "regiment" document and the players' states; a bad
// parameter or a right missing is refused and changes nothing.
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

class RegimentMembershipServiceTest : public EntryServiceFixture {
protected:
    RegimentMembershipServiceTest() : EntryServiceFixture("regiment-membership") {}
    void SetUp() override {
        Write("RegimentLevelConfig", R"([{"level":1,"activity":100,"buildAdditions":[3,0]},{"level":2,"activity":200,"buildAdditions":[4,0]}])");
        std::ofstream(configs / "IllegalWords.txt") << "笨蛋\n";
        Start();
        for (const char* uid : {"u1", "u2", "u3", "u4", "u5"})
            entry->SetGameData(uid, std::string(R"({"snowFoxBadge":600,"commanderLevel":"7","userInfo":{"username":"玩家)") + uid +
                                        R"("},"regimentData":{"regimentId":"","activity":5}})");
    }
    std::string TokenOf(const std::string& uid) {
        if (uid == "u1") return token;
        auto& t = m_Tokens[uid];
        if (t.empty()) {
            const auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                                       R"({"ticket":")" + server->IssueTicket(env, uid) + "\"}");
            t = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
        }
        return t;
    }
    json::object As(const std::string& uid, const std::string& fields) {
        const std::string params = R"({"command":"regiment",)" + fields + "}";
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/functions/data", "Bearer " + TokenOf(uid),
                                             "application/json", json::serialize(json::object{{"data", params}}));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return json::parse(reply.body).at("data").as_object();
    }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    // The stored document `id`, or null.
    json::value Doc(const std::string& id) {
        const json::value all = json::parse(server->AllDocuments(env, "regiment"));
        for (const json::value& d : all.as_array())
            if (d.at("_id").as_string() == id) return d;
        return nullptr;
    }
    std::string RegimentIdOf(const std::string& uid) {
        return std::string(json::parse(entry->StoredGameData(uid)).at("regimentData").at("regimentId").as_string());
    }
    std::string Roles(const std::string& id) {
        std::string out;
        const json::value doc = Doc(id);
        for (const json::value& m : doc.at("members").as_array())
            out += std::string(m.at("uid").as_string()) + ":" + std::to_string(m.at("role").as_int64()) + " ";
        return out;
    }
    std::string Applications(const std::string& id) {
        std::string out;
        const json::value doc = Doc(id);
        for (const json::value& a : doc.at("applications").as_array()) out += std::string(a.as_string()) + " ";
        return out;
    }
    // u1 founds "雪狐"; u2 and u3 (and u4, when asked) apply; returns the id.
    std::string Found(bool fourth = false) {
        const json::object created = As("u1", R"("operation":"create","name":"雪狐")");
        EXPECT_EQ(Msg(created), "ok");
        const std::string id(created.at("data").at("_id").as_string());
        for (const char* uid : {"u2", "u3"}) {
            EXPECT_EQ(Msg(As(uid, R"("operation":"apply","id":")" + id + "\"")), "ok");
        }
        if (fourth) {
            EXPECT_EQ(Msg(As("u4", R"("operation":"apply","id":")" + id + "\"")), "ok");
        }
        return id;
    }

    std::map<std::string, std::string> m_Tokens;
};

TEST_F(RegimentMembershipServiceTest, FoundingChargesTheBadgesAndMakesTheFounderChief) {
    const json::object created = As("u1", R"("operation":"create","name":"雪狐")");
    ASSERT_EQ(Msg(created), "ok");
    const std::string id(created.at("data").at("_id").as_string());
    EXPECT_EQ(created.at("data").at("members").as_array().at(0).at("userInfo").at("username").as_string(), "玩家u1");
    EXPECT_EQ(Roles(id), "u1:2 ");
    EXPECT_EQ(RegimentIdOf("u1"), id);
    EXPECT_EQ(json::parse(entry->StoredGameData("u1")).at("snowFoxBadge").as_int64(), 100);
    EXPECT_EQ(Msg(As("u1", R"("operation":"create","name":"另一个")")), "您已加入战团");
    EXPECT_EQ(Msg(As("u2", R"("operation":"create","name":"雪狐")")), "战团名称已被使用");
}

TEST_F(RegimentMembershipServiceTest, ABadFoundingIsRefusedAndChangesNothing) {
    entry->SetGameData("u5", R"({"snowFoxBadge":499,"regimentData":{"regimentId":""}})");
    const std::string documents = server->AllDocuments(env, "regiment");
    const std::string state = entry->StoredGameData("u1");
    const struct {
        const char* uid;
        const char* fields;
        const char* msg;
    } cases[] = {
        {"u1", R"("operation":"create")", "参数错误：name"},
        {"u1", R"("operation":"create","name":7)", "参数错误：name"},
        {"u1", R"("operation":"create","name":"  ")", "战团名称不能为空"},
        {"u1", R"("operation":"create","name":"一二三四五六七八九十一二三")", "参数错误：name"},
        {"u1", R"("operation":"create","name":"a\nb")", "参数错误：name"},
        {"u1", R"("operation":"create","name":"大笨蛋团")", "名称中包含敏感词汇"},
        {"u1", R"("operation":"create","name":"雪狐","extra":1)", "参数错误：operation"},
        {"u5", R"("operation":"create","name":"穷团")", "雪狐徽章余额不足"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Msg(As(c.uid, c.fields)), c.msg);
    }
    EXPECT_EQ(server->AllDocuments(env, "regiment"), documents);
    EXPECT_EQ(entry->StoredGameData("u1"), state);
}

TEST_F(RegimentMembershipServiceTest, ApplicationsAreAcceptedWhileThereIsRoomAndRefusedByCommandersOnly) {
    const std::string id = Found(true);
    EXPECT_EQ(Applications(id), "u2 u3 u4 ");
    EXPECT_EQ(Msg(As("u2", R"("operation":"apply","id":")" + id + "\"")), "请勿重复申请");
    EXPECT_EQ(Msg(As("u2", R"("operation":"apply","id":"nowhere")")), "战团不存在");
    EXPECT_EQ(Msg(As("u1", R"("operation":"accept","uid":"u9")")), "该玩家没有申请加入战团");
    const json::object one = As("u1", R"("operation":"accept","uid":"u3")");
    ASSERT_EQ(Msg(one), "ok");
    EXPECT_EQ(one.at("data").at("uid").as_string(), "u3");
    EXPECT_EQ(RegimentIdOf("u3"), id);
    // A plain member may not handle applications.
    const std::string before = server->AllDocuments(env, "regiment");
    EXPECT_EQ(Msg(As("u3", R"("operation":"accept")")), "权限不足");
    EXPECT_EQ(Msg(As("u3", R"("operation":"refuse","uid":"u2")")), "权限不足");
    EXPECT_EQ(server->AllDocuments(env, "regiment"), before);
    // The capacity is 3: accepting all takes one of the two waiting, the other stays.
    const json::object all = As("u1", R"("operation":"accept")");
    ASSERT_EQ(Msg(all), "ok");
    ASSERT_EQ(all.at("data").as_array().size(), 1u);
    EXPECT_EQ(all.at("data").as_array().at(0).at("uid").as_string(), "u2");
    EXPECT_EQ(Roles(id), "u1:2 u3:0 u2:0 ");
    EXPECT_EQ(Applications(id), "u4 ");
    EXPECT_EQ(Msg(As("u1", R"("operation":"accept","uid":"u4")")), "战团成员已满");
    EXPECT_EQ(Msg(As("u1", R"("operation":"refuse")")), "ok");
    EXPECT_EQ(Applications(id), "");
    EXPECT_EQ(Msg(As("u1", R"("operation":"refuse")")), "无待处理申请");
    EXPECT_EQ(Msg(As("u1", R"("operation":"accept","uid":7)")), "参数错误：uid");
}

TEST_F(RegimentMembershipServiceTest, RolesRemovalAndLeavingFollowThePermissionTable) {
    const std::string id = Found();
    ASSERT_EQ(Msg(As("u1", R"("operation":"accept")")), "ok");
    const struct {
        const char* uid;
        const char* fields;
        const char* msg;
    } refused[] = {
        {"u2", R"("operation":"changeRole","uid":"u3","role":1)", "权限不足"},
        {"u1", R"("operation":"changeRole","uid":"u1","role":1)", "权限不足"},
        {"u1", R"("operation":"changeRole","uid":"u2","role":3)", "参数错误：role"},
        {"u1", R"("operation":"changeRole","uid":"u2")", "参数错误：role"},
        {"u1", R"("operation":"changeRole","uid":"u2","role":0)", "未发生职务变更"},
        {"u1", R"("operation":"changeRole","uid":"u9","role":1)", "该玩家不是战团成员"},
        {"u2", R"("operation":"remove","uid":"u3")", "权限不足"},
        {"u2", R"("operation":"remove","uid":"u1")", "权限不足"},
        {"u1", R"("operation":"quit")", "总指挥不能退出战团"},
        {"u2", R"("operation":"disband")", "权限不足"},
        {"u4", R"("operation":"quit")", "您还没有加入战团"},
    };
    const std::string before = server->AllDocuments(env, "regiment");
    for (const auto& c : refused) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Msg(As(c.uid, c.fields)), c.msg);
    }
    EXPECT_EQ(server->AllDocuments(env, "regiment"), before);
    ASSERT_EQ(Msg(As("u1", R"("operation":"changeRole","uid":"u2","role":1)")), "ok");
    // A deputy removes a plain member but not the chief.
    ASSERT_EQ(Msg(As("u2", R"("operation":"remove","uid":"u3")")), "ok");
    EXPECT_EQ(RegimentIdOf("u3"), "");
    EXPECT_EQ(Roles(id), "u1:2 u2:1 ");
    // The hand-over leaves the old chief a deputy.
    ASSERT_EQ(Msg(As("u1", R"("operation":"changeRole","uid":"u2","role":2)")), "ok");
    EXPECT_EQ(Roles(id), "u1:1 u2:2 ");
    ASSERT_EQ(Msg(As("u1", R"("operation":"quit")")), "ok");
    EXPECT_EQ(Roles(id), "u2:2 ");
    EXPECT_EQ(RegimentIdOf("u1"), "");
    ASSERT_EQ(Msg(As("u2", R"("operation":"disband")")), "ok");
    EXPECT_TRUE(Doc(id).is_null());
    EXPECT_EQ(RegimentIdOf("u2"), "");
}

TEST_F(RegimentMembershipServiceTest, ATakeOverNeedsAVacantPostElseNamesThePresentChief) {
    // The fixture's vacant regiment: its member takes the post, a second try is told who holds it.
    entry->SetGameData("vacant-member", R"({"regimentData":{"regimentId":"regiment-vacant"}})");
    entry->SetGameData("u1", R"({"regimentData":{"regimentId":"regiment-frontier"}})");
    EXPECT_EQ(Msg(As("u1", R"("operation":"takeOver")")), "您还没有加入战团");
    ASSERT_EQ(Msg(As("vacant-member", R"("operation":"takeOver")")), "ok");
    EXPECT_EQ(Roles("regiment-vacant"), "vacant-member:2 ");
    const json::object again = As("vacant-member", R"("operation":"takeOver")");
    EXPECT_EQ(Msg(again), "战团已有总指挥");
    EXPECT_EQ(again.at("data").at("uid").as_string(), "vacant-member");
}

TEST_F(RegimentMembershipServiceTest, NoticesKeepTheirLimitsAndWords) {
    const std::string id = Found();
    ASSERT_EQ(Msg(As("u1", R"("operation":"accept","uid":"u2")")), "ok");
    std::string cjk20;
    for (int i = 0; i < 20; ++i) cjk20 += "招";
    std::string cjk100;
    for (int i = 0; i < 100; ++i) cjk100 += "内";
    const struct {
        const char* uid;
        std::string fields;
        const char* msg;
    } cases[] = {
        {"u1", R"("operation":"modifyInfo","action":"recruitNotice","content":")" + cjk20 + "\"", "ok"},
        {"u1", R"("operation":"modifyInfo","action":"recruitNotice","content":")" + cjk20 + "a\"", "参数错误：content"},
        {"u1", R"("operation":"modifyInfo","action":"internalNotice","content":")" + cjk100 + "\"", "ok"},
        {"u1", R"("operation":"modifyInfo","action":"internalNotice","content":")" + cjk100 + "a\"", "参数错误：content"},
        {"u1", R"("operation":"modifyInfo","action":"recruitNotice","content":"笨蛋快来")", "招募公告文本中包含敏感词汇"},
        {"u1", R"("operation":"modifyInfo","action":"internalNotice","content":"笨蛋")", "内部公告文本中包含敏感词汇"},
        {"u1", R"("operation":"modifyInfo","action":"internalNotice")", "参数错误：content"},
        {"u1", R"("operation":"modifyInfo","action":"motto","content":"x")", "data regiment: unknown operation \"modifyInfo\""},
        {"u2", R"("operation":"modifyInfo","action":"internalNotice","content":"成员改")", "权限不足"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Msg(As(c.uid, c.fields)), c.msg);
    }
    EXPECT_EQ(Doc(id).at("recruitNotice").as_string(), cjk20);
    EXPECT_EQ(Doc(id).at("internalNotice").as_string(), cjk100);
}

TEST_F(RegimentMembershipServiceTest, OnlyOwnerlessDocumentsAreWrittenOverOrRemoved) {
    server->AddDocument(env, "regiment", R"({"_id":"owned","_openid":"u1","name":"私"})");
    const std::string before = server->AllDocuments(env, "regiment");
    const struct {
        const char* document;
        bool written;
    } cases[] = {
        {R"({"_id":"regiment-local","name":"新名"})", true},
        {R"({"_id":"owned","name":"改"})", false},
        {R"({"_id":"owned","_openid":"u1","name":"改"})", false},
        {R"({"_id":"nowhere","name":"无"})", false},
        {R"({"name":"无号"})", false},
        {R"([1])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(server->ReplaceDocument(env, "regiment", c.document), c.written);
    }
    EXPECT_EQ(Doc("regiment-local").at("name").as_string(), "新名");
    EXPECT_EQ(Doc("owned").at("name").as_string(), "私");
    EXPECT_FALSE(server->RemoveDocument(env, "regiment", "owned"));
    EXPECT_FALSE(server->RemoveDocument(env, "regiment", "nowhere"));
    EXPECT_TRUE(server->RemoveDocument(env, "regiment", "regiment-local"));
    EXPECT_TRUE(Doc("regiment-local").is_null());
    EXPECT_NE(before, server->AllDocuments(env, "regiment"));
}

}  // namespace

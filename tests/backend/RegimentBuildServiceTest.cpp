// "data" "regiment" of the chief: raising a building for activity points, the emblem and the rename
// for badges, each written to the "regiment" document; a bad parameter or a caller without the
// right is refused and changes nothing.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// The tests share one regiment, "rb", with u1 as chief (role 2), u3 as deputy (role 1) and u2 as
// an ordinary member (role 0). Regiment sends the caller's request, Document and Badges read the
// two places a change can reach: the shared document and the caller's own state.
class RegimentBuildServiceTest : public EntryServiceFixture {
protected:
    RegimentBuildServiceTest() : EntryServiceFixture("regiment-build-service") {}
    void SetUp() override {
        // Building 3 stops at level 2; building 0 never stops before the last row.
        Write("RegimentLevelConfig", R"([{"level":1,"activity":100,"buildAdditions":[20,1,1,10,1,1,1,1]},
            {"level":2,"activity":200,"buildAdditions":[25,2,2,20,2,2,2,2]},
            {"level":3,"activity":400,"buildAdditions":[30,3,3,0,3,3,3,3]}])");
        // One word to a line. Binary mode keeps the bytes as written, and the temporary stream is
        // closed at the end of the statement, so the list is complete before Start.
        std::ofstream(configs / "IllegalWords.txt", std::ios::binary) << "傻瓜\nbadword\n";
        Start();
        // The building at level 2 is stored under its name instead of its number, a form the
        // service has to read as building 3. The other buildings have no entry and count as level
        // 1.
        Seed("u1", 300, R"({"货币补给":2})");
        // A second regiment whose name is taken and whose member list does not contain u1. The
        // rename test and the rights test both depend on it.
        server->AddDocument(env, "regiment", R"({"_id":"other","name":"别家战团","members":[{"uid":"u7","role":2}]})");
        // 200 badges pay for exactly one rename.
        entry->SetGameData("u1", R"({"snowFoxBadge":200,"regimentData":{"regimentId":"rb"}})");
    }
    // The dict is inserted as raw JSON, so the caller passes a complete object, braces included.
    void Seed(const std::string& chief, int points, const std::string& dict) {
        server->AddDocument(env, "regiment",
                            R"({"_id":"rb","name":"雪原战团","renameHistory":[],"avatar":{"icon":0,"iconHue":0,"texture":0,"textureColor":""},
                                "members":[{"uid":")" + chief + R"(","role":2},{"uid":"u2","role":0},{"uid":"u3","role":1}],
                                "activityPoint":)" + std::to_string(points) + R"(,"buildLevelDict":)" + dict + "}");
    }
    json::object Regiment(const std::string& fields) { return Call("data", R"({"command":"regiment",)" + fields + "}"); }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Picks "rb" out of all regiment documents and returns a copy, so a snapshot is not affected
    // by later calls. The failure is recorded with ADD_FAILURE because the ASSERT macros cannot be
    // used in a function that returns a value.
    json::object Document() {
        const json::value all = json::parse(server->AllDocuments(env, "regiment"));
        for (const json::value& d : all.as_array())
            if (d.at("_id").as_string() == "rb") return d.as_object();
        ADD_FAILURE() << "no regiment document";
        return {};
    }
    std::int64_t Badges() { return json::parse(entry->StoredGameData("u1")).at("snowFoxBadge").to_number<std::int64_t>(); }
};

TEST_F(RegimentBuildServiceTest, ALevelUpStoresTheNextLevelAndSpendsTheCostByTheBuildingsFactor) {
    // 战线推进 at level 1: 100 x 3, exactly the points held.
    const json::object reply = Regiment(R"("operation":"levelUpBuild","build":1)");
    ASSERT_EQ(Msg(reply), "ok");
    json::object doc = Document();
    // Building 1 had no entry, so it was raised from level 1 to 2, and the new level is stored
    // under its number.
    EXPECT_EQ(doc.at("buildLevelDict").at("1").as_int64(), 2);
    EXPECT_EQ(doc.at("activityPoint").as_int64(), 0);
    EXPECT_EQ(reply.at("data").at("activityPoint").as_int64(), 0);
    // Level 2 costs 200 x 3 now: short, nothing changes.
    EXPECT_EQ(Msg(Regiment(R"("operation":"levelUpBuild","build":1)")), "战团活跃点余额不足");
    EXPECT_EQ(Document(), doc);
}

TEST_F(RegimentBuildServiceTest, ABuildingAtItsMaximumOrABadBuildingIsRefused) {
    const json::object before = Document();
    // There are eight buildings, numbered 0 to 7, so 8 and -1 are the first values outside. A
    // missing build or an extra key such as level is reported against the operation, because the
    // set of keys is wrong and not one value.
    const struct {
        const char* fields;
        const char* msg;
    } cases[] = {
        {R"("operation":"levelUpBuild","build":3)", "该建筑已满级"},  // stored by name at 2, the maximum
        {R"("operation":"levelUpBuild","build":8)", "参数错误：build"},
        {R"("operation":"levelUpBuild","build":-1)", "参数错误：build"},
        {R"("operation":"levelUpBuild","build":"0")", "参数错误：build"},
        {R"("operation":"levelUpBuild")", "参数错误：operation"},
        {R"("operation":"levelUpBuild","build":0,"level":9)", "参数错误：operation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Msg(Regiment(c.fields)), c.msg);
    }
    EXPECT_EQ(Document(), before);
    // 徽章补给 (factor 1) from level 1: 100 points.
    ASSERT_EQ(Msg(Regiment(R"("operation":"levelUpBuild","build":2)")), "ok");
    EXPECT_EQ(Document().at("buildLevelDict").at("2").as_int64(), 2);
    // 300 - 100 = 200. The refusals before this call took no points.
    EXPECT_EQ(Document().at("activityPoint").as_int64(), 200);
}

TEST_F(RegimentBuildServiceTest, TheEmblemIsStoredAsSentAndABadOneIsRefused) {
    // Ends right after the key, so each case appends a complete JSON value and Regiment adds the
    // closing brace.
    const std::string head = R"("operation":"modifyInfo","action":"avatar","avatar":)";
    // The cases sit just outside the limits: icon runs from 0 to 11, texture from 0 to 5 and
    // iconHue from 0 to 360, and the colour needs # and eight hex digits. The message names the
    // faulty field, or just avatar when a key is missing or the value is not an object.
    const struct {
        const char* avatar;
        const char* msg;
    } bad[] = {
        {R"({"icon":-1,"iconHue":0,"texture":0,"textureColor":"#FF0000FF"})", "参数错误：avatar.icon"},
        {R"({"icon":12,"iconHue":0,"texture":0,"textureColor":"#FF0000FF"})", "参数错误：avatar.icon"},
        {R"({"icon":0,"iconHue":0,"texture":6,"textureColor":"#FF0000FF"})", "参数错误：avatar.texture"},
        {R"({"icon":0,"iconHue":361,"texture":0,"textureColor":"#FF0000FF"})", "参数错误：avatar.iconHue"},
        {R"({"icon":0,"iconHue":"90","texture":0,"textureColor":"#FF0000FF"})", "参数错误：avatar.iconHue"},
        {R"({"icon":0,"iconHue":0,"texture":0,"textureColor":"#FF0000"})", "参数错误：avatar.textureColor"},
        {R"({"icon":0,"iconHue":0,"texture":0,"textureColor":"#GG0000FF"})", "参数错误：avatar.textureColor"},
        {R"({"icon":0,"iconHue":0,"texture":0})", "参数错误：avatar"},
        {R"("#FF0000FF")", "参数错误：avatar"},
    };
    const json::object before = Document();
    for (const auto& c : bad) {
        SCOPED_TRACE(c.avatar);
        EXPECT_EQ(Msg(Regiment(head + c.avatar)), c.msg);
    }
    EXPECT_EQ(Document(), before);
    // The upper limits themselves are accepted, and so are lower case hex digits. The document
    // keeps the mixed case as sent, so the colour is not normalized on the way.
    const json::object reply = Regiment(head + R"({"icon":11,"iconHue":360,"texture":5,"textureColor":"#ff0000FF"})");
    ASSERT_EQ(Msg(reply), "ok");
    EXPECT_EQ(reply.at("msg").as_string(), "战团徽章修改成功");
    EXPECT_EQ(Document().at("avatar"), json::parse(R"({"icon":11,"iconHue":360,"texture":5,"textureColor":"#ff0000FF"})"));
    // An unknown action is answered as an unknown operation, and the message names modifyInfo, not
    // banner.
    EXPECT_EQ(Msg(Regiment(R"("operation":"modifyInfo","action":"banner")")), "data regiment: unknown operation \"modifyInfo\"");
}

TEST_F(RegimentBuildServiceTest, ARenameTakesTwoHundredBadgesOnlyWhenItIsAccepted) {
    const std::string head = R"("operation":"modifyInfo","action":"name","newName":)";
    // Besides the current name, the refused ones are empty, contain markup, have 13 characters, or
    // are not text. The word list matches inside a longer name and ignores case, so BadWord团 is
    // caught by the entry badword.
    const struct {
        const char* name;
        const char* msg;
    } bad[] = {
        {R"("雪原战团")", "新名称与当前名称相同"},
        {R"("")", "参数错误：newName"},
        {R"("<size=40>冰川")", "参数错误：newName"},
        {R"("十三个字的名称实在是太长了")", "参数错误：newName"},
        {R"(7)", "参数错误：newName"},
        {R"("傻瓜战团")", "名称中包含敏感词汇"},
        {R"("BadWord团")", "名称中包含敏感词汇"},
        {R"("别家战团")", "该战团名称已被使用"},
    };
    const json::object before = Document();
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Msg(Regiment(head + c.name)), c.msg);
    }
    EXPECT_EQ(Document(), before);
    // Eight refused renames have cost nothing, so the full price is still there for the accepted
    // one.
    EXPECT_EQ(Badges(), 200);
    // The one accepted rename has three effects that belong together: 200 - 200 = 0 badges, the
    // new name in the document, and the old name added to renameHistory.
    ASSERT_EQ(Msg(Regiment(head + R"("冰川战团")")), "ok");
    EXPECT_EQ(Badges(), 0);
    EXPECT_EQ(Document().at("name").as_string(), "冰川战团");
    EXPECT_EQ(Document().at("renameHistory"), json::parse(R"(["雪原战团"])"));
    // Without the badges the next rename is refused and the name stays.
    EXPECT_EQ(Msg(Regiment(head + R"("雪原战团")")), "雪狐徽章余额不足");
    EXPECT_EQ(Document().at("name").as_string(), "冰川战团");
}

TEST_F(RegimentBuildServiceTest, OnlyTheChiefOfTheCallersOwnRegimentMayChangeIt) {
    // These are well-formed requests that suit a chief, so the refusals below come from who is
    // calling and not from the parameters.
    const std::string calls[] = {
        R"("operation":"levelUpBuild","build":0)",
        R"("operation":"modifyInfo","action":"avatar","avatar":{"icon":1,"iconHue":0,"texture":0,"textureColor":"#FF0000FF"})",
        R"("operation":"modifyInfo","action":"name","newName":"冰川战团")",
    };
    const json::object before = Document();
    // The state says u1 belongs to "other", but that regiment's member list holds u7 alone. The id
    // in the player's state is not enough; the document must list the caller too.
    entry->SetGameData("u1", R"({"snowFoxBadge":200,"regimentData":{"regimentId":"other"}})");
    for (const std::string& call : calls) EXPECT_EQ(Msg(Regiment(call)), "您还没有加入战团") << call;
    // u1 as the deputy of another regiment.
    entry->SetGameData("u1", R"({"snowFoxBadge":200,"regimentData":{"regimentId":"rb2"}})");
    // Here u1 is listed, but with role 1. The regiment has 900 points and u1 has 200 badges, and
    // the answer still names the missing rank.
    server->AddDocument(env, "regiment", R"({"_id":"rb2","name":"副团","members":[{"uid":"u9","role":2},{"uid":"u1","role":1}],"activityPoint":900})");
    for (const std::string& call : calls) EXPECT_EQ(Msg(Regiment(call)), "只有总指挥可以进行此操作") << call;
    // The regiment u1 really leads must be untouched as well, so a refused call does not fall back
    // to it.
    EXPECT_EQ(Document(), before);
    EXPECT_EQ(Badges(), 200);
}

}  // namespace

// The administrator console's "admin" commands of the entry service: refused to everybody but an
// administrator, each parameter checked, a success kept in the stored state that fetchGameData reads.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Works on copies of the real configuration tables, so the ids and limits in the tests depend on
// their contents. Raw shows the protocol reply, needed where permission is refused; Admin goes
// through the fixture's Call for the command's own result.
class AdminServiceTest : public EntryServiceFixture {
protected:
    AdminServiceTest() : EntryServiceFixture("admin-service") {}
    void SetUp() override {
        // The source path is relative, so the tests must run from the directory that holds assets.
        // copy_file throws when a table is missing, which fails the test during set-up.
        for (const char* table : {"MaterialData", "PropData", "WeaponData", "ArmorData", "OrnamentData",
                                  "CharacterConfig", "CarConfig", "MonsterSpawnConfig", "EquipmentLevelUpConfig"})
            std::filesystem::copy_file(std::filesystem::path("assets/Configs") / (std::string(table) + ".json"),
                                       configs / (std::string(table) + ".json"));
        Start();
    }
    // The protocol reply {"code", "message", "data"} of one call.
    json::object Raw(const std::string& params) {
        // The parameters travel as a JSON string under "data", not as a nested object. The token
        // is read at each call, so a test can change who is asking by assigning it.
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/functions/admin", "Bearer " + token,
                                             "application/json", json::serialize(json::object{{"data", params}}));
        // A refusal is also answered with status 200; the verdict is in the body's code.
        EXPECT_EQ(reply.status, 200);
        return json::parse(reply.body).as_object();
    }
    json::object Admin(const std::string& params) { return Call("admin", params); }
    // Gives a string without its quotes and serializes other values, so "2005" and 2005 compare
    // alike.
    static std::string Text(const json::object& o, const char* key) {
        const json::value& v = o.at(key);
        return v.is_string() ? std::string(v.as_string()) : json::serialize(v);
    }
};

// The parameters are well formed, so the refusal can only be due to the caller. Even asking
// isAdmin is denied rather than answered with false.
TEST_F(AdminServiceTest, ANonAdministratorIsRefusedEveryCommandAndNothingChanges) {
    const std::string before = json::serialize(State());
    for (const char* params :
         {R"({"command":"addGold","count":"1000"})", R"({"command":"addSnowFoxBadge","count":10})",
          R"({"command":"addItem","id":400001,"count":1})", R"({"command":"clearMembers"})",
          R"({"command":"resetData","skipType":0})", R"({"command":"jumpLevel","chapter":1,"level":5,"timeline":0,"timelineLevel":0})",
          R"({"command":"isAdmin"})"}) {
        const json::object reply = Raw(params);
        EXPECT_EQ(Text(reply, "code"), "PERMISSION_DENIED") << params;
        EXPECT_EQ(Text(reply, "message"), "not allowed") << params;
    }
    EXPECT_EQ(json::serialize(State()), before);
    // A flag the client might send makes no difference.
    EXPECT_EQ(Text(Raw(R"({"command":"addGold","count":"1","isAdmin":true})"), "code"), "PERMISSION_DENIED");
}

TEST_F(AdminServiceTest, TheFixtureListNamesTheAdministrators) {
    // Signs in as another account and replaces the token. SetAdmin is not called here, so the
    // right has to come with the account itself.
    const auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                               R"({"ticket":")" + server->IssueTicket(env, "local-admin") + "\"}");
    token = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
    const json::object gold = Admin(R"({"command":"addGold","count":"5"})");
    ASSERT_TRUE(Succeeded(gold)) << json::serialize(gold);
    // The first state holds 2000 gold, as the reset test also shows, and the grant adds 5.
    EXPECT_EQ(Text(State(), "gold"), "2005");
}

// The steps build on one another in a single stored state, so their order matters: the later reset
// has to undo the gold and the cleared members left by the earlier ones.
TEST_F(AdminServiceTest, GrantsAreKeptInTheStoredState) {
    server->SetAdmin("u1", true);
    // Thirty digits do not fit a 64-bit integer, which is why gold is sent and compared as decimal
    // text. Adding the 2000 already held changes ...567890 to ...569890.
    const std::string thirty = "123456789012345678901234567890";
    ASSERT_TRUE(Succeeded(Admin(R"({"command":"addGold","count":")" + thirty + "\"}")));
    EXPECT_EQ(Text(State(), "gold"), "123456789012345678901234569890");
    // A leading plus sign is accepted, and 900 on top of the first 100 makes 1000.
    ASSERT_TRUE(Succeeded(Admin(R"({"command":"addExpBook","count":"+900"})")));
    EXPECT_EQ(Text(State(), "expBook"), "1000");
    struct Counter {
        const char* command;
        const char* key;
        std::int64_t expected;
    };
    // Only the badges start above zero, at 200; the other four go from 0 to 10. These commands
    // take the count as a JSON number, unlike addGold and addExpBook.
    for (const Counter& c : {Counter{"addSnowFoxBadge", "snowFoxBadge", 210}, Counter{"addUSTC", "unpurifiedSpaceTimeCrystal", 10},
                             Counter{"addSTC", "spaceTimeCrystal", 10}, Counter{"addSTE", "spaceTimeEnergy", 10},
                             Counter{"addCommanderExp", "commanderExp", 10}}) {
        ASSERT_TRUE(Succeeded(Admin(std::string(R"({"command":")") + c.command + R"(","count":10})"))) << c.command;
        EXPECT_EQ(State().at(c.key).to_number<std::int64_t>(), c.expected) << c.command;
    }
    const json::object item = Admin(R"({"command":"addItem","id":400001,"count":3})");
    ASSERT_TRUE(Succeeded(item)) << json::serialize(item);
    EXPECT_EQ(item.at("data").at("id").as_int64(), 400001);
    bool held = false;
    // Kept in a local so that the array walked below lives for the whole loop.
    const json::object withItem = State();
    for (const json::value& i : withItem.at("itemDataDict").at("4").as_array())
        held = held || (i.at("id").as_int64() == 400001 && i.at("count").to_number<std::int64_t>() >= 3);
    EXPECT_TRUE(held);

    const json::object member = Admin(R"({"command":"addMember","id":2002,"rarity":6})");
    ASSERT_TRUE(Succeeded(member)) << json::serialize(member);
    // The returned uuid picks out the new member, as the id alone could also match one the player
    // already had.
    const std::string uuid(member.at("data").at("uuid").as_string());
    bool found = false;
    const json::object withMember = State();
    for (const json::value& m : withMember.at("characterDatas").as_array())
        found = found || (m.at("uuid").as_string() == uuid && m.at("rarity").as_int64() == 6);
    EXPECT_TRUE(found);
    ASSERT_TRUE(Succeeded(Admin(R"({"command":"clearMembers"})")));
    EXPECT_TRUE(State().at("characterDatas").as_array().empty());

    ASSERT_TRUE(Succeeded(Admin(R"({"command":"finishDailyMission"})")));
    const json::object finished = State();
    const json::object& progress = finished.at("flags").at("dailyMissionProgressDict").as_object();
    // Exactly ten entries, keyed "0" to "9", so a mission left out or an extra key fails the test.
    EXPECT_EQ(progress.size(), 10u);
    for (int key = 0; key <= 9; ++key) EXPECT_EQ(progress.at(std::to_string(key)).as_int64(), 1);

    ASSERT_TRUE(Succeeded(Admin(R"({"command":"jumpLevel","chapter":3,"level":5,"timeline":0,"timelineLevel":2})")));
    EXPECT_EQ(State().at("currentChapter").as_int64(), 3);
    EXPECT_EQ(State().at("currentLevel").as_int64(), 5);
    // The timeline number is the key and timelineLevel the value stored under it.
    EXPECT_EQ(State().at("timelineLevelDict").at("0").as_int64(), 2);

    ASSERT_TRUE(Succeeded(Admin(R"({"command":"addCar","id":2})")));
    // Comparing the whole list shows that car 2 is the only one, before the second request for it
    // is refused.
    EXPECT_EQ(json::serialize(State().at("garageData").at("refitData").at("collection")), "[2]");
    EXPECT_FALSE(Succeeded(Admin(R"({"command":"addCar","id":2})"))) << "a car is had once";

    ASSERT_TRUE(Succeeded(Admin(R"({"command":"pushNotification","title":"你好吗","content":"我很好","delaySeconds":5,"deviceType":1,"regId":"r-1"})")));
    // The push is listed at once, although it was sent with a delay of five seconds.
    ASSERT_EQ(entry->AdminPushes("u1").size(), 1u);
    EXPECT_NE(entry->AdminPushes("u1")[0].find("我很好"), std::string::npos);

    // A reset goes back to the first state; All keeps the novice guide passed.
    ASSERT_TRUE(Succeeded(Admin(R"({"command":"resetData","skipType":2})")));
    EXPECT_EQ(Text(State(), "gold"), "2000");
    // The nine members of the first state are back after clearMembers had emptied the list.
    EXPECT_EQ(State().at("characterDatas").as_array().size(), 9u);
    EXPECT_TRUE(State().at("flags").at("skipNoviceGuide").as_bool());
}

TEST_F(AdminServiceTest, ABadParameterIsRefusedWithItsNameAndChangesNothing) {
    // Without this right each case would end in the permission refusal and its parameter would not
    // be looked at.
    server->SetAdmin("u1", true);
    struct Case {
        const char* params;
        const char* message;
    };
    // Most cases sit next to a limit or break one type rule. Gold wants its count as text, so the
    // number 100 is refused just like "12a" and "-5". 2147483648 is one more than a signed 32-bit
    // integer can hold. Item 400001 is accepted by addItem elsewhere but is no equipment. The
    // boost of 5 minutes has a valid parameter and is refused for the state instead, which is why
    // its message names none.
    const Case cases[] = {
        {R"({"command":"addGold","count":"12a"})", "参数错误：count"},
        {R"({"command":"addGold","count":"-5"})", "参数错误：count"},
        {R"({"command":"addGold","count":100})", "参数错误：count"},
        {R"({"command":"addExpBook"})", "参数错误：count"},
        {R"({"command":"addSnowFoxBadge","count":0})", "参数错误：count"},
        {R"({"command":"addSTC","count":2147483648})", "参数错误：count"},
        {R"({"command":"addItem","id":999,"count":1})", "参数错误：id"},
        {R"({"command":"addItem","id":400001,"count":0})", "参数错误：count"},
        {R"({"command":"addEquipment","id":100001,"rarity":0})", "参数错误：rarity"},
        {R"({"command":"addEquipment","id":400001,"rarity":1})", "参数错误：id"},
        {R"({"command":"addMember","id":9999})", "参数错误：id"},
        {R"({"command":"addCar","id":0})", "参数错误：id"},
        {R"({"command":"jumpLevel","chapter":99,"level":1,"timeline":0,"timelineLevel":0})", "参数错误：chapter"},
        {R"({"command":"jumpLevel","chapter":1,"level":21,"timeline":0,"timelineLevel":0})", "参数错误：level"},
        {R"({"command":"resetData","skipType":3})", "参数错误：skipType"},
        {R"({"command":"setForceGuideIndex","index":-1})", "参数错误：index"},
        {R"({"command":"exclusiveBoost","minutes":-1})", "参数错误：minutes"},
        {R"({"command":"exclusiveBoost","minutes":5})", "专属收集未开始，无法加速"},
        {R"({"command":"setSynchroLevel","level":0})", "参数错误：level"},
        {R"({"command":"pushNotification","title":"t","content":"c","delaySeconds":-1,"deviceType":1,"regId":""})",
         "参数错误：delaySeconds"},
    };
    // One snapshot serves all cases, since none of them may alter the state.
    const std::string before = json::serialize(State());
    for (const Case& c : cases) {
        const json::object reply = Admin(c.params);
        EXPECT_FALSE(Succeeded(reply)) << c.params;
        EXPECT_EQ(Text(reply, "msg"), c.message) << c.params;
    }
    EXPECT_EQ(json::serialize(State()), before);
    // Pushes are read separately from the game state, so the refused notification needs its own
    // check.
    EXPECT_TRUE(entry->AdminPushes("u1").empty());
}

}  // namespace

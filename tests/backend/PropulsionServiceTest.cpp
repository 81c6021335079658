// The automatic advance of the entry service, called as the client calls it.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"

namespace {

namespace json = boost::json;

// A relative path, so the tests have to run from a directory in which assets/Backend can be found.
const char* PROPULSION_FIXTURES = "assets/Backend";

// Requests go to the backend inside the test process, with the routes, headers and bodies of real
// calls. Player sets the stored state, Propulsion sends an operation, and State reads the result
// back through a request of its own.
class PropulsionServiceTest : public ::testing::Test {
protected:
    // The order matters: the entry service is built on the server, the environment id comes from
    // the entry service, and the sign-in ticket is issued for that environment. The access token
    // from the sign-in answer then goes with the later calls.
    void SetUp() override {
        server.emplace(backend::BackendOptions{.fixtureDir = PROPULSION_FIXTURES, .decoder = backend::PlainEnvelopeDecoder()});
        entry.emplace(*server, PROPULSION_FIXTURES);
        env = entry->Servers().at(0).envId;
        auth = server
                   ->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                     R"({"ticket":")" + server->IssueTicket(env, "u1") + "\"}")
                   .body;
        token = std::string(json::parse(auth).at("data").at("accessToken").as_string());
    }
    // The player stands at 2-5 and has reached 5-1, so a target in chapter 3 lies ahead and within
    // reach. With no fuels the stack of 409023 is still there, with a count of 0.
    void Player(int travelCount, int snowFoxBadge, int fuels) {
        entry->SetGameData("u1", R"({"currentChapter": 2, "currentLevel": 5, "topChapter": 5, "topLevel": 1,
            "travelCount": )" + std::to_string(travelCount) +
                                     R"(, "snowFoxBadge": )" + std::to_string(snowFoxBadge) +
                                     R"(, "itemDataDict": {"4": [{"$type": "MaterialData", "id": 409023, "count": )" +
                                     std::to_string(fuels) + "}]}}");
    }
    // The parameters travel as JSON text inside the "data" string, so serializing the body escapes
    // their quotes. A refusal also answers with HTTP status 200; success or failure is in the code
    // of the returned object.
    json::object Call(const std::string& params) {
        const std::string body = json::serialize(json::object{{"data", params}});
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/functions/battle", "Bearer " + token,
                                             "application/json", body);
        EXPECT_EQ(reply.status, 200);
        return json::parse(reply.body).at("data").as_object();
    }
    json::object Propulsion(const std::string& fields) { return Call(R"({"command":"propulsion",)" + fields + "}"); }
    // Reads the state as a client would, by fetchGameData, and returns it as text so that two
    // readings can be compared with one check.
    std::string State() {
        const std::string body = json::serialize(json::object{{"data", "{}"}});
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/functions/fetchGameData", "Bearer " + token,
                                             "application/json", body);
        return json::serialize(json::parse(reply.body).at("data").at("data"));
    }
    // Code 1 means success and becomes "ok"; otherwise the message is returned. One string
    // comparison can then check both the outcome and its reason.
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }

    // Optional because both are built in SetUp. The server is declared first and so is destroyed
    // last, after the entry service that was built on it.
    std::optional<backend::LocalBackend> server;
    std::optional<backend::EntryService> entry;
    std::string env, auth, token;
};

TEST_F(PropulsionServiceTest, BadParametersAndStatesAreRefusedAndChangeNothing) {
    // The 50 badges are too few for fuel 409024, which costs 300 as the run test below shows, and
    // there is no 409023 to burn.
    Player(1, 50, 0);
    const std::string before = State();
    struct Case {
        const char* fields;
        // An empty start matches every message. Those cases check that the call is refused, not
        // how the refusal is worded.
        const char* start;  // the msg's beginning
    };
    // Chapters 0 and 101 and level 21 lie outside the accepted ranges, and a chapter sent as text
    // is refused too. Target 1-1 is well formed but behind the player at 2-5, so it gets the
    // message about the advance limit.
    const Case cases[] = {
        {R"("operation":"start","targetChapter":0,"targetLevel":1)", ""},
        {R"("operation":"start","targetChapter":101,"targetLevel":1)", ""},
        {R"("operation":"start","targetChapter":3,"targetLevel":21)", ""},
        {R"("operation":"start","targetChapter":"3","targetLevel":1)", ""},
        {R"("operation":"start","targetChapter":1,"targetLevel":1)", "当前队伍已达到推进上限"},
        {R"("operation":"stop")", "没有进行中的自动推进"},
        {R"("operation":"boost","fuelId":409023)", "没有进行中的自动推进"},
        {R"("operation":"boost","fuelId":409025)", ""},
        {R"("operation":"buyFuel","fuelId":409024)", "雪狐徽章余额不足"},
        {R"("operation":"fly")", ""},
        {R"("targetChapter":3)", ""},
    };
    for (const Case& c : cases) {
        const json::object reply = Propulsion(c.fields);
        EXPECT_NE(Msg(reply), "ok") << c.fields;
        // Searching backwards from position 0 can match at the very beginning and nowhere else,
        // which makes this a prefix test.
        EXPECT_EQ(Msg(reply).rfind(c.start, 0), 0u) << c.fields << ": " << Msg(reply);
        EXPECT_EQ(State(), before) << c.fields;
    }
    // With travelCount 0 a target of 3-1 is refused, though it lies ahead of the player and below
    // the highest stage reached.
    Player(0, 50, 0);
    EXPECT_EQ(Msg(Propulsion(R"("operation":"start","targetChapter":3,"targetLevel":1)")), "穿越传送门后开启自动推进");
}

TEST_F(PropulsionServiceTest, ARunStartsWhereThePlayerStandsAndBoostsAndStopsOnce) {
    Player(1, 500, 1);
    const json::object started = Propulsion(R"("operation":"start","targetChapter":3,"targetLevel":5)");
    ASSERT_EQ(Msg(started), "ok");
    // The answer gives the place the run starts from, 2-5, not the target 3-5.
    EXPECT_EQ(started.at("data").at("chapter").as_int64(), 2);
    EXPECT_EQ(started.at("data").at("level").as_int64(), 5);
    EXPECT_EQ(Msg(Propulsion(R"("operation":"start","targetChapter":3,"targetLevel":5)")), "自动推进进行中");

    // 20 levels at half a level a minute take 40 minutes; the primary fuel moves the run an hour on.
    const json::object boosted = Propulsion(R"("operation":"boost","fuelId":409023)");
    ASSERT_EQ(Msg(boosted), "ok");
    // An hour at half a level a minute would be 30 levels, but the target is 20 away, so the run
    // stops at 3-5 and does not overshoot.
    EXPECT_EQ(boosted.at("data").at("chapter").as_int64(), 3);
    EXPECT_EQ(boosted.at("data").at("level").as_int64(), 5);
    // The two refusals differ by fuel: 409023 has already been used in this run and cannot boost
    // it again, while 409024 was not used and is simply not held.
    EXPECT_EQ(Msg(Propulsion(R"("operation":"boost","fuelId":409023)")), "不可加速提示");
    EXPECT_EQ(Msg(Propulsion(R"("operation":"boost","fuelId":409024)")), "燃料不足");

    // Fuel can be bought while a run is going on. The price is 500 - 200 = 300 badges.
    ASSERT_EQ(Msg(Propulsion(R"("operation":"buyFuel","fuelId":409024)")), "ok");
    const json::value state = json::parse(State());
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 200);
    // The boosted position has reached the player's own state as well as the reply: the current
    // chapter moved from 2 to 3.
    EXPECT_EQ(state.at("currentChapter").as_int64(), 3);

    ASSERT_EQ(Msg(Propulsion(R"("operation":"stop")")), "ok");
    EXPECT_EQ(Msg(Propulsion(R"("operation":"stop")")), "没有进行中的自动推进");
    const json::value stopped = json::parse(State());
    EXPECT_EQ(stopped.at("propulsionData").at("speed").to_number<double>(), 0.0);
    // Stopping sets the speed to zero but keeps the list of used fuels. It has one entry, so the
    // two refused boosts were not recorded.
    EXPECT_EQ(stopped.at("propulsionData").at("usedBoostFuel").as_array().size(), 1u);
}

}  // namespace

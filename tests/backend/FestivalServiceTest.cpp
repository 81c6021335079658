// "activity" "MAF": the exchange of a full set of moon cakes within a row's limit, the shares to a
// named player (stored with the receiver) and to chat (claimed once), the collection of received
// cakes, and the refusal of every bad parameter without a change.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Held in order of id the counts are 3, 1, 1, 2 and 5, which Cakes writes as "31125". The single
// second and third cakes allow exactly one full set.
constexpr const char* FESTIVAL_CAKES_HELD = R"({"$type": "MaterialData", "id": 409031, "count": 3},
    {"$type": "MaterialData", "id": 409032, "count": 1}, {"$type": "MaterialData", "id": 409033, "count": 1},
    {"$type": "MaterialData", "id": 409034, "count": 2}, {"$type": "MaterialData", "id": 409035, "count": 5})";

// Two players share one server: u1 shares and exchanges, u2 receives. The tests read both from the
// stored data, where an effect on the other player can be seen as well.
class FestivalServiceTest : public EntryServiceFixture {
protected:
    FestivalServiceTest() : EntryServiceFixture("festival-service") {}
    void SetUp() override {
        // Row 0 allows three exchanges and the player below has made two, so one success is
        // followed by the limit.
        Write("MAFExchangeConfig", R"([{"index": 0, "reward": {"rewardType": 0, "count": 5000}, "limitCount": 3},
            {"index": 1, "reward": {"rewardType": 4, "itemId": 400001, "count": 5}, "limitCount": 1}])");
        Start();
        entry->SetActivityDuration("MAF", "2000-01-01T00:00:00+08:00", "2099-12-31T23:59:59+08:00");
        // The first literal is made a std::string so that + can join it with the cakes; two
        // character pointers cannot be added.
        entry->SetGameData("u1", std::string(R"({"userInfo": {"uid": "u1", "username": "后羿"}, "gold": "0",
            "itemDataDict": {"4": [)") + FESTIVAL_CAKES_HELD + R"(]}, "MAFData": {"exchangeCountDict": {"0": 2}}})");
        // The second player starts with no items at all, so whatever Cakes shows for u2 came from
        // a share.
        entry->SetGameData("u2", R"({"userInfo": {"uid": "u2", "username": "望舒"}, "itemDataDict": {}})");
        // The second player needs a token of its own, because the calls tell who is acting by the
        // token. This comes after Start, which the server and the environment must come from.
        const auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                                   R"({"ticket":")" + server->IssueTicket(env, "u2") + "\"}");
        token2 = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
    }
    json::object Festival(const std::string& fields) {
        return Call("activity", R"({"command":"MAF",)" + fields + "}");
    }
    // The same call by the second player.
    json::object FestivalAsSecond(const std::string& fields) {
        // Call uses the member token, so the two are exchanged for one call and put back
        // afterwards. The tests can then mix calls by both players freely.
        std::swap(token, token2);
        json::object reply = Festival(fields);
        std::swap(token, token2);
        return reply;
    }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    // A missing dictionary or id counts as 0, so it also works for a player who has never held an
    // item.
    static std::int64_t HeldIn(const json::object& state, int id) {
        const json::value* dict = state.if_contains("itemDataDict");
        if (!dict || !dict->is_object()) return 0;
        for (const auto& kind : dict->as_object())
            for (const json::value& item : kind.value().as_array())
                if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    // Reads the stored text straight from the service, without a call by that player.
    json::object StoredOf(const std::string& uid) { return json::parse(entry->StoredGameData(uid)).as_object(); }
    // Writes the five counts side by side in order of id, for example "20014". This reads clearly
    // as long as each count has one digit.
    std::string Cakes(const std::string& uid) {
        const json::object state = StoredOf(uid);
        std::string text;
        for (int id : {409031, 409032, 409033, 409034, 409035}) text += std::to_string(HeldIn(state, id));
        return text;
    }
    std::string token2;
};

TEST_F(FestivalServiceTest, AnExchangeTakesOneOfEachCakeCountsItAndStopsAtTheLimit) {
    const json::object reply = Festival(R"("operation":"exchange","index":0)");
    ASSERT_EQ(Msg(reply), "ok");
    EXPECT_EQ(reply.at("data").at("rewards").at(0).at("count"), json::value(5000));
    // One of each cake is gone: 31125 has become 20014.
    EXPECT_EQ(Cakes("u1"), "20014");
    const json::object state = StoredOf("u1");
    EXPECT_EQ(state.at("MAFData").at("exchangeCountDict").at("0"), json::value(3));
    // The second and third cakes are missing too, yet the limit is what is reported, so it is
    // checked before the cakes.
    EXPECT_EQ(Msg(Festival(R"("operation":"exchange","index":0)")), "兑换次数已达上限");
    // The second and third cakes are gone now.
    EXPECT_EQ(Msg(Festival(R"("operation":"exchange","index":1)")), "月饼数量不足");
    EXPECT_EQ(Cakes("u1"), "20014");
}

TEST_F(FestivalServiceTest, BadParametersAreRefusedAndChangeNothing) {
    const std::string before = entry->StoredGameData("u1");
    // The operations refuse keys they do not know, such as extra, and name them. A username must
    // match exactly: the one with a trailing space finds nobody. 409036 is the first id past the
    // five cakes. A missing uuid is a parameter error, while an unknown one is a share that does
    // not exist.
    const struct {
        const char* fields;
        const char* msg;
    } cases[] = {
        {R"("operation":"exchange")", "参数错误：index"},
        {R"("operation":"exchange","index":"0")", "参数错误：index"},
        {R"("operation":"exchange","index":0,"extra":1)", "参数错误：extra"},
        {R"("operation":"exchange","index":7)", "兑换项不存在"},
        {R"("operation":"share","moonCakeId":409036,"username":"望舒")", "参数错误：moonCakeId"},
        {R"("operation":"share","moonCakeId":409031,"username":"")", "参数错误：username"},
        {R"("operation":"share","moonCakeId":409031,"username":5)", "参数错误：username"},
        {R"("operation":"share","moonCakeId":409031,"username":"望舒 ")", "该指挥官不存在"},
        {R"("operation":"share","moonCakeId":409031,"username":"后羿")", "无法分享给自己"},
        {R"("operation":"receiveAll","all":true)", "参数错误：all"},
        {R"("operation":"receive","uuid":"nope","uid":"u2")", "分享不存在或已被领取"},
        {R"("operation":"receive","uid":"u2")", "参数错误：uuid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Msg(Festival(c.fields)), c.msg);
    }
    EXPECT_EQ(entry->StoredGameData("u1"), before);
}

TEST_F(FestivalServiceTest, AShareToAPlayerIsStoredWithItAndCollectedThere) {
    ASSERT_EQ(Msg(Festival(R"("operation":"share","moonCakeId":409031,"username":"望舒")")), "ok");
    ASSERT_EQ(Msg(Festival(R"("operation":"share","moonCakeId":409035,"username":"望舒")")), "ok");
    // The two shared cakes left the sender at once, before the receiver collected anything: 31125
    // became 21124.
    EXPECT_EQ(Cakes("u1"), "21124");
    EXPECT_EQ(StoredOf("u1").at("MAFData").at("shareCount"), json::value(2));
    // Copied into a local array, because the state it comes from is a temporary.
    const json::array pending = StoredOf("u2").at("MAFData").at("receiveDatas").as_array();
    ASSERT_EQ(pending.size(), 2u);
    // The entry carries the sender's name, and the entries stand in the order they were sent.
    EXPECT_EQ(pending[0].at("username"), json::value("后羿"));
    EXPECT_EQ(pending[1].at("moonCakeId"), json::value(409035));

    const json::object collected = FestivalAsSecond(R"("operation":"receiveAll")");
    ASSERT_EQ(Msg(collected), "ok");
    EXPECT_EQ(collected.at("data").as_array().size(), 2u);
    // The receiver held nothing before, so these are exactly the two shared cakes.
    EXPECT_EQ(Cakes("u2"), "10001");
    // Collecting empties the list, which is what keeps a repeated call from crediting the cakes
    // again.
    EXPECT_TRUE(StoredOf("u2").at("MAFData").at("receiveDatas").as_array().empty());
    // Nothing is left to collect a second time.
    EXPECT_TRUE(FestivalAsSecond(R"("operation":"receiveAll")").at("data").as_array().empty());
    EXPECT_EQ(Cakes("u2"), "10001");
}

TEST_F(FestivalServiceTest, TenSharesADayThenRefusedUntilTheNextDay) {
    auto now = std::chrono::system_clock::now();
    // The clock refers to the local variable, so adding to now below moves the service's time.
    entry->SetClock([&now] { return now; });
    // Twenty cakes are enough for every share here, so the eleventh can be refused for the day's
    // count alone.
    entry->SetGameData("u1", R"({"userInfo": {"username": "后羿"}, "itemDataDict": {"4": [{"$type": "MaterialData", "id": 409031, "count": 20}]}})");
    for (int i = 0; i < 10; ++i) ASSERT_EQ(Msg(Festival(R"("operation":"share","moonCakeId":409031,"username":"望舒")")), "ok");
    // Ten shares to a player also use up the chat shares; both forms draw on the same count.
    EXPECT_EQ(Msg(Festival(R"("operation":"share","moonCakeId":409031)")), "今日分享次数已用完");
    // Ten of twenty remain, so the refused share took no cake.
    EXPECT_EQ(HeldIn(StoredOf("u1"), 409031), 10);
    // A full day always reaches the next one, whatever hour the test runs at.
    now += std::chrono::hours(24);
    EXPECT_EQ(Msg(Festival(R"("operation":"share","moonCakeId":409031)")), "ok");
    // The stored count belongs to the current day and starts again at 1.
    EXPECT_EQ(StoredOf("u1").at("MAFData").at("shareCount"), json::value(1));
}

TEST_F(FestivalServiceTest, AChatShareIsClaimedOnceByAnotherPlayerWithinFiveMinutes) {
    auto now = std::chrono::system_clock::now();
    entry->SetClock([&now] { return now; });
    // Without a username the share goes to chat, and the reply's data is the uuid another player
    // needs to claim it.
    const json::object shared = Festival(R"("operation":"share","moonCakeId":409034)");
    ASSERT_EQ(Msg(shared), "ok");
    const std::string uuid(shared.at("data").as_string());
    ASSERT_FALSE(uuid.empty());
    // The cake is taken when it is shared and not when it is claimed: the fourth count falls from
    // 2 to 1.
    EXPECT_EQ(Cakes("u1"), "31115");
    // The text stops inside the uid's string, so each use below adds the uid and the closing
    // quote.
    const std::string claim = R"("operation":"receive","uuid":")" + uuid + R"(","uid":")";
    EXPECT_EQ(Msg(Festival(claim + "u1\"")), "无法领取自己分享的月饼");
    // The uid must be that of the sharer. A wrong one finds nothing and leaves the share open, as
    // the next claim shows.
    EXPECT_EQ(Msg(FestivalAsSecond(claim + "u3\"")), "分享不存在或已被领取");
    const json::object claimed = FestivalAsSecond(claim + "u1\"");
    ASSERT_EQ(Msg(claimed), "ok");
    EXPECT_EQ(claimed.at("data"), json::value(409034));
    EXPECT_EQ(Cakes("u2"), "00010");
    EXPECT_EQ(Msg(FestivalAsSecond(claim + "u1\"")), "分享不存在或已被领取");

    const json::object late = Festival(R"("operation":"share","moonCakeId":409035)");
    // Six minutes exceed the five that a chat share lasts.
    now += std::chrono::minutes(6);
    EXPECT_EQ(Msg(FestivalAsSecond(R"("operation":"receive","uuid":")" + std::string(late.at("data").as_string()) +
                                   R"(","uid":"u1")")),
              "分享已过期");
    // Neither the repeated claim nor the expired one gave a cake.
    EXPECT_EQ(Cakes("u2"), "00010");
}

TEST_F(FestivalServiceTest, NothingIsServedOutsideTheFestival) {
    // The festival is moved into the past, while the real clock goes on.
    entry->SetActivityDuration("MAF", "2000-01-01T00:00:00+08:00", "2000-01-02T00:00:00+08:00");
    const std::string before = entry->StoredGameData("u1");
    // The first two calls would succeed during the festival, since cakes and one exchange are
    // left, and receiveAll is served even with nothing to collect. The dates are therefore what
    // refuses all three.
    for (const char* fields : {R"("operation":"exchange","index":0)", R"("operation":"share","moonCakeId":409031)",
                               R"("operation":"receiveAll")"})
        EXPECT_EQ(Msg(Festival(fields)), "活动不在进行中") << fields;
    EXPECT_EQ(entry->StoredGameData("u1"), before);
}

}  // namespace

/*
 * Checks how a finished web request, a reply text or a chain of setters becomes a JsonResponse
 * with a code, a message, data and headers. Requests are built already completed, so no network or
 * waiting is involved. FromWebRequest is run over a table of good, failed and malformed replies,
 * and TryRead is used directly for the reward payload with its typed items. The rule throughout is
 * that a bad reply becomes a record with code 0 and a message.
 */
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/net/HttpClient.hpp"
#include "game/data/WeaponData.hpp"
#include "game/net/JsonResponse.hpp"
#include "game/net/RewardResponse.hpp"

namespace {

using engine::net::HttpResponse;
using engine::net::ResultKind;
using game::JsonResponse;

// Wraps the given outcome in an operation that is already complete. A default result stands for a
// successful request, and the headers are present even for failures so that their copying can be
// checked in each case.
game::WebRequest Finished(std::string body, engine::net::NetResult result = {}) {
    HttpResponse response;
    response.result = std::move(result);
    response.body = std::move(body);
    response.headers = {{"content-type", "application/json"}, {"x-request-id", "r1"}};
    return engine::Operation<HttpResponse>::Completed(std::move(response));
}

TEST(JsonResponseTest, FromWebRequestTurnsEveryReplyIntoARecord) {
    const engine::net::NetResult status500{ResultKind::HttpError, 500, "HTTP/1.1 500 Internal Server Error"};
    const engine::net::NetResult refused{ResultKind::NetworkError, 0, "Connection refused"};
    const engine::net::NetResult ok{};
    struct Case {
        const char* name;
        std::string body;
        engine::net::NetResult result;
        int code;
        int data;
        std::string msg;  // "*": any non-empty message
    };
    // A failed request ignores the code in its body: the status line comes first, then a line feed
    // and the raw body if there is one. Parser failures use "*", since their wording belongs to
    // the JSON layer.
    const Case cases[] = {
        {"success", R"({"code":1,"msg":"","data":5})", ok, 1, 5, ""},
        {"code 2 is a failure", R"({"code":2,"msg":"busy","data":7})", ok, 2, 7, "busy"},
        {"missing keys keep defaults", R"({"code":1})", ok, 1, 0, ""},
        {"error status, empty body", "", status500, 0, 0, "HTTP/1.1 500 Internal Server Error"},
        {"error status with body", R"({"code":0})", status500, 0, 0,
         "HTTP/1.1 500 Internal Server Error\n{\"code\":0}"},
        {"network error", "", refused, 0, 0, "Connection refused"},
        {"not JSON", "<html>", ok, 0, 0, "*"},
        {"payload does not fit", R"({"code":1,"data":"five"})", ok, 0, 0, "*"},
        {"code not a number", R"({"code":"1","data":5})", ok, 0, 0, "*"},
        {"empty body", "", ok, 0, 0, game::EMPTY_REPLY_MESSAGE},
        {"null body", " null ", ok, 0, 0, game::EMPTY_REPLY_MESSAGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A named variable is needed because FromWebRequest releases the request through it and
        // leaves it null, so each case builds a fresh one.
        auto request = Finished(c.body, c.result);
        auto r = JsonResponse<int>::FromWebRequest(request);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.succeed(), c.code == 1);
        EXPECT_EQ(r.data, c.data);
        if (c.msg == "*") {
            EXPECT_FALSE(r.msg.value_or("").empty());
        } else {
            EXPECT_EQ(r.msg.value_or(""), c.msg);
        }
        ASSERT_TRUE(r.responseHeaders.has_value()) << "headers are set whatever the outcome";
        EXPECT_EQ(r.responseHeaders->at("x-request-id"), "r1");
        EXPECT_EQ(request, nullptr) << "released";
    }
    auto kept = Finished(R"({"code":1,"data":1})");
    // Passing false leaves the request with the caller, which can still use it afterwards.
    JsonResponse<int>::FromWebRequest(kept, false);
    EXPECT_NE(kept, nullptr);
}

TEST(JsonResponseTest, SettersAndDefaults) {
    JsonResponse<std::string> fresh;
    EXPECT_EQ(fresh.code, 0);
    EXPECT_FALSE(fresh.msg.has_value());
    EXPECT_FALSE(fresh.responseHeaders.has_value());

    JsonResponse<int> r;
    JsonResponse<int>& same = r.SetData(4).SetError("broken");
    EXPECT_EQ(&same, &r);
    // SetError undoes the earlier SetData(4): the code returns to 0 and the data to its default.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.data, 0);
    r.SetData(9);
    // SetData alone marks the response as successful again.
    EXPECT_TRUE(r.succeed());
    EXPECT_EQ(r.msg, "broken") << "SetData keeps the message";
    EXPECT_EQ(r.data, 9);
    auto e = JsonResponse<int>::FromError("x");
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.msg, "x");
}

TEST(JsonResponseTest, RewardResponseReadsRewardsAndTypedItems) {
    JsonResponse<game::RewardResponse> r;
    std::string error;
    ASSERT_TRUE(JsonResponse<game::RewardResponse>::TryRead(
        R"({"code":1,"msg":"","data":{"rewards":[{"rewardType":4,"itemId":100001,"rarity":2,"count":3}],)"
        R"("itemDatas":[{"$type":"WeaponData","id":100001,"count":3,"rarity":2}]}})",
        r, error))
        << error;
    ASSERT_EQ(r.data.rewards.size(), 1u);
    // The reward type arrives as the number 4 and must land on the matching enumerator.
    EXPECT_EQ(r.data.rewards[0].rewardType, game::RewardType::物品);
    EXPECT_EQ(r.data.rewards[0].count, 3);
    ASSERT_EQ(r.data.itemDatas.size(), 1u);
    // The list holds base pointers, so the cast proves that "$type" chose the concrete record.
    EXPECT_NE(dynamic_cast<game::WeaponData*>(r.data.itemDatas[0].get()), nullptr);
    EXPECT_EQ(r.data.itemDatas[0]->id, 100001);
    // A record type outside the bindable list fails the read instead of building anything.
    EXPECT_FALSE(JsonResponse<game::RewardResponse>::TryRead(
        R"({"code":1,"data":{"itemDatas":[{"$type":"Evil","id":1}]}})", r, error));
}

}  // namespace

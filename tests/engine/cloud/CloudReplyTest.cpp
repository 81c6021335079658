// The cloud client's reading of reply bodies, without a connection.
#include <string>

#include <gtest/gtest.h>

#include "engine/cloud/CloudApp.hpp"

namespace {
using engine::cloud::ErrorKind;
using engine::cloud::ReadReplies;

TEST(CloudReply, SignInAndRefreshKeepTheTokensOfAGoodReply) {
    auto r = ReadReplies(R"({"code":"","data":{"uid":"u1","accessToken":"a1","refreshToken":"r1"}})");
    ASSERT_TRUE(r.signIn.Ok()) << r.signIn.error;
    EXPECT_EQ(r.signInTokens.uid, "u1");
    EXPECT_EQ(r.signInTokens.accessToken, "a1");
    EXPECT_EQ(r.signInTokens.refreshToken, "r1");
    ASSERT_TRUE(r.refresh.Ok()) << r.refresh.error;
    EXPECT_EQ(r.refreshTokens.accessToken, "a1");
    EXPECT_EQ(r.refreshTokens.refreshToken, "r1");
}

// An empty token or id would report success while the client is left signed out (or holds a
// document it cannot name): such a reply is malformed and nothing of it is kept.
TEST(CloudReply, EmptyTokensAndIdsAreMalformed) {
    struct Case {
        const char* body;
        bool signIn;   // the sign-in reads it
        bool refresh;  // the refresh reads it
    };
    const Case cases[] = {
        {R"({"code":"","data":{"uid":"","accessToken":"a","refreshToken":"r"}})", false, true},
        {R"({"code":"","data":{"uid":"u","accessToken":"","refreshToken":"r"}})", false, false},
        {R"({"code":"","data":{"uid":"u","accessToken":"a","refreshToken":""}})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto r = ReadReplies(c.body);
        EXPECT_EQ(r.signIn.Ok(), c.signIn);
        EXPECT_EQ(r.refresh.Ok(), c.refresh);
        if (!c.signIn) {
            EXPECT_EQ(r.signIn.errorKind, ErrorKind::Protocol);
            EXPECT_TRUE(r.signInTokens.refreshToken.empty() && r.signInTokens.uid.empty());
        }
        if (!c.refresh) {
            EXPECT_NE(r.refresh.error.find("Malformed reply"), std::string::npos);
        }
    }
    auto added = ReadReplies(R"({"code":"","data":{"_id":""}})").add;
    EXPECT_EQ(added.errorKind, ErrorKind::Protocol);
    EXPECT_TRUE(added.id.empty());
}
}  // namespace

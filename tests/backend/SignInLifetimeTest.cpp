#include <atomic>
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/LocalBackend.hpp"
#include "backend/SignIn.hpp"

namespace {

// A sign-in clock the test moves by hand; read by the backend's thread.
class HandClock {
public:
    backend::SignIn::ClockSource Source() {
        return [this] { return backend::SignIn::Clock::time_point(std::chrono::seconds(m_Seconds.load())); };
    }
    void Advance(std::int64_t seconds) { m_Seconds += seconds; }

private:
    std::atomic<std::int64_t> m_Seconds{1'000'000};
};

class SignInLifetimeTest : public ::testing::Test {
protected:
    boost::json::object Handle(const std::string& action, const std::string& body, const std::string& bearer = {}) {
        return boost::json::parse(signIn.Handle("game", action, body, bearer, "req-1")).as_object();
    }
    boost::json::object SignInAs(const std::string& uid) {
        return Handle("signin", Ticket(signIn.IssueTicket("game", uid)));
    }
    boost::json::object Refresh(const boost::json::object& reply) {
        return Handle("refresh", R"({"refreshToken":")" + Data(reply, "refreshToken") + "\"}");
    }
    static std::string Ticket(const std::string& ticket) { return R"({"ticket":")" + ticket + "\"}"; }
    static std::string Code(const boost::json::object& reply) { return std::string(reply.at("code").as_string()); }
    static std::string Message(const boost::json::object& reply) {
        return std::string(reply.at("message").as_string());
    }
    static std::string Data(const boost::json::object& reply, const char* key) {
        return std::string(reply.at("data").as_object().at(key).as_string());
    }

    HandClock clock;
    backend::SignIn signIn{{.ticketSeconds = 60, .accessTokenSeconds = 100, .refreshTokenSeconds = 1000},
                           clock.Source()};
};

TEST_F(SignInLifetimeTest, ATicketSignsInOnlyWithinItsLifetime) {
    const std::string late = signIn.IssueTicket("game", "u1");
    clock.Advance(59);
    EXPECT_EQ(Code(Handle("signin", Ticket(signIn.IssueTicket("game", "u2")))), "") << "59 s old";
    clock.Advance(1);
    auto refused = Handle("signin", Ticket(late));
    EXPECT_EQ(Code(refused), "INVALID_TICKET");
    EXPECT_EQ(Message(refused), "ticket expired");
    EXPECT_EQ(signIn.TicketCount(), 0u);

    // A ticket never used is purged when it ends.
    signIn.IssueTicket("game", "u3");
    clock.Advance(60);
    signIn.IssueTicket("game", "u4");
    EXPECT_EQ(signIn.TicketCount(), 1u);
}

TEST_F(SignInLifetimeTest, ARefreshTokenRefreshesWithinItsLifetimeCountedFromItsIssue) {
    auto first = SignInAs("u1");
    clock.Advance(999);
    auto second = Refresh(first);
    ASSERT_EQ(Code(second), "") << "999 s old";
    clock.Advance(999);
    auto third = Refresh(second);
    ASSERT_EQ(Code(third), "") << "each refresh token lives from its own issue";

    clock.Advance(1000);
    auto refused = Refresh(third);
    EXPECT_EQ(Code(refused), "INVALID_REFRESH_TOKEN");
    EXPECT_EQ(Message(refused), "refresh token expired, sign in again");
    EXPECT_EQ(signIn.RefreshTokenCount(), 0u);
    EXPECT_EQ(Message(Refresh(third)), "refresh token rejected") << "the ended token is gone";
}

TEST_F(SignInLifetimeTest, EndedCredentialsArePurgedAtTheNextIssue) {
    auto u1 = SignInAs("u1");
    clock.Advance(100);
    std::string code;
    EXPECT_FALSE(signIn.Authenticate("game", Data(u1, "accessToken"), code));
    EXPECT_EQ(code, "TOKEN_EXPIRED") << "access tokens end on the same clock";
    SignInAs("u2");
    EXPECT_EQ(signIn.AccessTokenCount(), 1u);
    EXPECT_EQ(signIn.RefreshTokenCount(), 2u) << "u1's refresh token lives on";
    clock.Advance(1000);
    signIn.IssueTicket("game", "u3");
    EXPECT_EQ(signIn.AccessTokenCount(), 0u);
    EXPECT_EQ(signIn.RefreshTokenCount(), 0u);
    EXPECT_EQ(signIn.TicketCount(), 1u);
}

// The backend's settings reach its sign-in, and its clock is the one given.
TEST(BackendSignInClockTest, AnEndedTicketOrRefreshTokenIsRefusedWithItsReason) {
    HandClock clock;
    backend::LocalBackend server{{.ticketSeconds = 30, .refreshTokenSeconds = 3600, .signInClock = clock.Source()}};
    server.AddEnvironment("game");
    auto post = [&](const std::string& action, const std::string& body) {
        auto reply = server.HandleInProcess("POST", "/v1/env/game/auth/" + action, "", "application/json", body);
        return boost::json::parse(reply.body).as_object();
    };
    auto message = [](const boost::json::object& reply) { return std::string(reply.at("message").as_string()); };
    const std::string ticket = server.IssueTicket("game", "u1");
    clock.Advance(30);
    EXPECT_EQ(message(post("signin", R"({"ticket":")" + ticket + "\"}")), "ticket expired");

    auto signedIn = post("signin", R"({"ticket":")" + server.IssueTicket("game", "u1") + "\"}");
    const std::string refresh(signedIn.at("data").at("refreshToken").as_string());
    clock.Advance(3600);
    auto ended = post("refresh", R"({"refreshToken":")" + refresh + "\"}");
    EXPECT_EQ(std::string(ended.at("code").as_string()), "INVALID_REFRESH_TOKEN");
    EXPECT_EQ(message(ended), "refresh token expired, sign in again");
}

}  // namespace

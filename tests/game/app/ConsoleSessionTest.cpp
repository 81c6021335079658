// Scripted console lines: what the client is still busy with, and a hand clock that stands while the
// network answers, against the local backend's network time route.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/Task.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/HttpClient.hpp"
#include "game/app/ConsoleSession.hpp"
#include "tests/support/BackendWorld.hpp"

using game::ConsoleSession;
using Reasons = std::vector<std::string>;

namespace {

class ConsoleSessionTest : public testsupport::BackendWorldTest {
protected:
    std::string TimeUrl() const { return "http://" + server.Endpoint() + "/rest/api3.do?api=mtop.common.getTimestamp"; }
};

struct Exchange {
    std::int64_t sentAt = -1;
    std::int64_t answeredAt = -1;
    int status = 0;
};

// Sends a request half a second into the game's time and notes the frames of the send and the answer.
engine::Task<void> SendLaterAsync(std::string url, Exchange* exchange) {
    co_await engine::DelayAsync(0.5f, engine::TimeKind::Unscaled);
    exchange->sentAt = engine::Time::FrameCount();
    const engine::net::HttpResponse reply = co_await engine::net::HttpClient::GetAsync(url);
    exchange->answeredAt = engine::Time::FrameCount();
    exchange->status = reply.Status();
}

}  // namespace

TEST_F(ConsoleSessionTest, ABackendCallIsWaitedForWithoutGameTimePassing) {
    auto reply = engine::net::HttpClient::GetAsync(TimeUrl());
    EXPECT_EQ(ConsoleSession::Unsettled(), Reasons{"a backend call"});
    const double before = engine::Time::UnscaledTime();
    EXPECT_EQ(ConsoleSession::SettleWithoutTime(), Reasons{});
    EXPECT_TRUE(reply->IsDone());
    EXPECT_EQ(reply->Result().Status(), 200);
    EXPECT_EQ(engine::Time::UnscaledTime(), before);
    EXPECT_EQ(ConsoleSession::Unsettled(), Reasons{});
}

TEST_F(ConsoleSessionTest, UnderTheHeldClockAnAnswerRunsInTheFrameAfterItsRequest) {
    // Without the hold, the fast-forward skips the frames in which the answer is on its way, and
    // it lands wherever the real time of the loopback puts it.
    ConsoleSession::HoldClockForNetwork();
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        Exchange exchange;
        SendLaterAsync(TimeUrl(), &exchange).Forget();
        engine::Engine::FastForward(2);
        ASSERT_GE(exchange.sentAt, 0);
        EXPECT_EQ(exchange.answeredAt, exchange.sentAt + 1);
        EXPECT_EQ(exchange.status, 200);
    }
}

TEST_F(ConsoleSessionTest, TheBoundNoteNamesWhatWasStillPending) {
    EXPECT_EQ(ConsoleSession::BoundNote({"a backend call", "the input blocker"}),
              "(ran after 20 s still waiting on a backend call, the input blocker)");
}

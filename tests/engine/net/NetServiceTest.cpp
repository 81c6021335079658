#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>

#include "engine/net/detail/NetService.hpp"
#include "tests/support/World.hpp"

using engine::net::detail::NetService;

namespace {

class NetServiceTest : public testsupport::WorldTest {};

// Handlers on the network thread reach the service for the io_context (to start a read or a
// write); one running while a reset stops the thread must not start a second thread.
TEST_F(NetServiceTest, HandlerAskingForTheIoDuringShutdownDoesNotStartAThread) {
    auto& service = NetService::Get();
    auto& io = service.Io();
    std::atomic<bool> running{false};
    std::atomic<bool> askedAgain{false};
    boost::asio::post(io, [&] {
        running = true;
        while (!io.stopped()) std::this_thread::yield();
        boost::asio::post(NetService::Get().Io(), [] {});
        askedAgain = true;
    });
    while (!running) std::this_thread::yield();
    service.Shutdown();
    EXPECT_TRUE(askedAgain);
    // The next user starts a fresh thread that runs handlers.
    std::atomic<bool> ran{false};
    boost::asio::post(service.Io(), [&] { ran = true; });
    for (int i = 0; i < 5000 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(ran);
}

}  // namespace

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/support/World.hpp"

namespace {

// A line logged on another thread reaches the callbacks it copied before a capture ended: the
// capture's state must outlive its own destruction until that delivery is over.
TEST(LogCaptureTest, ALineInFlightOnAnotherThreadOutlivesTheCapture) {
    std::mutex mutex;
    std::condition_variable changed;
    bool inFlight = false, captureGone = false;
    // Registered first, so it runs before the capture's callback, and holds the line there.
    int gate = engine::Log::AddCallback([&](engine::LogType, const std::string& message, const std::string&) {
        if (message != "from the other thread") return;
        std::unique_lock lock(mutex);
        inFlight = true;
        changed.notify_all();
        changed.wait(lock, [&] { return captureGone; });
    });
    auto capture = std::make_unique<testsupport::LogCapture>();
    std::thread other([] { engine::Log::Info("from the other thread"); });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return inFlight; });
    }
    capture.reset();
    {
        std::lock_guard lock(mutex);
        captureGone = true;
    }
    changed.notify_all();
    other.join();
    engine::Log::RemoveCallback(gate);

    // New captures see only their own lines.
    testsupport::LogCapture fresh;
    engine::Log::Info("after");
    EXPECT_EQ(fresh.Entries().size(), 1u);
}

}  // namespace

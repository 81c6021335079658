/*
 * Checks that the network time comes from the configured host and falls back to the device clock
 * when the request fails. A local backend with a fixed clock answers over HTTP, while the device
 * clock is set to a different moment, so the returned value tells which source was used.
 */
#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "game/ui/CommonUtils.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

namespace {

using game::CommonUtils;

// The two clocks lie 100,000,000 seconds apart, far beyond the 5 second tolerance below, so they
// cannot be confused. The trailing 123 shows that milliseconds are kept.
constexpr std::int64_t DEVICE_SECONDS = 1'700'000'000;
constexpr std::int64_t SERVICE_MS = 1'600'000'000'123;

class NetworkTimeTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SetWallClock(DEVICE_SECONDS);
        SetTimeZone(480);
        server.SetClock([] { return SERVICE_MS; });
        CommonUtils::SetHttpGet(nullptr);
    }
    void TearDown() override {
        CommonUtils::SetNetworkTimeHost("");
        WorldTest::TearDown();
    }
    engine::text::DateTime Ask() {
        auto task = CommonUtils::GetNetworkDateTimeAsync();
        EXPECT_TRUE(testsupport::StepUntil([&] { return task.IsDone(); }));
        return task.Result();
    }
    void ExpectDeviceTime(const engine::text::DateTime& t) {
        // The device clock may move on while frames are stepped, hence a range and not an exact
        // value.
        EXPECT_NEAR(static_cast<double>(t.ToUnixMilliseconds()), DEVICE_SECONDS * 1000.0, 5000.0);
        EXPECT_EQ(t.OffsetMinutes(), 480);
    }

    backend::LocalBackend server;
};

TEST_F(NetworkTimeTest, AsksTheBackendOverTheEngineHttpClient) {
    CommonUtils::SetNetworkTimeHost("http://" + server.Endpoint());
    const auto t = Ask();
    EXPECT_EQ(t.ToUnixMilliseconds(), SERVICE_MS);
    EXPECT_EQ(t.OffsetMinutes(), 480);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(NetworkTimeTest, FallsBackToTheDeviceClockOnAnErrorStatusOrNoService) {
    CommonUtils::SetNetworkTimeHost("http://" + server.Endpoint());
    server.InjectFault({.kind = backend::FaultKind::HttpStatus, .status = 503, .pathPrefix = "/rest"});
    ExpectDeviceTime(Ask());
    EXPECT_TRUE(log.Contains("503"));

    std::string downHost;
    {
        // Leaving this scope destroys the backend, so downHost keeps an address that no longer
        // answers.
        backend::LocalBackend gone;
        downHost = "http://" + gone.Endpoint();
    }
    CommonUtils::SetNetworkTimeHost(downHost);
    // Drops what the 503 case logged, so the count covers the second request alone.
    log.Clear();
    ExpectDeviceTime(Ask());
    EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace

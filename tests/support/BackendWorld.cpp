/*
 * Points the client's current settings at the running server before it creates the app, then waits
 * for a ticket sign-in, so that a test body starts with a signed-in app.
 */
#include "tests/support/BackendWorld.hpp"

#include "engine/cloud/Settings.hpp"
#include "tests/support/Await.hpp"

namespace testsupport {

void BackendWorldTest::SetUp() {
    WorldTest::SetUp();
    server.AddEnvironment("game");
    engine::cloud::Settings settings;
    settings.backendEndpoint = server.Endpoint();
    engine::cloud::Settings::SetCurrent(settings);
    app = engine::cloud::CloudApp::Create("game", 2000);
    ASSERT_TRUE(Await(app->SignInWithTicketAsync(server.IssueTicket("game", "u1"))).Ok());
}

void BackendWorldTest::TearDown() {
    // Default settings replace the ones that name this server's endpoint.
    engine::cloud::Settings::SetCurrent({});
    WorldTest::TearDown();
}

std::string BackendWorldTest::PushUrl() const { return "ws://" + server.Endpoint() + "/v1/env/game/push"; }

std::vector<std::uint8_t> CountingBytes(std::size_t n, std::uint8_t first) {
    std::vector<std::uint8_t> v(n);
    // The cast wraps modulo 256: first 254 with n 4 gives 254, 255, 0, 1.
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(first + i);
    return v;
}

}  // namespace testsupport

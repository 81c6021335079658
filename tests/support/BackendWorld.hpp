// Test world with the local backend on a free loopback port, the client's settings pointed at it
// and the user "u1" signed in to its "game" environment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/LocalBackend.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "tests/support/World.hpp"

namespace testsupport {

class BackendWorldTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The push channel of the "game" environment, without query parameters.
    std::string PushUrl() const;

    backend::LocalBackend server{{.decoder = backend::PlainEnvelopeDecoder()}};
    engine::cloud::CloudApp::Ptr app;
};

// n bytes counting up from `first`, for messages whose content a test checks.
std::vector<std::uint8_t> CountingBytes(std::size_t n, std::uint8_t first);

}  // namespace testsupport

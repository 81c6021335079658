// Arbitrary bytes as the stored sign-in state of an environment: a damaged or foreign file signs out,
// a readable one gives its three tokens, and nothing else is taken from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/cloud/CloudApp.hpp"
#include "fuzz/StoredFiles.hpp"

using fuzzsupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzzsupport::DataFolder("fuzz_signin_state");
    fuzzsupport::WriteInput(folder / "cloud" / "env-fuzz.json", data, size);

    engine::cloud::CloudApp app("env-fuzz", 1000, "http://127.0.0.1:9");
    Require(app.EnvId() == "env-fuzz");
    if (!app.HasLoginState()) return 0;
    // Signed in only with a refresh token, and only from a JSON object that holds one.
    const std::string text(reinterpret_cast<const char*>(data), size);
    Require(text.find("refreshToken") != std::string::npos || text.find("\\u") != std::string::npos);
    (void)app.Uid().size();
    (void)app.AccessToken().size();
    return 0;
}

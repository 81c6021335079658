// Arbitrary bytes as the network time service's answer: the time is the service's when the answer
// holds one in range, the device's otherwise; asking never fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/ui/CommonUtils.hpp"

namespace {
void Require(bool ok) {
    if (!ok) std::abort();
}

game::HttpGetResult s_Answer;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_Ready = [] {
        engine::Engine::Reset();
        engine::Log::SetEcho(false);  // every unusable answer is logged
        return true;
    }();
    (void)s_Ready;
    if (size == 0) return 0;
    // The first byte picks the status; the rest is the body.
    static constexpr int STATUSES[] = {200, 200, 200, 204, 299, 302, 404, 503};
    s_Answer = {STATUSES[data[0] % 8], std::string(reinterpret_cast<const char*>(data) + 1, size - 1), ""};
    game::CommonUtils::SetNetworkTimeHost("http://time.test");
    game::CommonUtils::SetHttpGet(
        [](const std::string&) { return engine::Task<game::HttpGetResult>::FromResult(s_Answer); });

    auto task = game::CommonUtils::GetNetworkDateTimeAsync();
    for (int frame = 0; frame < 10 && !task.IsDone(); ++frame) engine::Engine::Step(1.0f / 60.0f);
    Require(task.IsCompletedSuccessfully());
    const engine::text::DateTime t = task.Result();
    Require(t.Year() >= 1 && t.Year() <= 9999);
    return 0;
}

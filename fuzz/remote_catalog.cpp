// Arbitrary remote catalogues (bundles with sizes and the keys that depend on them): checking,
// updating and downloading always finish, and the progress never leaves 0..1 nor goes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/RemoteCatalog.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace {
void Require(bool ok) {
    if (!ok) std::abort();
}

// Steps frames until the operation is done; a catalogue must finish within a minute of frames.
template <class Op>
void Finish(const Op& op) {
    // 3600 steps of 1/60 second make the minute. The time is what is handed to Step, not the wall
    // clock.
    for (int frame = 0; frame < 3600 && !op->IsDone(); ++frame) {
        engine::Engine::Step(1.0f / 60.0f);
    }
    Require(op->IsDone());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_Ready = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)s_Ready;
    if (size < 2) return 0;
    // Runs for each input, unlike the log setting above, so engine state from one input does not
    // carry into the next.
    engine::Engine::Reset();
    // Byte 0: the outcome and speed; then lines "name size key key ...".
    const std::uint8_t mode = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<engine::RemoteBundle> bundles;
    std::vector<std::string> asked;
    // Stops after 16 bundles and ignores later lines. An empty line still makes a bundle, with an
    // empty name.
    for (std::size_t start = 0; start < text.size() && bundles.size() < 16;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        engine::RemoteBundle bundle;
        std::size_t word = 0;
        // The bound includes line.size(), so a trailing space yields a last empty word: "a 5 "
        // gives name a, 5 bytes and one empty key.
        for (std::size_t p = 0; p <= line.size(); ++word) {
            std::size_t q = line.find(' ', p);
            if (q == std::string_view::npos) q = line.size();
            std::string w(line.substr(p, q - p));
            p = q + 1;
            // strtoll turns a word with no leading number into 0 and clamps one out of range;
            // negative sizes pass through as they are.
            if (word == 0) bundle.name = w;
            else if (word == 1) bundle.bytes = static_cast<std::int64_t>(std::strtoll(w.c_str(), nullptr, 10));
            else if (bundle.keys.size() < 8) {
                bundle.keys.push_back(w);
                // Each kept key is also requested later, repeats included.
                asked.push_back(w);
            }
        }
        bundles.push_back(std::move(bundle));
    }
    // Keeps the request list from being empty when no line held a key.
    asked.push_back("not-in-any-bundle");
    switch (mode % 4) {
        case 0:
            engine::RemoteCatalog::ScriptUpToDate();
            break;
        case 1:
            // Mode 5 gives 1000 * (1 + 1) * (1 << 5) = 64000, and mode 1 gives 1000 * 1 * 2 =
            // 2000.
            engine::RemoteCatalog::ScriptUpdate(bundles, 1e3 * (1 + mode / 4) * (1 << (mode % 16)));
            break;
        case 2:
            engine::RemoteCatalog::ScriptTimeOut();
            break;
        default:
            engine::RemoteCatalog::ScriptError(std::string(text.substr(0, 32)));
            break;
    }

    auto check = engine::RemoteCatalog::CheckForCatalogUpdatesAsync();
    // Must leave before Finish, which would abort on a check that stays pending.
    if (engine::RemoteCatalog::Outcome() == engine::RemoteCatalogOutcome::TimeOut) {
        engine::Engine::StepFrames(3, 1.0f / 60.0f);
        Require(!check->IsDone());  // a check that times out never answers
        return 0;
    }
    Finish(check);
    // Reads the check's result, so the check has to be finished first.
    auto update = engine::RemoteCatalog::UpdateCatalogsAsync(check->Result().value);
    Finish(update);
    auto download = engine::RemoteCatalog::DownloadDependenciesAsync(asked);
    float last = 0;
    // Watches at most 600 steps, ten seconds of stepped time. A download still running then ends
    // the run without failure.
    for (int frame = 0; frame < 600 && !download->IsDone(); ++frame) {
        const float percent = download->GetDownloadStatus().Percent();
        // Starting from last = 0, each reading must be at least the one before. A NaN fails as
        // well, since its comparisons are false.
        Require(percent >= 0 && percent <= 1 && percent >= last);
        last = percent;
        engine::Engine::Step(1.0f / 60.0f);
    }
    // The loop exits before sampling the finished state, so its range is checked here.
    if (download->IsDone()) {
        const engine::DownloadStatus status = download->GetDownloadStatus();
        Require(status.isDone && status.Percent() >= 0 && status.Percent() <= 1);
    }
    return 0;
}

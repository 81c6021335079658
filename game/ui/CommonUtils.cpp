#include "game/ui/CommonUtils.hpp"

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/json/Value.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/text/Format.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
std::string s_NetworkTimeHost;
HttpGetFunction s_HttpGet;

// The engine's HTTP client; an error status is an answer, only a failed exchange is an error.
engine::Task<HttpGetResult> EngineHttpGet(const std::string& url) {
    const engine::net::HttpResponse response = co_await engine::net::HttpClient::GetAsync(url);
    if (response.result.IsNetworkError()) co_return HttpGetResult{0, {}, response.result.error};
    co_return HttpGetResult{response.Status(), response.body, {}};
}

// The milliseconds in data.t of the time service's answer, as a number or a numeric text.
std::int64_t ParseNetworkMilliseconds(const std::string& body) {
    engine::json::Document doc;
    std::string error;
    if (!doc.Parse(body, 16, error)) throw std::runtime_error("network time: " + error);
    auto data = doc.Root().IsObject() ? doc.Root().Find("data") : std::nullopt;
    auto t = data && data->IsObject() ? data->Find("t") : std::nullopt;
    if (!t || !(t->IsNumber() || t->IsString())) throw std::runtime_error("network time: no data.t in the answer");
    const std::string text(t->Text());
    std::size_t used = 0;
    const long long ms = std::stoll(text, &used);
    if (used != text.size()) throw std::runtime_error("network time: data.t is not an integer: " + text);
    return ms;
}
}  // namespace

RandomSource& DefaultRandom() {
    static RandomSource s_Random{std::random_device{}()};
    // A reset world starts a fresh sequence, as a fresh process would.
    static const engine::ResetHook s_Reset{"DefaultRandom", [] { s_Random.seed(std::random_device{}()); }};
    return s_Random;
}

void SeedDefaultRandom(std::uint32_t seed) { DefaultRandom().seed(seed); }

engine::Disposable CommonUtils::DelaySecondDoAction(float delay, std::function<void()> action, bool ignoreTimeScale) {
    return engine::Timer::Once(ignoreTimeScale ? engine::TimeKind::Unscaled : engine::TimeKind::Scaled, delay,
                               [action = std::move(action)] {
                                   if (action) action();
                               });
}

engine::Disposable CommonUtils::DelayFrameDoAction(int frameCount, std::function<void()> action) {
    return engine::Timer::AfterFrames(frameCount, [action = std::move(action)] {
        if (action) action();
    });
}

void CommonUtils::QuitApplication() { engine::Application::Quit(); }

bool CommonUtils::HitProbability(float prob, float min, float max, RandomSource& rng) {
    if (!(min <= max)) {
        engine::Log::Error("HitProbability: empty range");
        return false;
    }
    const float upper = std::nextafter(max, std::numeric_limits<float>::infinity());
    return prob >= std::uniform_real_distribution<float>(min, upper)(rng);
}

bool CommonUtils::HitProbability(int prob, int min, int max, RandomSource& rng) {
    if (max <= min) {
        engine::Log::Error("HitProbability: empty range");
        return false;
    }
    return CollectionExtensions::UniformInclusive(min, max - 1, rng) < prob;
}

std::vector<int> CommonUtils::RandomNumbers(int min, int max, int count, RandomSource& rng) {
    if (count < 1) return {};
    if (max < min) {
        engine::Log::Error("RandomNumbers: max below min");
        return {};
    }
    std::vector<int> pool(static_cast<std::size_t>(static_cast<std::int64_t>(max) - min));
    std::iota(pool.begin(), pool.end(), min);
    if (count >= static_cast<int>(pool.size())) return pool;
    std::vector<int> result(static_cast<std::size_t>(count));
    int last = static_cast<int>(pool.size()) - 1;
    for (int i = 0; i < count; ++i, --last) {
        const int j = CollectionExtensions::UniformInclusive(0, last, rng);
        result[static_cast<std::size_t>(i)] = pool[static_cast<std::size_t>(j)];
        pool[static_cast<std::size_t>(j)] = pool[static_cast<std::size_t>(last)];
    }
    return result;
}

int CommonUtils::RandomWeight(const std::vector<int>& weights, RandomSource& rng) {
    const std::int64_t sum = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    if (sum <= 0) return 0;
    std::int64_t r = std::uniform_int_distribution<std::int64_t>(0, sum - 1)(rng);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        r -= weights[i];
        if (r < 0) return static_cast<int>(i);
    }
    return 0;
}

engine::Vector3 CommonUtils::Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t) {
    const float c = engine::Mathf::Clamp01(t);
    engine::Vector3 p = engine::Vector3::Lerp(start, end, c);
    p.y += 4 * height * (t - t * t);
    return p;
}

std::string CommonUtils::GetTimeString(std::int64_t timestamp, float originFontSize) {
    const std::string small = engine::text::ToString(engine::text::FormatArg(originFontSize * 0.7f), "G7");
    if (timestamp == 0) return "--:--<size=" + small + ">.---</size>";
    const auto span = engine::text::TimeSpan::FromMilliseconds(static_cast<double>(timestamp));
    return engine::text::Format("{0:00}:{1:00}<size={2}>.{3:000}</size>", span.Minutes(), span.Seconds(), small,
                                span.Milliseconds());
}

std::string CommonUtils::GetRankingString(int ranking) {
    if (ranking < 1 || ranking == NO_RANKING) return StringExtensions::Translate("暂未上榜");
    return std::to_string(ranking);
}

void CommonUtils::SetNetworkTimeHost(std::string host) { s_NetworkTimeHost = std::move(host); }
const std::string& CommonUtils::NetworkTimeHost() { return s_NetworkTimeHost; }
void CommonUtils::SetHttpGet(HttpGetFunction get) { s_HttpGet = std::move(get); }

engine::text::DateTime CommonUtils::LocalNow() {
    return engine::text::DateTime::FromTimePoint(engine::Clock::UtcNow(), engine::Clock::LocalOffsetMinutes());
}

engine::Task<engine::text::DateTime> CommonUtils::GetNetworkDateTimeAsync() {
    try {
        if (s_NetworkTimeHost.empty()) throw std::runtime_error("network time: no host is set");
        HttpGetFunction get = s_HttpGet ? s_HttpGet : HttpGetFunction(EngineHttpGet);
        const HttpGetResult response = co_await get(s_NetworkTimeHost + NETWORK_TIME_PATH);
        if (!response.error.empty()) throw std::runtime_error("network time: " + response.error);
        if (response.status < 200 || response.status >= 300)
            throw std::runtime_error("network time: HTTP status " + std::to_string(response.status));
        const std::int64_t ms = ParseNetworkMilliseconds(response.body);
        co_return engine::text::DateTime::FromUnixMilliseconds(ms, engine::Clock::LocalOffsetMinutes());
    } catch (...) {
        engine::LogCurrentException("GetNetworkDateTimeAsync");
    }
    co_return LocalNow();
}

}  // namespace game

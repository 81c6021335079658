/*
 * Delays actions, draws random values, formats race texts, and asks web services for the time and
 * for a sensitive-word check. Both requests go through s_HttpGet when it is set and through the
 * engine's client otherwise. A failed time request ends in the local clock. A word check without a
 * secret, without an answer or with a status outside 200 to 299 goes on to the local word list,
 * which is loaded on first need; a malformed reply becomes an error response instead. The HTTP
 * getter, the word list and the default random source are static state, restored by reset hooks.
 */
#include "game/ui/CommonUtils.hpp"

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "engine/cloud/Settings.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/json/Value.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/Url.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Utf.hpp"
#include "game/account/IllegalWordDetection.hpp"
#include "game/net/HashUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
// Joined directly with NETWORK_TIME_PATH, which begins with a slash, so the host must not end in
// one. While it is empty, the network time is the local clock.
std::string s_NetworkTimeHost;
// Empty means EngineHttpGet. The network time and the word service share it, so replacing it
// redirects both.
HttpGetFunction s_HttpGet;

// The engine's HTTP client; an error status is an answer, only a failed exchange is an error.
engine::Task<HttpGetResult> EngineHttpGet(const std::string& url) {
    const engine::net::HttpResponse response = co_await engine::net::HttpClient::GetAsync(url);
    if (response.result.IsNetworkError()) co_return HttpGetResult{0, {}, response.result.error};
    co_return HttpGetResult{response.Status(), response.body, {}};
}

// The integer a JSON number or numeric text holds; `what` names it in the error.
std::int64_t WholeNumber(std::string_view number, const std::string& what) {
    const std::string text(number);
    std::size_t used = 0;
    // stoll stops at the first character that does not fit: "12.5" reads as 12 with used = 2, and
    // the length check then rejects it. A text without digits or beyond 64 bits makes stoll itself
    // throw.
    const long long n = std::stoll(text, &used);
    if (used != text.size()) throw std::runtime_error(what + " is not an integer: " + text);
    return n;
}

// The milliseconds in data.t of the time service's answer, as a number or a numeric text.
std::int64_t ParseNetworkMilliseconds(const std::string& body) {
    engine::json::Document doc;
    std::string error;
    if (!doc.Parse(body, 16, error)) throw std::runtime_error("network time: " + error);
    // Each lookup depends on the one before, so a missing or mistyped level leaves t empty and a
    // single check reports them all.
    auto data = doc.Root().IsObject() ? doc.Root().Find("data") : std::nullopt;
    auto t = data && data->IsObject() ? data->Find("t") : std::nullopt;
    if (!t || !(t->IsNumber() || t->IsString())) throw std::runtime_error("network time: no data.t in the answer");
    return WholeNumber(t->Text(), "network time: data.t");
}

// A non-negative integer member of a range record of the service's reply.
std::int64_t RangeBound(const engine::json::Value& range, const char* key) {
    auto v = range.IsObject() ? range.Find(key) : std::nullopt;
    if (!v || !v->IsNumber()) throw std::runtime_error(std::string("sensitive words: no ") + key + " in the reply");
    return WholeNumber(v->Text(), std::string("sensitive words: ") + key);
}
}  // namespace

// Set as the last step of a load, so a load that fails is tried again by the next local check.
bool CommonUtils::s_IsLocalDetectorLoaded = false;

namespace {
// A test's stand-in for the word service goes with the world, like the loaded word list.
const engine::ResetHook s_SensitiveWordsReset{"CommonUtils sensitive words", [] {
                                                  CommonUtils::ResetSensitiveWords();
                                                  CommonUtils::SetHttpGet(nullptr);
                                              }};
}  // namespace

RandomSource& DefaultRandom() {
    // Built on the first call, and the reset hook is registered right after it, so the hook never
    // meets an unbuilt generator.
    static RandomSource s_Random{std::random_device{}()};
    // A reset world starts a fresh sequence, as a fresh process would.
    static const engine::ResetHook s_CommonUtilsReset{"DefaultRandom", [] { s_Random.seed(std::random_device{}()); }};
    return s_Random;
}

// If this is the first use, DefaultRandom() seeds itself from the device before this seed replaces
// that one, so the replay holds in either case.
void SeedDefaultRandom(std::uint32_t seed) { DefaultRandom().seed(seed); }

engine::Disposable CommonUtils::DelaySecondDoAction(float delay, std::function<void()> action, bool ignoreTimeScale) {
    return engine::Timer::Once(ignoreTimeScale ? engine::TimeKind::Unscaled : engine::TimeKind::Scaled, delay,
                               [action = std::move(action)] {
                                   // Calling an empty std::function throws, so a missing action is
                                   // skipped when the timer fires.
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
    // Written as a negation so that a NaN bound is refused too; min equal to max is accepted.
    if (!(min <= max)) {
        engine::Log::Error("HitProbability: empty range");
        return false;
    }
    // The distribution leaves out its upper bound, so the next float above max is passed to let
    // max itself be drawn.
    const float upper = std::nextafter(max, std::numeric_limits<float>::infinity());
    return prob >= std::uniform_real_distribution<float>(min, upper)(rng);
}

bool CommonUtils::HitProbability(int prob, int min, int max, RandomSource& rng) {
    if (max <= min) {
        engine::Log::Error("HitProbability: empty range");
        return false;
    }
    // UniformInclusive includes both ends, hence max - 1. With the range [0, 100) and prob 30, the
    // draws 0 to 29 hit, which is 30 in 100; a prob at or below min never hits.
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
    // The drawn slot takes the value of the last live slot and the live part shrinks by one, so no
    // value comes twice and nothing is shifted. From 1 2 3 4, j = 1 yields 2 and leaves 1 4 3.
    for (int i = 0; i < count; ++i, --last) {
        const int j = CollectionExtensions::UniformInclusive(0, last, rng);
        result[static_cast<std::size_t>(i)] = pool[static_cast<std::size_t>(j)];
        pool[static_cast<std::size_t>(j)] = pool[static_cast<std::size_t>(last)];
    }
    return result;
}

int CommonUtils::RandomWeight(const std::vector<int>& weights, RandomSource& rng) {
    // The type of the start value sets the type of the sum, so large int weights add up in 64
    // bits.
    const std::int64_t sum = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    if (sum <= 0) return 0;
    // Weights {2, 0, 3} give sum 5 and r from 0 to 4: 0 and 1 fall to index 0, while 2 to 4 pass
    // it and fall to index 2. The zero weight is never chosen.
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
    // For t from 0 to 1 the factor 4 * (t - t * t) is 0 at both ends and 1 in the middle, so the
    // arc still meets start and end.
    p.y += 4 * height * (t - t * t);
    return p;
}

std::string CommonUtils::GetTimeString(std::int64_t timestamp, float originFontSize) {
    // The milliseconds are shown at 70 percent of the font size: 20 gives 14.
    const std::string small = engine::text::ToString(engine::text::FormatArg(originFontSize * 0.7f), "G7");
    if (timestamp == 0) return "--:--<size=" + small + ">.---</size>";
    const auto span = engine::text::TimeSpan::FromMilliseconds(static_cast<double>(timestamp));
    return engine::text::Format("{0:00}:{1:00}<size={2}>.{3:000}</size>", span.Minutes(), span.Seconds(), small,
                                span.Milliseconds());
}

std::string CommonUtils::GetRankingString(int ranking) {
    // NO_RANKING is the largest int and would otherwise be printed as a ten-digit rank.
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
    // Each failing step throws, so every failure is logged in one place and then runs on to the
    // local clock below.
    try {
        if (s_NetworkTimeHost.empty()) throw std::runtime_error("network time: no host is set");
        // The coroutine keeps its own copy, so a SetHttpGet during the wait cannot destroy the
        // function in use.
        HttpGetFunction get = s_HttpGet ? s_HttpGet : HttpGetFunction(EngineHttpGet);
        const std::string url = s_NetworkTimeHost + NETWORK_TIME_PATH;
        const HttpGetResult response = co_await get(url);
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

CommonUtils::SensitiveWordResponse CommonUtils::ApplyMatchReply(const std::string& content, const std::string& body,
                                                                const std::string& replaceChar) {
    engine::json::Document doc;
    std::string error;
    if (!doc.Parse(body, 16, error)) throw std::runtime_error("sensitive words: " + error);
    const engine::json::Value root = doc.Root();
    if (!root.IsObject()) throw std::runtime_error("sensitive words: the reply is not a JSON object");
    SensitiveWordResponse response;
    // An empty object means no words were found. The text is stored directly rather than through
    // SetData, which is kept for a masked result.
    if (root.Size() == 0) {
        response.data = content;
        return response;
    }
    // The ranges count UTF-16 units, so the text must be converted first: "你" is one unit there
    // but three bytes in UTF-8.
    auto text = engine::text::Utf8ToUtf16(content);
    auto replacement = engine::text::Utf8ToUtf16(replaceChar);
    if (!text || !replacement) throw std::runtime_error("sensitive words: the text is not valid UTF-8");
    for (std::size_t i = 0; i < root.Size(); ++i) {
        const std::int64_t start = RangeBound(root[i], "startPos");
        const std::int64_t end = RangeBound(root[i], "endPos");
        // The end is inclusive, so an end equal to the size is already outside. This must precede
        // the casts to std::size_t, which would turn a negative start into a huge one.
        if (start < 0 || end < start || end >= static_cast<std::int64_t>(text->size()))
            throw std::runtime_error("sensitive words: a range lies outside the text");
        const auto count = static_cast<std::size_t>(end - start + 1);
        std::u16string masked;
        for (std::size_t k = 0; k < count; ++k) masked += *replacement;
        // Ranges are applied one after another to the changed text. A replacement of one UTF-16
        // unit keeps the length, so later positions still fit: 2 to 4 becomes "***".
        text->replace(static_cast<std::size_t>(start), count, masked);
    }
    // Fails when a range covered one half of a surrogate pair and left the other alone.
    auto result = engine::text::Utf16ToUtf8(*text);
    if (!result) throw std::runtime_error("sensitive words: a range splits a character of the text");
    response.SetData(std::move(*result));
    return response;
}

engine::Task<CommonUtils::SensitiveWordResponse> CommonUtils::MatchSensitiveWordsAsync(std::string content,
                                                                                       std::string replaceChar,
                                                                                       bool matchPinyin) {
    const engine::cloud::Settings& settings = engine::cloud::Settings::Current();
    // The id and the secret are copied into by-value parameters, so the running task does not hold
    // on to the settings object for them.
    return MatchSensitiveWordsAsync(std::move(content), settings.sensitiveWordApp, settings.sensitiveWordSecret,
                                    std::move(replaceChar), matchPinyin);
}

engine::Task<CommonUtils::SensitiveWordResponse> CommonUtils::MatchSensitiveWordsAsync(
    std::string content, std::string app, std::string secret, std::string replaceChar, bool matchPinyin) {
    // Declared outside the try block because the fallback after it reads the error, and co_await
    // is not allowed inside a handler.
    HttpGetResult reply;
    try {
        // Without a secret the request could only be refused: go to the local list at once.
        if (secret.empty()) {
            reply.error = "sensitive words: no signing secret is configured";
        } else {
            // The signature covers the secret followed by the raw text; the URL encoding is
            // applied to the query only, so signing the encoded form would give a different hash.
            const std::string sig = HashUtils::ComputeStringHash(secret + content, HashType::MD5, false);
            const std::string url = engine::cloud::Settings::Current().sensitiveWordServiceHost + MATCH_SERVICE_PATH +
                                    "?toCheck=" + engine::net::UrlEncode(content) +
                                    "&byPinyin=" + (matchPinyin ? "True" : "False") +
                                    "&app=" + engine::net::UrlEncode(app) + "&sig=" + sig;
            HttpGetFunction get = s_HttpGet ? s_HttpGet : HttpGetFunction(EngineHttpGet);
            reply = co_await get(url);
            if (reply.error.empty() && (reply.status < 200 || reply.status >= 300))
                reply.error = "HTTP status " + std::to_string(reply.status);
        }
        // A malformed reply throws here and ends as an error response; it does not reach the local
        // list.
        if (reply.error.empty()) co_return ApplyMatchReply(content, reply.body, replaceChar);
    } catch (const std::exception& e) {
        co_return SensitiveWordResponse::FromError(e.what());
    }
    engine::Log::Error(reply.body.empty() ? reply.error : reply.error + "\n" + reply.body);
    co_return co_await MatchLocallyAsync(std::move(content), std::move(replaceChar));
}

engine::Task<CommonUtils::SensitiveWordResponse> CommonUtils::MatchLocallyAsync(std::string content,
                                                                                std::string replaceChar) {
    try {
        if (!s_IsLocalDetectorLoaded) co_await LoadLocalDetectorAsync();
        SensitiveWordResponse response;
        std::string masked = IllegalWordDetection::Filter(content, replaceChar);
        // The filter reports no count, so a changed text is the sign that words were found.
        if (masked != content) response.SetData(std::move(masked));
        else response.data = std::move(masked);
        co_return response;
    } catch (const std::exception& e) {
        co_return SensitiveWordResponse::FromError(e.what());
    }
}

engine::Task<void> CommonUtils::LoadLocalDetectorAsync() {
    auto load = engine::Content::LoadAssetAsync(IllegalWordDetection::WORD_LIST_ADDRESS);
    auto result = co_await load;
    if (!result.Succeeded()) throw std::runtime_error("sensitive words: " + result.error);
    const std::string* text = result.value->Data<std::string>();
    // The words are split off before Release, because text points into the asset. After it, text
    // is only compared with null.
    std::vector<std::string> words = text ? IllegalWordDetection::SplitWordList(*text) : std::vector<std::string>{};
    engine::Content::Release(result.value);
    if (!text) throw std::runtime_error("sensitive words: the word list is not a text");
    IllegalWordDetection::Init(words);
    engine::Log::Info("本地敏感词库初始化成功");
    s_IsLocalDetectorLoaded = true;
}

// The flag and the word list are cleared together; with the flag left set, the next local check
// would filter without loading the words again.
void CommonUtils::ResetSensitiveWords() {
    s_IsLocalDetectorLoaded = false;
    IllegalWordDetection::Reset();
}

}  // namespace game

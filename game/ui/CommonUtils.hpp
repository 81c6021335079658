// Shared utilities: delayed actions, random draws, arcs, race-time and ranking texts, the network time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Math.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/text/Time.hpp"
#include "game/net/JsonResponse.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace game {

// What an HTTP GET gave back; `error` is set when no answer came.
struct HttpGetResult {
    int status = 0;
    std::string body;
    std::string error;
};
using HttpGetFunction = std::function<engine::Task<HttpGetResult>(const std::string& url)>;

class CommonUtils {
public:
    static constexpr int NO_RANKING = 2147483647;

    // Runs `action` once after `delay` seconds of unscaled time (ignoreTimeScale) or game time;
    // disposing the handle first cancels it.
    static engine::Disposable DelaySecondDoAction(float delay, std::function<void()> action,
                                                  bool ignoreTimeScale = false);
    // Runs `action` at the end of the frame `frameCount` frames ahead.
    static engine::Disposable DelayFrameDoAction(int frameCount, std::function<void()> action);
    static void QuitApplication();

    // True when prob >= a uniform float of [min, max].
    static bool HitProbability(float prob, float min, float max, RandomSource& rng = DefaultRandom());
    // True when a uniform integer of [min, max) is below prob; false for an empty range.
    static bool HitProbability(int prob, int min, int max, RandomSource& rng = DefaultRandom());
    // `count` distinct integers of [min, max) in draw order, or all of them ascending.
    static std::vector<int> RandomNumbers(int min, int max, int count, RandomSource& rng = DefaultRandom());
    template <class T>
    static std::vector<T> RandomElements(const std::vector<T>& list, int count, RandomSource& rng = DefaultRandom());
    // An index drawn with probability proportional to its positive weight; 0 when none is positive.
    static int RandomWeight(const std::vector<int>& weights, RandomSource& rng = DefaultRandom());
    // A uniform value among the declared values of a described enumeration.
    template <class E>
    static E RandomEnum(RandomSource& rng = DefaultRandom());
    // An arc from start to end, `height` above the straight line at t = 0.5.
    static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);
    // "mm:ss<size=S>.fff</size>" of a duration in milliseconds; "--:--<size=S>.---</size>" for 0.
    static std::string GetTimeString(std::int64_t timestamp, float originFontSize);
    static std::string GetRankingString(int ranking);
    // The time from the network time service, in the device's time zone; the local clock when the
    // service cannot be asked or answers nonsense. Never fails.
    static engine::Task<engine::text::DateTime> GetNetworkDateTimeAsync();
    // The device's date and time now, in its time zone.
    static engine::text::DateTime LocalNow();

    // The network time service's host ("http://host:port"), a setting.
    static void SetNetworkTimeHost(std::string host);
    static const std::string& NetworkTimeHost();
    // The HTTP client the network time uses; null restores the engine's.
    static void SetHttpGet(HttpGetFunction get);

    static constexpr const char* NETWORK_TIME_PATH = "/rest/api3.do?api=mtop.common.getTimestamp";

    // The sensitive-word check. Never fails: `succeed` means words were found and `data` is the
    // masked text; code 0 with `data` set means none were found; code 0 without `data` means the
    // check itself failed (`msg` says why). A failing service is answered by the local word list.
    using SensitiveWordResponse = JsonResponse<std::optional<std::string>>;
    static engine::Task<SensitiveWordResponse> MatchSensitiveWordsAsync(std::string content, std::string app,
                                                                        std::string secret, std::string replaceChar,
                                                                        bool matchPinyin);
    // The same with the application id and signing secret of the client's settings.
    static engine::Task<SensitiveWordResponse> MatchSensitiveWordsAsync(std::string content, std::string replaceChar,
                                                                        bool matchPinyin);
    // The service's reply applied to the text: each member's inclusive range [startPos, endPos] of
    // UTF-16 units replaced by as many copies of `replaceChar`. Throws on a malformed reply.
    static SensitiveWordResponse ApplyMatchReply(const std::string& content, const std::string& body,
                                                 const std::string& replaceChar);
    // Forgets the loaded local word list.
    static void ResetSensitiveWords();

    static constexpr const char* SENSITIVE_REPLACE_CHAR = "*";
    static constexpr const char* MATCH_SERVICE_PATH = "/test/matchService.do";

private:
    static engine::Task<SensitiveWordResponse> MatchLocallyAsync(std::string content, std::string replaceChar);
    static engine::Task<void> LoadLocalDetectorAsync();

    static bool s_IsLocalDetectorLoaded;
};

template <class T>
std::vector<T> CommonUtils::RandomElements(const std::vector<T>& list, int count, RandomSource& rng) {
    if (count <= 0 || list.empty()) return {};
    if (count >= static_cast<int>(list.size())) return list;
    std::vector<T> result;
    result.reserve(static_cast<std::size_t>(count));
    for (int i : RandomNumbers(0, static_cast<int>(list.size()), count, rng))
        result.push_back(list[static_cast<std::size_t>(i)]);
    return result;
}

template <class E>
E CommonUtils::RandomEnum(RandomSource& rng) {
    using Values = boost::describe::describe_enumerators<E>;
    constexpr int n = static_cast<int>(boost::mp11::mp_size<Values>::value);
    static_assert(n > 0, "RandomEnum needs a described enumeration with values");
    const int pick = CollectionExtensions::UniformInclusive(0, n - 1, rng);
    E result{};
    int i = 0;
    boost::mp11::mp_for_each<Values>([&](auto d) {
        if (i++ == pick) result = d.value;
    });
    return result;
}

}  // namespace game

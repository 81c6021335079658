/*
 * Checks random picks, clamped list access, an arc formula, delayed actions and a network clock,
 * mostly at their edges: empty input, reversed bounds, null and failure. Random draws take the
 * fixture's generator, and loops repeat them often enough for a rare wrong result to surface. The
 * timing test steps frames by hand and changes the time scale to tell scaled from real seconds.
 * The network test swaps the HTTP call for a local coroutine, whose status and body it changes
 * between requests.
 */
#include <set>

#include <gtest/gtest.h>
#include <boost/describe/enum.hpp>

#include "engine/async/Waits.hpp"
#include "engine/core/Time.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/CommonUtils.hpp"
#include "tests/support/World.hpp"

using game::CollectionExtensions;
using game::CommonUtils;

namespace {

// The values have gaps, so a random pick that treated the range 3 to 11 as continuous would
// produce numbers that name no fruit.
enum class Fruit { Apple = 3, Pear = 7, Plum = 11 };
BOOST_DESCRIBE_ENUM(Fruit, Apple, Pear, Plum)

class RandomAndDelayTest : public testsupport::WorldTest {};

TEST_F(RandomAndDelayTest, WeightedChoiceFollowsTheWeights) {
    // With no positive weight to draw from, the answer is index 0, even for an empty list that has
    // no such element.
    EXPECT_EQ(CommonUtils::RandomWeight({0, 0}, rng), 0);
    EXPECT_EQ(CommonUtils::RandomWeight({}, rng), 0);
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(CommonUtils::RandomWeight({0, 5}, rng), 1);
        ++counts[CommonUtils::RandomWeight({1, -4, 2}, rng) == 0 ? 0 : 2];
    }
    // Sum 1 - 4 + 2 = -1: nothing positive to draw from, so always the first index.
    EXPECT_EQ(counts[0], 3000);
    int hits[3] = {};
    // Weights 1, 0 and 2 give index 2 a share of 2/3, about 4000 of 6000 draws. The standard
    // deviation of that share is near 0.006, so the tolerance of 0.03 leaves about five of them on
    // either side.
    for (int i = 0; i < 6000; ++i) ++hits[CommonUtils::RandomWeight({1, 0, 2}, rng)];
    EXPECT_EQ(hits[1], 0);
    EXPECT_NEAR(hits[2] / 6000.0, 2.0 / 3.0, 0.03);
}

TEST_F(RandomAndDelayTest, DistinctNumbersAndElements) {
    for (int round = 0; round < 50; ++round) {
        auto picks = CommonUtils::RandomNumbers(10, 20, 4, rng);
        ASSERT_EQ(picks.size(), 4u);
        EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 4u);
        for (int v : picks) EXPECT_TRUE(v >= 10 && v < 20);
    }
    // Asking for five numbers from a range of three yields the whole range in ascending order
    // instead of repeating a value.
    EXPECT_EQ(CommonUtils::RandomNumbers(0, 3, 5, rng), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(CommonUtils::RandomNumbers(0, 3, 0, rng).empty());
    EXPECT_TRUE(CommonUtils::RandomNumbers(5, 3, 2, rng).empty());
    // Of the oversized, zero and reversed requests above, just one counts as an error.
    EXPECT_EQ(log.ErrorCount(), 1);

    const std::vector<int> list{4, 5, 6, 7};
    // Taking as many elements as the list holds returns it in its own order, not shuffled.
    EXPECT_EQ(CommonUtils::RandomElements(list, 4, rng), list);
    EXPECT_TRUE(CommonUtils::RandomElements(list, 0, rng).empty());
    auto two = CommonUtils::RandomElements(list, 2, rng);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    // A count of 9 is cut to the four elements there are. The comparison goes through sets because
    // the order of the result is left open.
    auto sub = CollectionExtensions::RandomSubList(list, 9, rng);
    EXPECT_EQ(std::set<int>(sub.begin(), sub.end()), std::set<int>(list.begin(), list.end()));
    EXPECT_TRUE(CollectionExtensions::RandomSubList(list, 0, rng).empty());

    // The same seed draws the same numbers.
    game::RandomSource a(7), b(7);
    EXPECT_EQ(CommonUtils::RandomNumbers(0, 100, 10, a), CommonUtils::RandomNumbers(0, 100, 10, b));
}

TEST_F(RandomAndDelayTest, ElementChoiceClampsItsBounds) {
    const std::vector<int> list{1, 2, 3, 4};
    const std::vector<int> empty;
    EXPECT_EQ(CollectionExtensions::RandomElement<int>(nullptr, rng), 0);
    EXPECT_EQ(CollectionExtensions::RandomElement(&empty, rng), 0);
    // A start of 5 and an end of 2 leave nothing to choose from, so the result is the default
    // value, as for a null or empty list.
    EXPECT_EQ(CollectionExtensions::RandomElement(&list, 5, 2, rng), 0);
    std::set<int> seen, high;
    for (int i = 0; i < 400; ++i) {
        // The bounds -3 and 100 are cut to the list, so all four values turn up. Bounds 2 and 9
        // leave indexes 2 and 3, which hold the values 3 and 4.
        seen.insert(CollectionExtensions::RandomElement(&list, -3, 100, rng));
        high.insert(CollectionExtensions::RandomElement(&list, 2, 9, rng));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(high, (std::set<int>{3, 4}));
    EXPECT_EQ(CollectionExtensions::GetSavely(&list, -1), 1);
    EXPECT_EQ(CollectionExtensions::GetSavely(&list, 99), 4);
    EXPECT_EQ(CollectionExtensions::GetSavely(&empty, 0), 0);
    std::map<int, int> counters;
    // The first call has to create the key and the second adds to it: 2 + 5 = 7.
    CollectionExtensions::AddSavely(counters, 3, 2);
    CollectionExtensions::AddSavely(counters, 3, 5);
    EXPECT_EQ(counters[3], 7);
}

TEST_F(RandomAndDelayTest, ProbabilitiesAndEnums) {
    std::set<Fruit> fruits;
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(CommonUtils::HitProbability(1.0f, 0.0f, 1.0f, rng));
        // Both ends of the range are exact: a chance at the minimum does not hit and one at the
        // maximum does, whatever is drawn.
        EXPECT_FALSE(CommonUtils::HitProbability(0, 0, 100, rng));
        EXPECT_TRUE(CommonUtils::HitProbability(100, 0, 100, rng));
        fruits.insert(CommonUtils::RandomEnum<Fruit>(rng));
    }
    EXPECT_EQ(fruits, (std::set<Fruit>{Fruit::Apple, Fruit::Pear, Fruit::Plum}));
    // A range of zero width answers false and logs the single error counted below.
    EXPECT_FALSE(CommonUtils::HitProbability(5, 3, 3, rng));
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(RandomAndDelayTest, ParabolaPeaksAtTheMiddle) {
    // Halfway along, the straight line is at height 1, and the arc adds the full height of 3,
    // which gives 4.
    auto p = CommonUtils::Parabola({0, 0, 0}, {10, 2, 4}, 3, 0.5f);
    EXPECT_FLOAT_EQ(p.x, 5);
    EXPECT_FLOAT_EQ(p.y, 4);
    EXPECT_FLOAT_EQ(p.z, 2);
    auto past = CommonUtils::Parabola({0, 0, 0}, {10, 0, 0}, 1, 2.0f);
    EXPECT_FLOAT_EQ(past.x, 10);
    EXPECT_FLOAT_EQ(past.y, -8);  // 4 * (2 - 4): the arc term uses t unclamped
}

TEST_F(RandomAndDelayTest, DelayedActionsNameTheirClockAndCancel) {
    int scaled = 0, unscaled = 0, cancelled = 0, frames = 0;
    auto a = CommonUtils::DelaySecondDoAction(1.0f, [&] { ++scaled; });
    auto b = CommonUtils::DelaySecondDoAction(
        1.0f, [&] { ++unscaled; }, true);
    auto c = CommonUtils::DelaySecondDoAction(
        0.5f, [&] { ++cancelled; }, true);
    auto d = CommonUtils::DelayFrameDoAction(3, [&] { ++frames; });
    // A null action is accepted at scheduling, and its delay runs out during this test like the
    // others.
    auto e = CommonUtils::DelaySecondDoAction(0.1f, nullptr);
    auto f = CommonUtils::DelaySecondDoAction(0.1f, [] { throw std::runtime_error("boom"); });
    // Disposed before its 0.5 seconds are up, this action must stay silent although 1.2 real
    // seconds pass below.
    c.Dispose();
    // At scale 0 scaled time stands still, while frame counts and unscaled delays go on. The
    // scaled action therefore fires only after the scale returns to 1.
    SetTimeScale(0);
    Step(2);
    EXPECT_EQ(frames, 0);
    Step(1);
    EXPECT_EQ(frames, 1);
    RunFor(1.2);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(cancelled, 0);
    SetTimeScale(1);
    RunFor(1.2);
    EXPECT_EQ(scaled, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(RandomAndDelayTest, NetworkTimeAsksTheServiceAndFallsBack) {
    SetWallClock(1'700'000'000);
    SetTimeZone(480);
    std::string asked;
    std::string body = R"({"data":{"t":"1600000000123"}})";
    int status = 200;
    CommonUtils::SetNetworkTimeHost("http://127.0.0.1:1");
    CommonUtils::SetHttpGet([&](const std::string& url) -> engine::Task<game::HttpGetResult> {
        // The address is stored before the suspension, because a coroutine does not keep the
        // object behind a reference parameter alive. Status and body are read a frame later.
        asked = url;
        co_await engine::NextFrameAsync();
        co_return game::HttpGetResult{status, body, {}};
    });
    auto ask = [&] {
        auto task = CommonUtils::GetNetworkDateTimeAsync();
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }, 1));
        return task.Result();
    };
    auto t = ask();
    EXPECT_EQ(asked, "http://127.0.0.1:1/rest/api3.do?api=mtop.common.getTimestamp");
    EXPECT_EQ(t.ToUnixMilliseconds(), 1600000000123);
    EXPECT_EQ(t.OffsetMinutes(), 480);
    // The service may send the timestamp as text, as above, or as a number; both are read.
    body = R"({"data":{"t":1600000000999}})";
    EXPECT_EQ(ask().ToUnixMilliseconds(), 1600000000999);
    EXPECT_EQ(log.ErrorCount(), 0);

    // The faults are a failing status with a usable body, a body that is not JSON, a missing
    // field, and digits followed by a letter, which must not be read as 12.
    const std::pair<int, std::string> faults[] = {
        {500, R"({"data":{"t":1}})"}, {200, "not json"}, {200, R"({"data":{}})"}, {200, R"({"data":{"t":"12x"}})"}};
    for (const auto& [s, b] : faults) {
        status = s;
        body = b;
        log.Clear();
        auto fallback = ask();
        // The fallback is the wall clock set above, 1,700,000,000 seconds in milliseconds. Five
        // seconds of slack cover the time that passes while frames are stepped.
        EXPECT_NEAR(static_cast<double>(fallback.ToUnixMilliseconds()), 1'700'000'000'000.0, 5000.0) << b;
        EXPECT_EQ(fallback.OffsetMinutes(), 480);
        EXPECT_EQ(log.ErrorCount(), 1) << b;
    }
    CommonUtils::SetNetworkTimeHost("");
    EXPECT_NEAR(static_cast<double>(ask().ToUnixMilliseconds()), 1'700'000'000'000.0, 5000.0);
    // The stub refers to locals of this test, so it is removed before they go out of scope.
    CommonUtils::SetHttpGet(nullptr);
}

}  // namespace

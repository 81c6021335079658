/*
 * Checks that ParseFloat and ParseDouble turn decimal texts into the value nearest to them, with
 * std::from_chars as the yardstick. Fixed and random texts go through ExpectNearest, which picks
 * the parser by the type asked for and compares its result with that of Reference. Texts that must
 * fail are checked by their status alone.
 */
#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/json/Value.hpp"

namespace {
using engine::json::NumberStatus;

// The conversion's error code is dropped and a text it cannot read leaves zero, so only texts that
// are valid and in range belong here.
template <class F>
F Reference(const std::string& text) {
    F value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

template <class F>
void ExpectNearest(const std::string& text) {
    F value{};
    NumberStatus status;
    if constexpr (std::is_same_v<F, float>) status = engine::json::ParseFloat(text, value);
    else status = engine::json::ParseDouble(text, value);
    ASSERT_EQ(status, NumberStatus::Ok) << text;
    F expected = Reference<F>(text);
    // Comparing bytes tells -0 from 0, which == would take for equal.
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
}

// Short decimals take a fast path; it must give the nearest value bit for bit, as the full
// conversion does, at the edges of its exact range and past them.
TEST(NumberText, ShortDecimalsReadToTheNearestValue) {
    const char* texts[] = {"0",
                           "-0",
                           "0.0",
                           "-0.0",
                           "5.5",
                           "150.25",
                           "16777215",
                           "16777216",
                           "16777217",
                           "1.6777217",
                           "0.0000000001",
                           "0.00000000001",
                           "9007199254740993",
                           "900719925474099.3",
                           "0.1",
                           "0.3",
                           "123456.7",
                           "3.4028235",
                           "0.0000000000000000000001",
                           "0.00000000000000000000001",
                           "007.5"};
    for (const char* text : texts) {
        ExpectNearest<float>(text);
        ExpectNearest<double>(text);
    }
    std::mt19937_64 rng(77);
    for (int i = 0; i < 20000; ++i) {
        // Up to 11 digits, cut at a random point: from 12345 a point of 2 gives 12.345, 5 gives
        // the whole integer and 0 gives just 1.
        std::string digits = std::to_string(rng() % 100000000000ull);
        std::size_t point = rng() % (digits.size() + 1);
        std::string text = (rng() & 1 ? "-" : "") + digits.substr(0, point == 0 ? 1 : point);
        if (point != 0 && point < digits.size()) text += "." + digits.substr(point);
        ExpectNearest<float>(text);
        ExpectNearest<double>(text);
    }
}

TEST(NumberText, TextsOutsideTheShortFormKeepTheirMeaning) {
    float value = 0;
    EXPECT_EQ(engine::json::ParseFloat("-", value), NumberStatus::NotANumber);
    EXPECT_EQ(engine::json::ParseFloat("", value), NumberStatus::NotANumber);
    EXPECT_EQ(engine::json::ParseFloat("1.5x", value), NumberStatus::NotANumber);
    // 1e39 is well formed but above the largest float, about 3.4e38, so it is told apart from a
    // text that is no number.
    EXPECT_EQ(engine::json::ParseFloat("1e39", value), NumberStatus::OutOfRange);
    ExpectNearest<float>("2.5e-3");
    ExpectNearest<double>("1.7976931348623157e308");
}

}  // namespace

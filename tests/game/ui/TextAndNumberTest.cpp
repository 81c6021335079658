/*
 * Checks the helpers that turn numbers, times, colours and translation keys into display text,
 * mostly with tables of inputs and expected strings. The label test joins number parsing, unit
 * formatting and a subscription, and shows that a label follows its source until the subscription
 * is disposed. Lookups that fail are expected to give a fallback, such as the key itself, "0" or
 * white, whereas a bad format index throws.
 */
#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_int.hpp>

#include "engine/i18n/Localization.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/support/World.hpp"

using game::BigInteger;
using game::BigIntegerExtensions;
using game::CommonUtils;
using game::StringExtensions;

namespace {

// Multiplies step by step in BigInteger, so powers far beyond 64 bits stay exact.
BigInteger Pow10(int e) {
    BigInteger v = 1;
    for (int i = 0; i < e; ++i) v *= 10;
    return v;
}

class TextAndNumberTest : public testsupport::WorldTest {};

TEST_F(TextAndNumberTest, UnitStringsMatchTheWorkedExamples) {
    struct Case {
        BigInteger value;
        const char* expected;
    };
    const Case cases[] = {
        {99999, "99999"},
        {123456, "123K"},
        {1234567, "1234K"},
        {12345678, "12M"},
        {123456789, "123M"},
        {1234567890, "1234M"},
        {BigInteger("98765432109"), "98G"},
        {Pow10(27), "1000Y"},
        {Pow10(28), "10AA"},
        {Pow10(30), "1000AA"},
        {-123456, "-123K"},
        {-1234567, "-1M"},
        {-99999, "-99K"},
        {-9999, "-9999"},
        {0, "0"},
        {-Pow10(28), "-10AA"},
        {-Pow10(27), "-1AA"},
        {Pow10(105), "1000AZ"},  // unit 8 + 26
        {Pow10(106), "10BA"},    // unit 8 + 27
    };
    // With a limit of 6, a plain number may take 5 characters and a number before a unit 4, the
    // minus sign included. 12345678 would be 12345K, one digit too many, so it becomes 12M.
    // -1234567 would be -1234K, and its sign pushes it on to -1M. Remaining digits are cut off,
    // not rounded: -99999 gives -99K.
    for (const auto& c : cases) EXPECT_EQ(BigIntegerExtensions::ToUnitString(c.value, 6), c.expected) << c.value;
    EXPECT_EQ(BigIntegerExtensions::ToUnitString(std::int64_t{-9'000'000'000'000'000'000}), "-9E");
    EXPECT_EQ(BigIntegerExtensions::ToUnitString(std::uint64_t{18'446'744'073'709'551'615u}), "18E");
    EXPECT_EQ(BigIntegerExtensions::ToUnitString(123456), "123K");
}

TEST_F(TextAndNumberTest, CustomUnitStrings) {
    // The count starts at 1 and is written as two letters in base 26 after subtracting 1. For 27,
    // 26 / 26 = 1 gives B and 26 % 26 = 0 gives A. The last pair is 676, and counts below 1 give
    // an empty string.
    const std::pair<int, const char*> cases[] = {{1, "AA"},  {25, "AY"},  {26, "AZ"}, {27, "BA"},
                                                 {52, "BZ"}, {676, "ZZ"}, {0, ""},    {-3, ""}};
    for (auto [count, expected] : cases) EXPECT_EQ(BigIntegerExtensions::GetCustomUnitString(count), expected) << count;
}

TEST_F(TextAndNumberTest, TimeStrings) {
    // Zero means no time and shows dashes. 3725000 ms is 62 minutes 5 seconds, and the whole hour
    // is dropped, leaving 02:05. The milliseconds are set at 0.7 of the given size: 40 gives 28,
    // 36 gives 25.2.
    const std::tuple<std::int64_t, float, const char*> cases[] = {
        {0, 40, "--:--<size=28>.---</size>"},
        {65432, 40, "01:05<size=28>.432</size>"},
        {3725000, 40, "02:05<size=28>.000</size>"},
        {999, 36, "00:00<size=25.2>.999</size>"},
    };
    for (auto [ms, size, expected] : cases) EXPECT_EQ(CommonUtils::GetTimeString(ms, size), expected) << ms;
}

TEST_F(TextAndNumberTest, TranslationFallsBackToTheKeyAndFrames) {
    ASSERT_TRUE(engine::Localization::LoadTable("test", R"({"金币":"Gold","空":"","格式":"{0} of {1:0.#}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    EXPECT_EQ(StringExtensions::Translate("金币"), "Gold");
    EXPECT_EQ(StringExtensions::Translate("没有"), "没有");
    // An entry with an empty translation counts as missing, so the key is shown.
    EXPECT_EQ(StringExtensions::Translate("空"), "空");
    EXPECT_EQ(StringExtensions::Translate("金币", "["), "[Gold");
    EXPECT_EQ(StringExtensions::Translate("金币", "[", "]"), "[Gold]");
    EXPECT_EQ(StringExtensions::TranslateAppend("金币", {"没有", "金币"}), "Gold没有Gold");
    EXPECT_EQ(StringExtensions::TranslateFormat("格式", 3, 2.25), "3 of 2.3");
    // This key is in no table, so the key itself serves as the format.
    EXPECT_EQ(StringExtensions::TranslateFormat("{0}+{1}", "a", 1), "a+1");
    EXPECT_THROW(StringExtensions::TranslateFormat("{1}", 1), engine::text::FormatError);
    EXPECT_EQ(CommonUtils::GetRankingString(0), "暂未上榜");
    EXPECT_EQ(CommonUtils::GetRankingString(CommonUtils::NO_RANKING), "暂未上榜");
    EXPECT_EQ(CommonUtils::GetRankingString(1), "1");
}

TEST_F(TextAndNumberTest, TextHelpers) {
    EXPECT_EQ(StringExtensions::Colorful("x", game::ColorDefine::CURRENCY_COLORS[0]), "<color=#FAD319>x</color>");
    EXPECT_EQ(StringExtensions::Colorful("x", game::ColorDefine::MISS_COLOR), "<color=#808080>x</color>");
    // Channels are clamped to 0..1 before conversion: 2 becomes FF and -1 becomes 00, while 0.5
    // rounds up to 80. Alpha is left out of the tag.
    EXPECT_EQ(StringExtensions::Colorful("x", engine::Color{2, -1, 0.5f, 0}), "<color=#FF0080>x</color>");
    EXPECT_EQ(StringExtensions::GetNameLength("ab"), 2);
    EXPECT_EQ(StringExtensions::GetNameLength("金币"), 4);
    EXPECT_EQ(StringExtensions::GetNameLength("a\xF0\x9F\x98\x80"), 5);  // an emoji is two units of 2
    EXPECT_EQ(StringExtensions::FilterSizeTag("<size=20>x</size>"), "x</size>");
    EXPECT_EQ(StringExtensions::ToNonBreakingStringBuilder("a b-c"), u"a\u00A0b\u2011c");
    const std::uint8_t guid[16] = {0xFB, 0xFF, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // The 16 bytes become 22 characters of URL-safe Base64, with '-' and '_' in the alphabet and
    // the trailing padding removed.
    EXPECT_EQ(StringExtensions::Shorter(std::span<const std::uint8_t, 16>(guid)), "-_8AAQIDBAUGBwgJCgsMDQ");
}

TEST_F(TextAndNumberTest, LabelFollowsAnObservableNumber) {
    auto* go = engine::GameObject::CreateUI("Label");
    auto* label = go->AddComponent<engine::Text>();
    engine::ReactiveProperty<std::string> gold("1234567");
    auto sub = BigIntegerExtensions::SubscribeToTextAsBigInteger(gold, label);
    // The label is filled on subscribing, before the value changes for the first time.
    EXPECT_EQ(label->GetText(), "1234K");
    gold.SetValue("not a number");
    EXPECT_EQ(label->GetText(), "0");
    sub.Dispose();
    gold.SetValue("99");
    // After Dispose the label keeps its last text, so "99" does not reach it.
    EXPECT_EQ(label->GetText(), "0");
}

TEST_F(TextAndNumberTest, CurrencyColourOutOfRangeIsLoggedNotFatal) {
    EXPECT_EQ(game::ColorDefine::GetCurrencyColor(game::CurrencyType::时空结晶), game::ColorDefine::CURRENCY_COLORS[3]);
    EXPECT_EQ(game::ColorDefine::GetCurrencyColor(9), engine::Color::White());
    // Only the index 9 logs an error; the valid lookup above it adds none.
    EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/text/Rounding.hpp"
#include "engine/text/Utf.hpp"

namespace {

TEST(RoundingTest, HalfToEven) {
    EXPECT_EQ(engine::RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(engine::RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(engine::RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(engine::RoundHalfEven(2.5000001), 3.0);
    EXPECT_EQ(engine::RoundHalfEven(0.49999999999999994), 0.0);
    EXPECT_EQ(engine::RoundHalfEven(0.5f), 0.0f);
    EXPECT_EQ(engine::RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(engine::RoundHalfEven(0.375, 2), 0.38);
    EXPECT_EQ(engine::RoundHalfEven(1e17 + 0.0, 2), 1e17);
    EXPECT_EQ(engine::RoundHalfEven(2.25f, 1), 2.2f);
}

TEST(RoundingTest, SaturatingConversion) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(engine::SaturatingToInt(nan), 0);
    EXPECT_EQ(engine::SaturatingToInt(-1.0f), 0);
    EXPECT_EQ(engine::SaturatingToInt(-1e30f), 0);
    EXPECT_EQ(engine::SaturatingToInt(1e30f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(engine::SaturatingToInt(2147483648.0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(engine::SaturatingToInt(2147483647.0), 2147483647);
    EXPECT_EQ(engine::SaturatingToInt(7.9f), 7);
    EXPECT_EQ(engine::SaturatingToInt64(1e30f), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(engine::SaturatingToInt64(9.2e18), 9'200'000'000'000'000'000);
    EXPECT_EQ(engine::SaturatingToUInt(4294967295.0), 4294967295u);
    EXPECT_EQ(engine::SaturatingToUInt(std::numeric_limits<double>::infinity()), 4294967295u);
    EXPECT_EQ(engine::SaturatingToUInt(nan), 0u);
}

TEST(UtfTest, LengthAndSubstringInUtf16Units) {
    using namespace engine::text;
    EXPECT_EQ(Utf16Length("中文a😀"), 5u);
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Substring("中文a😀b", 1, 3), "文a");  // the emoji would be cut in half
    EXPECT_EQ(Utf16Substring("中文a😀b", 0, 5), "中文a😀");
    EXPECT_EQ(Utf16Substring("中文a😀b", 4), "b");
    EXPECT_EQ(Utf16Substring("abc", 10), "");
    EXPECT_EQ(Utf16Substring("abc", 1, 100), "bc");
}

TEST(UtfTest, ConversionRejectsInvalidInput) {
    using namespace engine::text;
    EXPECT_EQ(Utf8ToUtf16("a中😀"), std::u16string(u"a中😀"));
    EXPECT_EQ(Utf16ToUtf8(u"a中😀"), "a中😀");
    // Truncated, overlong, encoded surrogate, past U+10FFFF, stray continuation.
    for (const char* bad : {"ab\xe4\xb8", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "x\x80"}) {
        EXPECT_FALSE(Utf8ToUtf16(bad)) << bad;
        EXPECT_FALSE(Utf16Length(bad));
        EXPECT_FALSE(Utf16Substring(bad, 0, 1));
    }
    EXPECT_EQ(FindInvalidUtf8("ok\xff"), 2u);
    EXPECT_TRUE(IsValidUtf8("中文"));
    EXPECT_FALSE(Utf16ToUtf8(std::u16string(1, u'\xD83D')));
    EXPECT_FALSE(Utf16ToUtf8(std::u16string(1, u'\xDE00')));
}

}  // namespace

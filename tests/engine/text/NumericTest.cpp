/*
 * Checks rounding, clamped number conversion and the UTF helpers at the inputs where a plain
 * implementation goes wrong: exact ties, range ends, NaN, halved emoji and malformed bytes. Most
 * tests compare with written results, while the last one holds the block-wise UTF-8 check against
 * the character-by-character one on generated texts. The tests share no state, and a failed
 * expectation lets the rest of its test run on.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/text/Rounding.hpp"
#include "engine/text/Utf.hpp"

namespace {

TEST(RoundingTest, HalfToEven) {
    EXPECT_EQ(engine::RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(engine::RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(engine::RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(engine::RoundHalfEven(2.5000001), 3.0);
    // The largest double below one half: adding 0.5 and taking the floor would give 1, because the
    // sum itself rounds up to 1.0.
    EXPECT_EQ(engine::RoundHalfEven(0.49999999999999994), 0.0);
    EXPECT_EQ(engine::RoundHalfEven(0.5f), 0.0f);
    // 0.125 and 0.375 are exact in binary, so these are true ties at two digits: 12.5 hundredths
    // go to 12, 37.5 to 38.
    EXPECT_EQ(engine::RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(engine::RoundHalfEven(0.375, 2), 0.38);
    // Doubles near 1e17 lie 16 apart and have no fraction to round, so the value must come back
    // unchanged.
    EXPECT_EQ(engine::RoundHalfEven(1e17 + 0.0, 2), 1e17);
    // The result must be the float nearest to 2.2; the double 2.2 would compare unequal to 2.2f.
    EXPECT_EQ(engine::RoundHalfEven(2.25f, 1), 2.2f);
}

TEST(RoundingTest, SaturatingConversionTruncatesTowardZeroAndClampsToTheTargetRange) {
    constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
    constexpr double INF = std::numeric_limits<double>::infinity();
    constexpr std::int32_t MIN32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t MAX32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t MIN64 = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t MAX64 = std::numeric_limits<std::int64_t>::max();
    struct Case {
        double value;
        std::int32_t int32;
        std::int64_t int64;
        std::uint32_t uint32;
    };
    // Fractions are cut, not floored: -7.9 gives -7. 2147483648.0 is one past int32 but fits the
    // other two targets, so a clamp at the wrong width shows. NaN has no nearer bound and gives 0
    // everywhere.
    const Case cases[] = {
        {7.9, 7, 7, 7u},
        {-7.9, -7, -7, 0u},
        {-0.5, 0, 0, 0u},
        {-8.3, -8, -8, 0u},
        {2147483647.0, MAX32, 2147483647, 2147483647u},
        {2147483648.0, MAX32, 2147483648, 2147483648u},
        {-2147483648.0, MIN32, -2147483648LL, 0u},
        {-2147483649.0, MIN32, -2147483649LL, 0u},
        {4294967295.0, MAX32, 4294967295LL, 4294967295u},
        {9.2e18, MAX32, 9'200'000'000'000'000'000, 4294967295u},
        {-9.3e18, MIN32, MIN64, 0u},
        {1e30, MAX32, MAX64, 4294967295u},
        {-1e30, MIN32, MIN64, 0u},
        {INF, MAX32, MAX64, 4294967295u},
        {-INF, MIN32, MIN64, 0u},
        {static_cast<double>(NAN_F), 0, 0, 0u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::SaturatingToInt(c.value), c.int32) << c.value;
        EXPECT_EQ(engine::SaturatingToInt64(c.value), c.int64) << c.value;
        EXPECT_EQ(engine::SaturatingToUInt(c.value), c.uint32) << c.value;
    }
    // Float sources: the bounds are powers of two, exact in single precision.
    EXPECT_EQ(engine::SaturatingToInt(-2147483648.0f), MIN32);
    // MAX32 has no exact float; converted, it becomes 2147483648.0f. A test for "greater than the
    // maximum" would therefore let this value through to a cast that is undefined.
    EXPECT_EQ(engine::SaturatingToInt(2147483648.0f), MAX32);
    EXPECT_EQ(engine::SaturatingToInt(-1e30f), MIN32);
    EXPECT_EQ(engine::SaturatingToInt64(-1e30f), MIN64);
    EXPECT_EQ(engine::SaturatingToInt(NAN_F), 0);
    // A plain cast of a negative whole part to an unsigned type is undefined, so the clamp to 0
    // must come before it.
    EXPECT_EQ(engine::SaturatingToUInt(-1.0f), 0u);
    EXPECT_EQ(engine::SaturatingCast<std::int16_t>(-40000.0f), std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(engine::SaturatingCast<std::uint64_t>(-3.5), 0u);
}

TEST(UtfTest, LengthAndSubstringInUtf16Units) {
    using namespace engine::text;
    // Three characters of one unit each and an emoji of two, although the text takes 11 bytes.
    EXPECT_EQ(Utf16Length("中文a😀"), 5u);
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Substring("中文a😀b", 1, 3), "文a");  // the emoji would be cut in half
    EXPECT_EQ(Utf16Substring("中文a😀b", 0, 5), "中文a😀");
    // Unit 4 is the second half of the emoji (units 3 and 4), so the result begins after it.
    EXPECT_EQ(Utf16Substring("中文a😀b", 4), "b");
    // A start past the end gives an empty text, not a failure, and a count past the end is cut.
    EXPECT_EQ(Utf16Substring("abc", 10), "");
    EXPECT_EQ(Utf16Substring("abc", 1, 100), "bc");
}

// White space is the Unicode property, not only ASCII; a zero-width space or a BOM is not blank.
TEST(UtfTest, BlankTextsHoldOnlyUnicodeWhiteSpace) {
    using namespace engine::text;
    struct Case {
        const char* text;
        bool blank;
    };
    const Case cases[] = {
        {"", true},
        {" \t\r\n\f\v", true},
        {"\u3000", true},
        {"\u00A0\u00A0", true},
        {"\u0085\u1680\u2000\u2005\u200A\u2028\u2029\u202F\u205F", true},
        {" \u3000 ", true},
        {"\u200B", false},
        {"\uFEFF", false},
        {"\u3000x\u3000", false},
        {"\u3001", false},
        {"\x1f", false},
        {"\xe3\x80", false},  // a truncated U+3000
        {"\xa0", false},       // U+00A0's second byte alone
    };
    for (const auto& c : cases) EXPECT_EQ(IsBlank(c.text), c.blank) << testing::PrintToString(std::string(c.text));
    // U+2000 to U+200A are all white space; U+1FFF and U+200B stand just outside the two ends.
    EXPECT_TRUE(IsWhiteSpace(U'\u2009'));
    EXPECT_FALSE(IsWhiteSpace(U'\u200B'));
    EXPECT_FALSE(IsWhiteSpace(U'\u1FFF'));
    EXPECT_FALSE(IsWhiteSpace(U'\u200C'));
}

TEST(UtfTest, ConversionRejectsInvalidInput) {
    using namespace engine::text;
    EXPECT_EQ(Utf8ToUtf16("a中😀"), std::u16string(u"a中😀"));
    EXPECT_EQ(Utf16ToUtf8(u"a中😀"), "a中😀");
    // Truncated, overlong, encoded surrogate, past U+10FFFF, stray continuation.
    for (const char* bad : {"ab\xe4\xb8", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "x\x80"}) {
        // The whole text is checked, not only the part asked for: "x\x80" fails even for a
        // substring of its valid first unit.
        EXPECT_FALSE(Utf8ToUtf16(bad)) << bad;
        EXPECT_FALSE(Utf16Length(bad));
        EXPECT_FALSE(Utf16Substring(bad, 0, 1));
    }
    EXPECT_EQ(FindInvalidUtf8("ok\xff"), 2u);
    EXPECT_TRUE(IsValidUtf8("中文"));
    // A high surrogate with no low one after it, then a low one with no high one before it.
    EXPECT_FALSE(Utf16ToUtf8(std::u16string(1, u'\xD83D')));
    EXPECT_FALSE(Utf16ToUtf8(std::u16string(1, u'\xDE00')));
}

// The block check answers for the character reading: same validity, same first bad offset, on
// bad bytes placed before, inside and after whole 8-, 16-, 32- and 64-byte blocks.
TEST(UtfTest, BlockCheckAgreesWithTheCharacterReading) {
    using namespace engine::text;
    // The character reading is the reference, and its empty result means valid text.
    const auto agree = [](const std::string& text) {
        EXPECT_EQ(FindInvalidUtf8(text), FindInvalidUtf8ByCharacter(text)) << testing::PrintToString(text);
        EXPECT_EQ(IsValidUtf8(text), !FindInvalidUtf8ByCharacter(text));
        // Only valid text has a fixed expectation here: sanitizing must leave it as it is.
        if (IsValidUtf8(text)) {
            EXPECT_EQ(SanitizeUtf8(text), text);
        }
    };
    const std::string pieces[] = {"a", "é", "中", "😀", "\xff", "\x80", "\xe4\xb8", "\xc0\xaf", "\xed\xa0\x80",
                                  "\xf4\x90\x80\x80", "\xf0\x9f\x98", "\xef\xbf\xbd"};
    // The prefix lengths fall on and beside the block sizes. With 63, "中" starts on the last byte
    // of a 64-byte block and ends in the next; the tail of 70 puts a whole block after the piece.
    for (std::size_t ascii : {0, 1, 7, 8, 9, 15, 16, 31, 32, 63, 64, 65, 130})
        for (const std::string& piece : pieces)
            for (const std::string& tail : {std::string(), std::string("z"), std::string(70, 'q'), std::string("中文")})
                agree(std::string(ascii, 'x') + piece + tail);
    // Mixed texts with a few bytes overwritten at random.
    std::mt19937 random(48);
    const std::string base = "指挥官Alice 今晚八点集合 bring your best team! 😀 ok";
    for (int round = 0; round < 2000; ++round) {
        // The cut may fall inside a character, so a text can be invalid even with no edits.
        std::string text = base.substr(0, random() % (base.size() + 1));
        // The edits take a remainder by the size, which must not be zero.
        if (text.empty()) continue;
        for (unsigned edits = random() % 3; edits > 0; --edits)
            text[random() % text.size()] = static_cast<char>(random() % 256);
        agree(text);
    }
}

}  // namespace

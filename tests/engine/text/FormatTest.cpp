#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_int.hpp>

#include "engine/json/BigInteger.hpp"
#include "engine/text/Format.hpp"

using namespace engine::text;

namespace {

struct FormatCase {
    FormatArg value;
    const char* format;
    const char* expected;
};

void ExpectAll(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) EXPECT_EQ(ToString(c.value, c.format), c.expected) << "format \"" << c.format << "\"";
}

TEST(FormatTest, StandardNumericFormats) {
    ExpectAll({
        {1234567, "N0", "1,234,567"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234.5, "N1", "-1,234.5"},
        {0.05f, "N1", "0.1"},
        {2.5, "F0", "3"},  // exact ties round away from zero
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.00"},  // the double is 1.00499999...
        {3, "F2", "3.00"},
        {0.256, "P0", "26%"},
        {0.5, "P1", "50.0%"},
        {12.345f, "P0", "1,235%"},
        {42, "D5", "00042"},
        {-42, "D3", "-042"},
        {255, "X", "FF"},
        {255u, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},  // two's complement at the width of the type
        {std::int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
        {1234.5678, "E", "1.234568E+003"},
        {1234.5678, "e2", "1.23e+003"},
        {12345, "G3", "1.23E+04"},
        {1234.5678, "G5", "1234.6"},
        {0.00001234, "G", "1.234E-05"},
    });
}

TEST(FormatTest, CustomNumericFormats) {
    ExpectAll({
        {1.5, "0.##", "1.5"},
        {0.9765625, "0.##", "0.98"},
        {0.9765625f, "0.##", "0.98"},
        {1.005, "0.00", "1.01"},  // 15 digits first (1.00500000000000), then half up
        {3.14159f, "0.00", "3.14"},
        {7, "00", "07"},
        {12.5, "0.0", "12.5"},
        {0, "0.0", "0.0"},
        {1234567, "#,##0", "1,234,567"},
        {1234567.5, "#,##0.00", "1,234,567.50"},
        {1234567, "#,,", "1"},  // commas before the point scale by 1000
        {0.256, "0.##%", "25.6%"},
        {5, "+0;-0", "+5"},
        {-5, "+0;-0", "-5"},
        {0, "+0;-0", "+0"},
        {-0.4f, "+0;-0", "+0"},  // rounds to zero: the first section, its own sign only
        {-0.0f, "+0;-0", "+0"},
        {-0.3, "0.0;-0.0", "-0.3"},
        {-3, "0;(0);zero", "(3)"},
        {-0.0001, "0.0;(0.0);zero", "zero"},  // rounds to zero, so the zero section
        {-0.001, "0.00", "-0.00"},            // a float keeps its sign in the first section
        {1234.5, "0.0E+00", "1.2E+03"},
        {5, "'#'0", "#5"},
        {5, "\\#0", "#5"},
        {12, "0元", "12元"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0", "NaN"},
    });
}

TEST(FormatTest, DefaultTextIsShortestRoundTrip) {
    ExpectAll({
        {0.1f, "", "0.1"},
        {1.5f, "", "1.5"},
        {150.0f, "", "150"},
        {1e30f, "", "1E+30"},
        {1e-5f, "", "1E-05"},
        {0.0001f, "", "0.0001"},
        {16777216.0f, "", "16777216"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {1.0 / 3, "R", "0.3333333333333333"},
        {-0.0, "", "-0"},
        {std::numeric_limits<double>::infinity(), "", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "", "-Infinity"},
        {true, "", "True"},
        {std::uint64_t{18446744073709551615u}, "", "18446744073709551615"},
    });
}

// The direct paths (no format, or zeros only) must write what the general rules write: a float's
// default text is its "R" text, and "" and "000" of an integer are its "D" and "D3" texts.
TEST(FormatTest, DirectPathsAgreeWithTheGeneralRules) {
    for (float v = 1e-38f; v < 1e38f; v *= 1.37f) {
        for (const float x : {v, -v, std::nextafter(v, 0.0f)}) EXPECT_EQ(ToString(x), ToString(x, "R")) << x;
    }
    for (double v = 1e-300; v < 1e300; v *= 1.37) EXPECT_EQ(ToString(v), ToString(v, "R")) << v;
    for (const float x : {0.001f, 0.00099999f, 9999999.0f, 1e7f, 123456789.0f, 1234567890.0f,
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()})
        EXPECT_EQ(ToString(x), ToString(x, "R")) << x;
    // Where the point falls: past the digits, inside them, and up to three zeros after "0.".
    for (const double x : {12345678.5, 1e16, 1e17, 1.5e17, 123456789012345680.0, 0.00012345, 0.0001, 0.00009999,
                           -9.999999999999999e16, 5e-324, std::numeric_limits<double>::max()})
        EXPECT_EQ(ToString(x), ToString(x, "R")) << x;
    for (const std::int64_t i : {std::int64_t{0}, std::int64_t{7}, std::int64_t{-7}, std::int64_t{123456},
                                 std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        EXPECT_EQ(ToString(i), ToString(i, "D")) << i;
        EXPECT_EQ(ToString(i, "000"), ToString(i, "D3")) << i;
        EXPECT_EQ(ToString(static_cast<int>(i % 1000), "00"), ToString(static_cast<int>(i % 1000), "D2")) << i;
    }
    EXPECT_EQ(ToString(std::uint64_t{42}, "0000"), "0042");
}

TEST(FormatTest, BigIntegers) {
    using boost::multiprecision::cpp_int;
    const cpp_int big = engine::json::ParseBigInteger("-123456789012345678901234567890");
    ExpectAll({
        {big, "", "-123456789012345678901234567890"},
        {big, "N0", "-123,456,789,012,345,678,901,234,567,890"},
        {cpp_int(255), "X", "0FF"},  // shortest two's complement
        {cpp_int(-255), "X", "F01"},
        {cpp_int(-1), "X4", "FFFF"},
    });
}

TEST(FormatTest, CompositeFormats) {
    EXPECT_EQ(Format("{0:0.##}MB", 1.5), "1.5MB");
    EXPECT_EQ(Format("{0} of {1,5} {2:0.##}|{3,-4}|", "a", 12, 1.005, std::string("ab")), "a of    12 1.01|ab  |");
    EXPECT_EQ(Format("{0:00}{1}{2:00}{3}{4:00}{5}", 5, "时", 7, "分", 9, "秒"), "05时07分09秒");
    EXPECT_EQ(Format("{{{0}}} {1:+0;-0}% {0}", 3, -2), "{3} -2% 3");
    EXPECT_EQ(Format("{0,4}|", "中😀"), " 中😀|");  // alignment counts UTF-16 units
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(FormatTest, BadFormatsThrowFormatError) {
    for (const char* bad : {"{0", "{1}", "}", "{x}", "{0:0{}", "{0,}", "{ 0}", "{0:D}", "{0:Q}"}) {
        EXPECT_THROW(Format(bad, 1.5), FormatError) << bad;
    }
    EXPECT_THROW(ToString(3, "F1000"), FormatError);
}

}  // namespace

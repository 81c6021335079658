/*
 * Checks Base64 in its standard and URL-safe alphabets: known answers, strict rejection of
 * malformed text, and round trips. Decoding returns an optional, so a failure stays distinct from
 * text that decodes to nothing.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/crypto/Base64.hpp"
#include "engine/crypto/Bytes.hpp"

using engine::crypto::AsBytes;
using engine::crypto::Base64;

namespace {

// Passes a failed decode on as nullopt, so it cannot be mistaken for the empty first case of the
// table.
std::optional<std::string> DecodeText(std::string_view text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) return std::nullopt;
    return engine::crypto::ToString(*bytes);
}

TEST(Base64Test, MatchesRfc4648Vectors) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(DecodeText(encoded), plain);
    }
}

TEST(Base64Test, UrlSafeFormSwapsTheTwoSymbolsAndKeepsPadding) {
    // Chosen to hit both differing symbols: the first three bytes split into the six-bit values
    // 62, 63, 62, 63, giving "+/+/".
    const std::vector<std::uint8_t> bytes = {0xfb, 0xff, 0xbf, 0xfe};
    EXPECT_EQ(Base64::Encode(bytes), "+/+//g==");
    EXPECT_EQ(Base64::EncodeUrlSafe(bytes), "-_-__g==");
    EXPECT_EQ(Base64::ToUrlSafe("+/+//g=="), "-_-__g==");
    EXPECT_EQ(Base64::DecodeUrlSafe("-_-__g=="), bytes);
    EXPECT_EQ(Base64::DecodeUrlSafe("+/+//g=="), std::nullopt);
    EXPECT_EQ(Base64::Decode("-_-__g=="), std::nullopt);
}

TEST(Base64Test, RejectsMalformedText) {
    // "Zh==" has the right shape, but h is 33, or 100001, and only its top two bits belong to the
    // byte; the rest must be zero. "Zm9=" breaks the same rule.
    for (std::string_view bad :
         {"Zg=", "Zg", "Z===", "====", "Zg=a", "Zm9v\n", " Zm9v", "Zm9vYg==Zm9v", "Zh==", "Zm9=", "Zm$v"}) {
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
    }
    // The embedded NUL must not end the text early.
    EXPECT_EQ(Base64::Decode(std::string_view("Zm9v\0\0\0\0", 8)), std::nullopt);
}

// Every length around the group boundaries, every byte value, both alphabets.
TEST(Base64Test, RoundTripsEveryLengthAndByte) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t n = 0; n <= 300; ++n) {
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << n;
        EXPECT_EQ(Base64::DecodeUrlSafe(Base64::EncodeUrlSafe(bytes)), bytes) << n;
        // Integer division rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
        EXPECT_EQ(Base64::Encode(bytes).size(), (n + 2) / 3 * 4);
        // Appended last, so n is the length during the checks. As 167 is odd, 256 steps in a row
        // yield each byte value once.
        bytes.push_back(static_cast<std::uint8_t>(n * 167 + 13));
    }
}

}  // namespace

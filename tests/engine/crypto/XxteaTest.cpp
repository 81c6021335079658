#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/crypto/Bytes.hpp"
#include "engine/crypto/Digest.hpp"
#include "engine/crypto/Xxtea.hpp"
#include "tests/engine/crypto/HexBytes.hpp"

using engine::crypto::AsBytes;
using engine::crypto::Digest;
using engine::crypto::Xxtea;
using testsupport::FromHex;

namespace {

constexpr std::string_view KEY16 = "0123456789abcdef";

TEST(XxteaTest, RoundTripsEveryLengthUpTo64WithShortExactAndLongKeys) {
    const std::vector<std::string> keys = {"", "k", std::string(KEY16), "a key longer than sixteen bytes"};
    for (const auto& key : keys) {
        for (std::size_t n = 0; n <= 64; ++n) {
            std::vector<std::uint8_t> plain(n);
            for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 37 + 11);
            const auto cipher = Xxtea::Encrypt(plain, AsBytes(key));
            EXPECT_EQ(cipher.size(), (n + 3) / 4 * 4 + 4) << "n=" << n;
            const auto back = Xxtea::Decrypt(cipher, AsBytes(key));
            ASSERT_TRUE(back.has_value()) << "key=" << key << " n=" << n;
            EXPECT_EQ(*back, plain) << "key=" << key << " n=" << n;
        }
    }
}

// Expected bytes come from a Python transcription of the published Corrected Block TEA
// reference code (btea), run once by hand with the packing described in Xxtea.hpp.
TEST(XxteaTest, MatchesReferenceVectors) {
    struct Case {
        std::string plain;
        std::string key;
        std::string cipherHex;
    };
    const std::vector<Case> cases = {
        {"", std::string(KEY16), "00000000"},
        {"a", std::string(KEY16), "5b218b7473eeecb6"},
        {"Hello, XXTEA!", "key", "d2af4f3cb3334db36d35f022e787a4b6c87e1dee"},
        {R"({"command":"login","id":42})", "0123456789abcdefGHIJ",
         "99184dc954f21ac2caae6855d18d4698419ace7699271c0464ad1ed2285dbe32"},
    };
    for (const auto& c : cases) {
        const auto cipher = Xxtea::EncryptString(c.plain, c.key);
        EXPECT_EQ(Digest::ToHex(AsBytes(cipher)), c.cipherHex) << c.plain;
        EXPECT_EQ(Xxtea::DecryptString(cipher, c.key), c.plain);
    }
    // The key is cut to 16 bytes and a short one is zero-padded.
    EXPECT_EQ(Xxtea::EncryptString("x", "0123456789abcdefGHIJ"), Xxtea::EncryptString("x", KEY16));
    EXPECT_EQ(Xxtea::EncryptString("x", "key"), Xxtea::EncryptString("x", std::string("key\0\0\0", 6)));
}

// Ciphertexts of hand-made word sequences, from the same reference script: the last word is the
// length the decryption finds.
TEST(XxteaTest, RejectsLengthWordOutsideThePaddedData) {
    struct Case {
        std::string cipherHex;
        std::optional<std::string> plain;
    };
    const std::vector<Case> cases = {
        {"d2ec77499b55f910", std::nullopt},          // "abcd", length 5: more than the data
        {"720d78d298718b2ba52ef8aa", std::nullopt},  // "abcdefgh", length 4: a whole word of padding
        {"898bb63981aca71890458f78", "abcde"},       // "abcde\0\0\0", length 5: in range
        {"00000000", ""},                            // one word is left as is: the empty text
        {"01000000", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto cipher = FromHex(c.cipherHex);
        EXPECT_EQ(Xxtea::DecryptString(engine::crypto::ToString(cipher), KEY16), c.plain) << c.cipherHex;
    }
    const auto cipher = Xxtea::EncryptString("some table text", KEY16);
    EXPECT_EQ(Xxtea::DecryptString(cipher, "another key"), std::nullopt);
}

TEST(XxteaTest, RejectsInputThatIsNotWholeWords) {
    const auto cipher = Xxtea::EncryptString("twelve bytes", KEY16);
    for (std::size_t size : {0, 1, 3, 5, 14, 15}) {
        EXPECT_EQ(Xxtea::DecryptString(std::string_view(cipher).substr(0, size), KEY16), std::nullopt) << size;
    }
    EXPECT_EQ(Xxtea::DecryptString(cipher + "x", KEY16), std::nullopt);
}

}  // namespace

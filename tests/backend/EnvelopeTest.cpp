/*
 * Checks that the request key is repeatable, differs between two salts and suits a URL, and that a
 * decoder opens what was sealed under its own salt.
 */
#include <gtest/gtest.h>

#include "backend/Envelope.hpp"
#include "engine/crypto/Base64.hpp"
#include "engine/crypto/Xxtea.hpp"

namespace {

TEST(EnvelopeTest, RequestKeyIsTwentyTwoUrlSafeCharacters) {
    std::string key = backend::RequestKey("localbackend1");
    ASSERT_EQ(key.size(), 22u);
    for (char c : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << c;
    EXPECT_EQ(key, backend::RequestKey("localbackend1"));
    EXPECT_NE(key, backend::RequestKey("otherbackend1"));
}

TEST(EnvelopeTest, XxteaDecoderOpensWhatTheClientSealsAndRefusesTheRest) {
    const std::string salt = "localbackend1";
    const std::string json = R"({"command":"login","username":"玩家"})";
    // XXTEA takes a 128-bit key, so sealing uses the first 16 of the 22 characters.
    std::string key = backend::RequestKey(salt).substr(0, 16);
    std::string sealed = engine::crypto::Base64::Encode(engine::crypto::Xxtea::EncryptString(json, key));

    auto decode = backend::XxteaEnvelopeDecoder(salt);
    EXPECT_EQ(decode(sealed), json);
    EXPECT_EQ(backend::XxteaEnvelopeDecoder("wrongsalt0000")(sealed), std::nullopt);
    // Text that is not Base64 and unsealed JSON both give an empty result, not an exception.
    EXPECT_EQ(decode("not base64!"), std::nullopt);
    EXPECT_EQ(decode(json), std::nullopt);
}

}  // namespace

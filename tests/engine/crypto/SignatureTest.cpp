/*
 * Checks Ed25519 signing and verification against published vectors, then alters the message,
 * signature and key in turn to show that verification answers false. Wrong sizes are also answered
 * by a result, not an exception.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/crypto/Signature.hpp"
#include "tests/engine/crypto/HexBytes.hpp"

using engine::crypto::SignEd25519;
using engine::crypto::VerifyEd25519;
using testsupport::FromHex;

namespace {

// RFC 8032, section 7.1, tests 1 and 2.
struct Vector {
    // The 32-byte seed alone, without the public key appended.
    std::vector<std::uint8_t> secret;
    std::vector<std::uint8_t> publicKey;
    std::vector<std::uint8_t> message;
    std::vector<std::uint8_t> signature;
};

// The first vector signs an empty message and the second a single byte, so both paths of the
// tampering test are used.
std::vector<Vector> Rfc8032Vectors() {
    return {
        {FromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60"),
         FromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a"),
         {},
         FromHex("e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf"
                 "5f0595bbe24655141438e7a100b")},
        {FromHex("4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb"),
         FromHex("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c"), FromHex("72"),
         FromHex("92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2"
                 "eaeb4302aeeb00d291612bb0c00")},
    };
}

TEST(SignatureTest, VerifiesAndReproducesRfc8032Vectors) {
    for (const auto& v : Rfc8032Vectors()) {
        EXPECT_TRUE(VerifyEd25519(v.publicKey, v.message, v.signature));
        // Ed25519 signing is deterministic, so the signature can be compared byte for byte.
        EXPECT_EQ(SignEd25519(v.secret, v.message), v.signature);
    }
}

TEST(SignatureTest, FailsClosedOnTamperingAndBadSizes) {
    for (const auto& v : Rfc8032Vectors()) {
        auto message = v.message;
        // An empty message has no byte to flip, so one is added instead.
        if (message.empty()) message.push_back(0);
        else message[0] ^= 1;
        EXPECT_FALSE(VerifyEd25519(v.publicKey, message, v.signature));

        auto signature = v.signature;
        // Byte 10 lies in the first 32 bytes, the half that encodes the point R.
        signature[10] ^= 0x40;
        EXPECT_FALSE(VerifyEd25519(v.publicKey, v.message, signature));

        auto key = v.publicKey;
        key[0] ^= 1;
        EXPECT_FALSE(VerifyEd25519(key, v.message, v.signature));

        EXPECT_FALSE(VerifyEd25519({}, v.message, v.signature));
        EXPECT_FALSE(VerifyEd25519(v.publicKey, v.message, {}));
        EXPECT_FALSE(VerifyEd25519(std::span(v.publicKey).first(31), v.message, v.signature));
        auto longSignature = v.signature;
        // The first 64 bytes are still a valid signature, so this fails only if the length is
        // checked exactly.
        longSignature.push_back(0);
        EXPECT_FALSE(VerifyEd25519(v.publicKey, v.message, longSignature));
    }
    // A secret one byte short gives an empty signature, so callers must test for that before using
    // the result.
    EXPECT_TRUE(SignEd25519(std::vector<std::uint8_t>(31), {}).empty());
}

}  // namespace

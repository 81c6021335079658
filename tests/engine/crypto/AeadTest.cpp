/*
 * Seals a short text, opens it again, then varies the key, the name or the sealed bytes to show
 * that Open refuses each change. Open reports failure as an empty optional, while Seal throws on a
 * key of the wrong size.
 */
#include <gtest/gtest.h>

#include "engine/crypto/Aead.hpp"
#include "engine/crypto/Bytes.hpp"

namespace {

using engine::crypto::Aead;
using engine::crypto::AsBytes;

std::vector<std::uint8_t> Key(std::uint8_t fill) { return std::vector<std::uint8_t>(Aead::KEY_SIZE, fill); }

TEST(AeadTest, SealedValuesOpenOnlyWithTheirKeyAndName) {
    const auto key = Key(7);
    const std::string secret = "visitor_1234";
    auto sealed = Aead::Seal(key, AsBytes(secret), AsBytes("visitor_uid"));
    // Only the nonce and the tag are added; the text is not padded.
    ASSERT_EQ(sealed.size(), Aead::NONCE_SIZE + secret.size() + Aead::TAG_SIZE);
    EXPECT_EQ(std::string(sealed.begin(), sealed.end()).find(secret), std::string::npos);
    auto opened = Aead::Open(key, sealed, AsBytes("visitor_uid"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(engine::crypto::ToString(*opened), secret);
    // A fresh nonce each time: the same value never seals to the same bytes.
    EXPECT_NE(Aead::Seal(key, AsBytes(secret), AsBytes("visitor_uid")), sealed);

    EXPECT_FALSE(Aead::Open(Key(8), sealed, AsBytes("visitor_uid"))) << "another key";
    EXPECT_FALSE(Aead::Open(key, sealed, AsBytes("other"))) << "another name";
    // Flips a single bit at the first byte, just past the nonce's length and at the last byte.
    for (std::size_t i : {std::size_t{0}, Aead::NONCE_SIZE, sealed.size() - 1}) {
        auto tampered = sealed;
        tampered[i] ^= 1;
        EXPECT_FALSE(Aead::Open(key, tampered, AsBytes("visitor_uid"))) << "byte " << i;
    }
    // One byte below the smallest sealed value, which is a nonce and a tag around no text.
    EXPECT_FALSE(Aead::Open(key, std::span(sealed).first(Aead::NONCE_SIZE + Aead::TAG_SIZE - 1), {}));
    EXPECT_FALSE(Aead::Open(std::span(key).first(16), sealed, AsBytes("visitor_uid")));
    EXPECT_THROW(Aead::Seal(std::span(key).first(16), AsBytes(secret), {}), std::invalid_argument);

    auto empty = Aead::Seal(key, {}, {});
    auto openedEmpty = Aead::Open(key, empty, {});
    // Empty text is a valid value: the optional is set and holds no bytes, unlike a failure.
    ASSERT_TRUE(openedEmpty);
    EXPECT_TRUE(openedEmpty->empty());
}

}  // namespace

/*
 * Compares digests of empty text and "abc" with known answers for five hash types, then checks the
 * fallback for an unknown type and the uppercase option.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/crypto/Digest.hpp"

using engine::crypto::Digest;
using engine::crypto::HashType;

namespace {

// Published vectors (RFC 1321, FIPS 180-4 examples).
TEST(DigestTest, MatchesKnownVectorsForEmptyAndAbc) {
    struct Case {
        HashType type;
        std::string empty;
        std::string abc;
    };
    const std::vector<Case> cases = {
        {HashType::MD5, "d41d8cd98f00b204e9800998ecf8427e", "900150983cd24fb0d6963f7d28e17f72"},
        {HashType::SHA1, "da39a3ee5e6b4b0d3255bfef95601890afd80709", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {HashType::SHA256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {HashType::SHA384,
         "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b",
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
        {HashType::SHA512,
         "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417"
         "a81a538327af927da3e",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce"
         "80e2a9ac94fa54ca49f"},
    };
    for (const auto& c : cases) {
        // A default string_view has a null data pointer as well as zero length, so this covers
        // both at once.
        EXPECT_EQ(Digest::ComputeHex(c.type, std::string_view{}), c.empty);
        EXPECT_EQ(Digest::ComputeHex(c.type, "abc"), c.abc);
        // Each byte gives two hex digits: MD5 has 16 bytes against 32 digits. The raw form is
        // checked by length only.
        EXPECT_EQ(Digest::Compute(c.type, "abc").size() * 2, c.abc.size());
    }
}

TEST(DigestTest, UnknownTypeIsMd5AndUppercaseOnlyChangesCase) {
    // The expected text is the MD5 answer for "abc" from the table above, so an unknown type
    // neither throws nor gives an empty digest.
    EXPECT_EQ(Digest::ComputeHex(static_cast<HashType>(9), "abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Digits stay as they are and only the letters a to f change.
    EXPECT_EQ(Digest::ComputeHex(HashType::MD5, "abc", true), "900150983CD24FB0D6963F7D28E17F72");
}

}  // namespace

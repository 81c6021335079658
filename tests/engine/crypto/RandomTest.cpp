/*
 * Checks the size and variety of random output, then replaces OpenSSL's generator with one that
 * fails to show that the error reaches the caller as an exception.
 */
#include <stdexcept>

#include <gtest/gtest.h>
#include <openssl/rand.h>

#include "engine/crypto/Random.hpp"

namespace {

TEST(RandomTest, GivesTheAskedCountAndDifferentDraws) {
    EXPECT_TRUE(engine::crypto::RandomBytes(0).empty());
    const auto a = engine::crypto::RandomBytes(32);
    const auto b = engine::crypto::RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two equal 256-bit draws would mean the generator is broken, not bad luck.
    EXPECT_NE(a, b);

    const std::string hex = engine::crypto::RandomHex(12);
    // The argument counts bytes, not digits: 12 bytes give 24 characters.
    EXPECT_EQ(hex.size(), 24u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
    EXPECT_NE(hex, engine::crypto::RandomHex(12));
}

// A generator that fails must stop the caller, never hand out predictable (zero) bytes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class FailingGenerator {
public:
    // Copies the current method table and swaps one entry. OpenSSL keeps the pointer, so m_Method
    // must stay alive and in place while installed, which is why copying is deleted.
    FailingGenerator() : m_Saved(RAND_get_rand_method()) {
        m_Method = *m_Saved;
        // A return of 0 is OpenSSL's sign of failure.
        m_Method.bytes = [](unsigned char*, int) { return 0; };
        RAND_set_rand_method(&m_Method);
    }
    // The method is process-wide, so without this later tests would also draw from the failing
    // generator.
    ~FailingGenerator() { RAND_set_rand_method(m_Saved); }
    FailingGenerator(const FailingGenerator&) = delete;
    FailingGenerator& operator=(const FailingGenerator&) = delete;

private:
    const RAND_METHOD* m_Saved;
    RAND_METHOD m_Method{};
};
#pragma GCC diagnostic pop

TEST(RandomTest, AFailingGeneratorThrows) {
    FailingGenerator failing;
    EXPECT_THROW(engine::crypto::RandomBytes(16), std::runtime_error);
    EXPECT_THROW(engine::crypto::RandomHex(24), std::runtime_error);
}

}  // namespace

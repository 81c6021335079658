#include <gtest/gtest.h>

#include "engine/crypto/Random.hpp"

namespace {

TEST(RandomTest, GivesTheAskedCountAndDifferentDraws) {
    EXPECT_TRUE(engine::crypto::RandomBytes(0).empty());
    const auto a = engine::crypto::RandomBytes(32);
    const auto b = engine::crypto::RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two equal 256-bit draws would mean the generator is broken, not bad luck.
    EXPECT_NE(a, b);
}

}  // namespace

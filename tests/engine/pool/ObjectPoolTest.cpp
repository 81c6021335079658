#include <gtest/gtest.h>

#include "engine/pool/ObjectPool.hpp"
#include "tests/support/World.hpp"

namespace {

class Pooled : public engine::Component {};

class PooledPool : public engine::ObjectPool<Pooled> {
protected:
    Pooled* CreateInstance() override { return engine::GameObject::Create("Pooled")->AddComponent<Pooled>(); }
};

class ObjectPoolTest : public testsupport::WorldTest {};

TEST_F(ObjectPoolTest, AnInstanceReturnedTwiceIsHandedOutOnce) {
    PooledPool pool;
    Pooled* a = pool.Rent();
    pool.Return(a);
    pool.Return(a);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_TRUE(log.Contains("returned twice"));
    EXPECT_EQ(pool.Rent(), a);
    Pooled* b = pool.Rent();
    EXPECT_NE(b, a);
}

}  // namespace

#include <memory>

#include <gtest/gtest.h>

#include "engine/pool/ObjectPool.hpp"
#include "tests/support/World.hpp"

namespace {

class Pooled : public engine::Component {};

class PooledPool : public engine::ObjectPool<Pooled> {
public:
    explicit PooledPool(int* made = nullptr) : m_Made(made) {}

protected:
    Pooled* CreateInstance() override {
        if (m_Made) ++*m_Made;
        return engine::GameObject::Create("Pooled")->AddComponent<Pooled>();
    }

private:
    int* m_Made;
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

TEST_F(ObjectPoolTest, PreloadingSpreadsOverFramesAndEndsWithThePool) {
    int made = 0;
    auto pool = std::make_unique<PooledPool>(&made);
    pool->StartPreload(10, 2);
    EXPECT_EQ(made, 2) << "the first share is made at once";
    Step();
    EXPECT_EQ(pool->Count(), 4);
    pool.reset();
    Step(5);
    EXPECT_EQ(made, 4) << "a destroyed pool makes nothing more";
}

}  // namespace

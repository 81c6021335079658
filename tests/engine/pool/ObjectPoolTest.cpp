/*
 * Checks the life of pooled objects: renting, returning, preloading and what happens to work begun
 * during a use. A small pool type builds each instance with a child object and can count how many
 * it made, which tells reuse from creation. Returning an instance ends the tasks and tweens tied
 * to it and its child, while handles to them stay valid.
 */
#include <deque>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/Waits.hpp"
#include "engine/core/Transform.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/tween/Tween.hpp"
#include "tests/support/World.hpp"

namespace {

class Pooled : public engine::Component {};

class PooledPool : public engine::ObjectPool<Pooled> {
public:
    // The counter is optional and belongs to the caller, who must keep it alive as long as the
    // pool may create instances.
    explicit PooledPool(int* made = nullptr) : m_Made(made) {}

protected:
    // Runs when a rent finds nothing idle and for each preloaded instance. The child gives the
    // tests something below the instance whose tasks and tweens must end as well.
    Pooled* CreateInstance() override {
        if (m_Made) ++*m_Made;
        auto* go = engine::GameObject::Create("Pooled");
        engine::GameObject::Create("Part", go);
        return go->AddComponent<Pooled>();
    }

private:
    int* m_Made;
};

class ObjectPoolTest : public testsupport::WorldTest {};

// Counts once a second of game time has passed, unless its owner's use ended first.
engine::Task<void> CountLaterAsync(const engine::Object& owner, int* count) {
    // If the owner's use ends during this wait, the task is canceled and the line after it never
    // runs, so the count stays as it was.
    co_await engine::DelayScaledAsync(1);
    ++*count;
}

TEST_F(ObjectPoolTest, AnInstanceReturnedTwiceIsHandedOutOnce) {
    PooledPool pool;
    Pooled* a = pool.Rent();
    pool.Return(a);
    pool.Return(a);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_TRUE(log.Contains("returned twice"));
    EXPECT_EQ(pool.Rent(), a);
    // The pool is empty again after the first rent, so this one must create. Had the double return
    // been stored twice, two users would now share one object.
    Pooled* b = pool.Rent();
    EXPECT_NE(b, a);
}

TEST_F(ObjectPoolTest, IdleInstancesAreRentedOldestFirstThroughLongStreamsOfRentsAndReturns) {
    int made = 0;
    PooledPool pool(&made);
    // These two queues model what the pool should hold. The front of idle is the instance that has
    // waited longest and must come out next.
    std::deque<Pooled*> rented, idle;
    for (int i = 0; i < 8; ++i) rented.push_back(pool.Rent());
    for (int i = 0; i < 4; ++i) {  // four wait, so the list's front moves on while it never empties
        pool.Return(rented.front());
        idle.push_back(rented.front());
        rented.pop_front();
    }
    for (int step = 0; step < 200; ++step) {
        // Every fifth step returns two and rents two, the others one and one. The idle count
        // swings between 4 and 6 but is back at 4 after each step, so the pool never has to
        // create.
        if (step % 5 == 4) {  // now and then two come back before the next rent
            pool.Return(rented.front());
            idle.push_back(rented.front());
            rented.pop_front();
        }
        pool.Return(rented.front());
        idle.push_back(rented.front());
        rented.pop_front();
        Pooled* instance = pool.Rent();
        ASSERT_EQ(instance, idle.front()) << "step " << step;
        idle.pop_front();
        rented.push_back(instance);
        if (step % 5 == 4) {
            rented.push_back(pool.Rent());
            ASSERT_EQ(rented.back(), idle.front()) << "step " << step;
            idle.pop_front();
        }
        ASSERT_EQ(pool.Count(), static_cast<int>(idle.size())) << "step " << step;
    }
    EXPECT_EQ(made, 8);  // every later rent found an idle instance
    // An idle instance destroyed meanwhile is skipped: the next oldest comes out.
    engine::Object::DestroyImmediate(idle.front()->GetGameObject());
    idle.pop_front();
    EXPECT_EQ(pool.Count(), static_cast<int>(idle.size()));
    EXPECT_EQ(pool.Rent(), idle.front());
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(ObjectPoolTest, ReturningEndsTheUseOfTheInstanceAndItsPartsButNotTheirHandles) {
    PooledPool pool;
    Pooled* pooled = pool.Rent();
    engine::GameObject* part = pooled->GetGameObject()->FindChild("Part");
    int ran = 0;
    engine::Task<void> onInstance = CountLaterAsync(*pooled, &ran);
    engine::Task<void> onPart = CountLaterAsync(*part, &ran);
    engine::Tweens::Move(part->GetTransform(), {10, 0, 0}, 1);
    const engine::Ref<engine::GameObject> partHandle(part);

    pool.Return(pooled);
    // Started between two uses, this task belongs to neither, so renting the instance again must
    // not let it run to its end.
    engine::Task<void> whileIdle = CountLaterAsync(*pooled, &ran);
    // Rented again before the second is up. A leftover task would now find its object alive and in
    // use, the case in which an old use could disturb a new one.
    ASSERT_EQ(pool.Rent(), pooled);
    RunFor(1.5);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(onInstance.IsCanceled() && onPart.IsCanceled() && whileIdle.IsCanceled());
    EXPECT_EQ(part->GetTransform()->LocalPosition().x, 0) << "the tween ended with the use";
    EXPECT_EQ(partHandle.Get(), part);

    // The canceling must not stick to the object: a task begun in the new use runs through and
    // counts once.
    engine::Task<void> nextUse = CountLaterAsync(*part, &ran);
    RunFor(1.5);
    EXPECT_EQ(ran, 1);
}

// Asks for ten instances, two a frame: two at once and two in the next frame. The five frames
// after the pool is gone would have been enough for the other six.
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

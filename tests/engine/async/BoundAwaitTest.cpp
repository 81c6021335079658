// A task bound to an object that is waiting on another task when the object dies.
#include "engine/async/Waits.hpp"
#include "engine/core/GameObject.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {
class BoundAwaitTest : public testsupport::WorldTest {};
}  // namespace

TEST_F(BoundAwaitTest, ABoundTaskAwaitingATaskThatNeverEndsEndsWithItsObject) {
    auto* panel = GameObject::Create("Panel");
    TaskCompletionSource<int> never;
    int resumed = 0;
    Task<void> bound = [](GameObject* self, Task<int> inner, int& count) -> Task<void> {
        co_await BindTo(self);
        count += co_await inner;
    }(panel, never.GetTask(), resumed);
    Task<void> awaiter = [](Task<void> t) -> Task<void> { co_await t; }(bound);

    Object::Destroy(panel);
    Step(3);
    EXPECT_TRUE(bound.IsCanceled());
    EXPECT_TRUE(awaiter.IsCanceled());
    never.TrySetResult(5);
    EXPECT_EQ(resumed, 0);

    // While the object lives, the task still resumes in the same call that completes what it awaits.
    auto* alive = GameObject::Create("Alive");
    TaskCompletionSource<int> soon;
    Task<void> inline_ = [](GameObject* self, Task<int> inner, int& count) -> Task<void> {
        co_await BindTo(self);
        count += co_await inner;
    }(alive, soon.GetTask(), resumed);
    Step();
    soon.TrySetResult(7);
    EXPECT_EQ(resumed, 7);
    EXPECT_TRUE(inline_.IsCompletedSuccessfully());
    Step(2);
}

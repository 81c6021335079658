// Member coroutines are bound to their object by default; Unbind opts out; lambdas start unbound.
#include <memory>

#include "engine/async/Waits.hpp"
#include "engine/core/GameObject.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {

class MemberBindingTest : public testsupport::WorldTest {};

// Counts its steps in a counter that outlives it, so a resume on a dead object would show.
class Stepper : public Component {
public:
    Task<void> WalkAsync(int& steps) {
        ++steps;
        co_await NextFrameAsync();
        ++steps;
        co_await DelayScaledAsync(1);
        ++steps;
    }
    Task<void> AwaitAsync(Task<int> inner, int& sum) { sum += co_await inner; }
    Task<void> OutliveAsync(int& steps) {
        co_await Unbind();
        co_await NextFrameAsync();
        ++steps;  // touches nothing of the object
    }
};

// An owner that is not a scene object: a Lifetime and Life() are all its coroutines need.
class Service {
public:
    Task<void> PollAsync(int& polls) {
        ++polls;
        while (true) {
            co_await NextFrameAsync();
            ++polls;
        }
    }
    LifeToken Life() const { return m_Life.Token(); }
    void Stop() { m_Life.End(); }

private:
    Lifetime m_Life;
};

}  // namespace

TEST_F(MemberBindingTest, AMemberCoroutineOfADestroyedComponentNeverResumes) {
    auto* stepper = GameObject::Create("Stepper")->AddComponent<Stepper>();
    int steps = 0;
    Task<void> walk = stepper->WalkAsync(steps);
    EXPECT_EQ(steps, 1) << "runs at once up to its first wait";
    Step();
    EXPECT_EQ(steps, 2);
    Object::Destroy(stepper->GetGameObject());
    Step();  // gone at the end of this frame, before the delay is up
    Step(3, 1);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(walk.IsCanceled());
}

TEST_F(MemberBindingTest, AMemberCoroutineAwaitingATaskEndsWithItsComponent) {
    auto* stepper = GameObject::Create("Stepper")->AddComponent<Stepper>();
    TaskCompletionSource<int> inner;
    int sum = 0;
    Task<void> waiting = stepper->AwaitAsync(inner.GetTask(), sum);
    Task<void> outer = [](Task<void> t) -> Task<void> { co_await t; }(waiting);
    Object::Destroy(stepper);
    Step(2);
    inner.TrySetResult(5);
    EXPECT_EQ(sum, 0);
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_TRUE(outer.IsCanceled()) << "awaiters see the bound task cancelled";
}

TEST_F(MemberBindingTest, UnbindLetsAMemberCoroutineOutliveItsObject) {
    auto* stepper = GameObject::Create("Stepper")->AddComponent<Stepper>();
    int steps = 0;
    Task<void> outlive = stepper->OutliveAsync(steps);
    Object::DestroyImmediate(stepper->GetGameObject());
    Step();
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(outlive.IsCompletedSuccessfully());
}

TEST_F(MemberBindingTest, AnyClassWithALifetimeBindsItsMemberCoroutines) {
    auto service = std::make_unique<Service>();
    int polls = 0;
    Task<void> poll = service->PollAsync(polls);
    Step(2);
    EXPECT_EQ(polls, 3);
    service.reset();
    Step(2);
    EXPECT_EQ(polls, 3);
    EXPECT_TRUE(poll.IsCanceled());
}

TEST_F(MemberBindingTest, ALambdaCapturingThisStartsUnboundUntilItBinds) {
    struct Case {
        const char* name;
        bool bind;
        int stepsAfterDestroy;
    };
    for (const Case& c : {Case{"unbound", false, 1}, Case{"bound to this", true, 0}}) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::Create("Owner");
        int steps = 0;
        // Stands for a lambda capturing `this`: the closure is its first parameter, not the object.
        auto body = [go, bind = c.bind](int& count) -> Task<void> {
            if (bind) co_await BindTo(go);
            co_await NextFrameAsync();
            ++count;
        };
        Task<void> t = body(steps);
        Object::DestroyImmediate(go);
        Step();
        EXPECT_EQ(steps, c.stepsAfterDestroy);
        EXPECT_EQ(t.IsCanceled(), c.bind);
    }
}

TEST_F(MemberBindingTest, AMemberCoroutineStartedAfterItsOwnerEndedDoesNotRun) {
    Service service;
    service.Stop();
    int polls = 0;
    Task<void> poll = service.PollAsync(polls);
    EXPECT_TRUE(poll.IsCanceled()) << "ended before its body ran";
    Step(2);
    EXPECT_EQ(polls, 0);
}

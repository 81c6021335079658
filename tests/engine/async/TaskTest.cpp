/*
 * Runs coroutine tasks frame by frame and checks when their bodies run, the order in which they
 * resume and how they end. A coroutine runs at once up to its first real wait; Step then advances
 * frames, and the test looks at recorded events, counters or the state of the task. Timed tests
 * use frames of 0.25 s, which add up exactly in binary floating point, so a deadline falls on a
 * known frame. Coroutines write to locals of the test through references, so those locals must
 * outlive any later resumption.
 */
#include <string>
#include <thread>
#include <vector>

#include "engine/async/Waits.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {

class TaskTest : public testsupport::WorldTest {
protected:
    std::vector<std::string> events;
};

// The frame stores ev as a reference, so the vector must live until the body has finished; the two
// numbers are copied into the frame.
Task<int> AddLater(std::vector<std::string>& ev, int a, int b) {
    ev.push_back("start");
    co_await NextFrameAsync();
    ev.push_back("resumed");
    co_return a + b;
}

TEST_F(TaskTest, RunsSynchronouslyUntilItsFirstWaitAndResumesAwaitersInline) {
    auto outer = [](std::vector<std::string>& ev) -> Task<int> {
        int r = co_await AddLater(ev, 2, 3);
        ev.push_back("outer " + std::to_string(r));
        co_return r * 10;
    };
    Task<int> t = outer(events);
    events.push_back("caller");
    EXPECT_EQ(events, (std::vector<std::string>{"start", "caller"}));
    EXPECT_FALSE(t.IsDone());
    Step();
    // One step finishes both levels: AddLater returns 2 + 3 = 5 and the outer body goes on with it
    // in the same frame.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "caller", "resumed", "outer 5"}));
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 50);
}

TEST_F(TaskTest, ContinuationsRunOnTheMainThreadInTheOrderTheWaitsBegan) {
    // The name is taken by value because the body uses it after the wait, when the temporary
    // string made for the call is gone.
    auto worker = [](std::vector<std::string>& ev, std::string name, int frames) -> Task<void> {
        co_await DelayFramesAsync(frames);
        EXPECT_TRUE(Engine::IsMainThread());
        ev.push_back(name + "@" + std::to_string(Time::FrameCount()));
    };
    worker(events, "a", 2).Forget();
    worker(events, "b", 1).Forget();
    worker(events, "c", 2).Forget();
    // A thread completes a source; the continuation waits for the main thread's next frame.
    TaskCompletionSource<int> tcs;
    auto waiter = [](std::vector<std::string>& ev, Task<int> t) -> Task<void> {
        int v = co_await t;
        EXPECT_TRUE(Engine::IsMainThread());
        ev.push_back("tcs " + std::to_string(v));
    };
    waiter(events, tcs.GetTask()).Forget();
    // Joining first gives the empty check its meaning: the result is certainly set by then, and
    // still nothing has resumed.
    std::thread([&] { tcs.TrySetResult(7); }).join();
    EXPECT_TRUE(events.empty());
    Step(2);
    // The source resumes in the first frame, ahead of the one-frame delay. Both two-frame delays
    // are due in frame 2 and resume in the order they were started.
    EXPECT_EQ(events, (std::vector<std::string>{"tcs 7", "b@1", "a@2", "c@2"}));
}

TEST_F(TaskTest, ScaledDelayStandsStillAtTimeScaleZeroWhileUnscaledAndRealtimeGoOn) {
    auto delay = [](Wait w, bool& done) -> Task<void> {
        co_await w;
        done = true;
    };
    bool scaled = false, unscaled = false, realtime = false, byEnum = false;
    delay(DelayScaledAsync(1), scaled).Forget();
    delay(DelayUnscaledAsync(1), unscaled).Forget();
    delay(DelayRealtimeAsync(1), realtime).Forget();
    delay(DelayAsync(1, TimeKind::Scaled), byEnum).Forget();
    SetTimeScale(0);
    Step(3, 0.25f);
    EXPECT_FALSE(unscaled);
    Step(1, 0.25f);
    EXPECT_TRUE(unscaled);
    EXPECT_TRUE(realtime);
    Step(20, 0.25f);
    EXPECT_FALSE(scaled);
    // At scale 2 a frame of 0.25 s counts as 0.5 s, so the delay of 1 s needs two frames.
    SetTimeScale(2);
    Step(1, 0.25f);
    EXPECT_FALSE(scaled);  // 0.5 s of game time
    Step(1, 0.25f);
    EXPECT_TRUE(scaled);
    EXPECT_TRUE(byEnum);
}

TEST_F(TaskTest, WaitUntilPollsEachFrameAndDoesNotSuspendWhenAlreadyTrue) {
    int polls = 0;
    bool flag = false;
    bool done = false;
    // The closure is a temporary that dies with this statement while the coroutine lives on.
    // Parameters are kept in the coroutine frame; captures of this outer lambda would dangle after
    // the first suspension.
    auto t = [](int& p, bool& f, bool& d) -> Task<void> {
        co_await WaitUntilAsync([] { return true; });
        co_await WaitUntilAsync([&] {
            ++p;
            return f;
        });
        d = true;
    }(polls, flag, done);
    // A count of 1 also shows that the first wait did not suspend, since otherwise the second
    // predicate would not have run yet.
    EXPECT_EQ(polls, 1);  // the first check is at the call
    Step(3);
    EXPECT_EQ(polls, 4);
    flag = true;
    Step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndRethrowsTheFirstFailure) {
    auto after = [](float s, int v) -> Task<int> {
        co_await DelayScaledAsync(s);
        co_return v;
    };
    auto fail = [](float s) -> Task<int> {
        co_await DelayScaledAsync(s);
        throw std::runtime_error("boom");
    };
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{after(0.5f, 1), after(0.25f, 2)});
    Task<std::vector<int>> failing = WhenAll(std::vector<Task<int>>{after(1.0f, 1), fail(0.25f)});
    Step(1, 0.25f);
    EXPECT_FALSE(all.IsDone());
    Step(1, 0.25f);
    ASSERT_TRUE(all.IsDone());
    // Results follow the order of the input, not of completion: the task giving 2 ended first, at
    // 0.25 s, yet stands second.
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(failing.IsDone());  // fails only once the slow one is in
    Step(2, 0.25f);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(TaskTest, WhenAnyCompletesWithTheFirstAndTheOthersGoOn) {
    auto after = [](float s, int v) -> Task<int> {
        co_await DelayScaledAsync(s);
        co_return v;
    };
    Task<int> slow = after(1.0f, 10);
    Task<std::pair<int, int>> any = WhenAny(std::vector<Task<int>>{slow, after(0.5f, 20)});
    Task<int> anyVoid = WhenAny(std::vector<Task<void>>{DelayScaledAsync(2), DelayScaledAsync(0.25f)});
    Step(2, 0.25f);
    ASSERT_TRUE(any.IsDone());
    // The pair holds the winner's index and its value: the 0.5 s task stands at index 1 and
    // returns 20. Void tasks have no value, so only the index comes back.
    EXPECT_EQ(any.Result(), (std::pair<int, int>{1, 20}));
    EXPECT_EQ(anyVoid.Result(), 1);
    EXPECT_FALSE(slow.IsDone());
    Step(2, 0.25f);
    EXPECT_EQ(slow.Result(), 10);
}

TEST_F(TaskTest, TimeoutOnFrameTimeThrowsTimeoutExceptionButPassesAFasterResult) {
    TaskCompletionSource<int> never;
    Task<int> timedOut = TimeoutAsync(never.GetTask(), 1.0f, TimeKind::Scaled);
    TaskCompletionSource<int> soon;
    Task<int> inTime = TimeoutAsync(soon.GetTask(), 1.0f, TimeKind::Scaled);
    Step(3, 0.25f);
    // Only 0.75 s of the 1 s limit has passed. A result set on the main thread comes through at
    // once, without a step, unlike one set by another thread.
    soon.TrySetResult(5);
    EXPECT_EQ(inTime.Result(), 5);
    EXPECT_FALSE(timedOut.IsDone());
    Step(1, 0.25f);
    ASSERT_TRUE(timedOut.IsFaulted());
    EXPECT_THROW(timedOut.Result(), TimeoutException);
    EXPECT_FALSE(timedOut.IsCanceled());
}

TEST_F(TaskTest, CancellationEndsTheWaitWithACatchableException) {
    CancellationTokenSource parent;
    auto linked = CancellationTokenSource::CreateLinked({parent.Token()});
    std::string outcome;
    auto t = [](CancellationToken token, std::string& out) -> Task<void> {
        try {
            co_await DelayScaledAsync(100, token);
            out = "finished";
        } catch (const OperationCanceledException&) {
            out = "canceled";
        }
    }(linked.Token(), outcome);
    int callbacks = 0;
    auto reg = linked.Token().Register([&] { ++callbacks; });
    Step();
    // Callbacks run inside Cancel and through the linked source, so they are counted before the
    // next step; the waiting body is given a frame to finish.
    parent.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_EQ(callbacks, 1);
    Step();
    EXPECT_EQ(outcome, "canceled");
    EXPECT_TRUE(t.IsCompletedSuccessfully());

    // Uncaught, it ends the task cancelled; an already cancelled token throws without waiting.
    auto uncaught = [](CancellationToken token) -> Task<void> { co_await NextFrameAsync(token); }(linked.Token());
    EXPECT_TRUE(uncaught.IsCanceled());

    CancellationTokenSource timed;
    timed.CancelAfter(0.5f, TimeKind::Unscaled);
    SetTimeScale(0);
    Step(1, 0.25f);
    EXPECT_FALSE(timed.IsCancellationRequested());
    Step(1, 0.25f);
    EXPECT_TRUE(timed.IsCancellationRequested());

    // A later CancelAfter replaces the earlier deadline, longer or shorter.
    CancellationTokenSource moved;
    moved.CancelAfter(0.25f, TimeKind::Unscaled);
    moved.CancelAfter(1.0f, TimeKind::Unscaled);
    // These 0.5 s are past the replaced deadline of 0.25 s but short of 1.0 s; three more frames
    // make 1.25 s.
    Step(2, 0.25f);
    EXPECT_FALSE(moved.IsCancellationRequested());
    Step(3, 0.25f);
    EXPECT_TRUE(moved.IsCancellationRequested());

    // External cancellation ends the waiting, not the task waited for.
    TaskCompletionSource<int> inner;
    CancellationTokenSource stop;
    Task<int> waiting = WithCancellation(inner.GetTask(), stop.Token());
    stop.Cancel();
    Step();
    EXPECT_TRUE(waiting.IsCanceled());
    // A source accepts a result only while it is still open, so true here means the cancellation
    // did not reach it.
    EXPECT_TRUE(inner.TrySetResult(1));
}

TEST_F(TaskTest, ATaskBoundToADestroyedObjectNeverResumesItsBody) {
    auto* panel = GameObject::Create("Panel");
    int resumed = 0;
    auto body = [](GameObject* self, int& count) -> Task<void> {
        co_await BindTo(self);
        co_await DelayScaledAsync(0.5f);
        ++count;
        co_await DelayScaledAsync(0.5f);
        ++count;
    };
    Task<void> bound = body(panel, resumed);
    TaskCompletionSource<void> gate;
    auto onGate = [](GameObject* self, Task<void> g, int& count) -> Task<void> {
        co_await BindTo(self);
        co_await g;
        ++count;
    }(panel, gate.GetTask(), resumed);
    auto token = CancellationToken::OnDestroy(panel);
    bool tokenFired = false;
    auto reg = token.Register([&] { tokenFired = true; });

    Step(2, 0.25f);
    EXPECT_EQ(resumed, 1);
    Object::Destroy(panel);
    Step(1, 0.25f);  // destroyed at the end of this frame
    EXPECT_TRUE(token.IsCancellationRequested());
    // The second delay lasts 0.5 s and 1 s passes here, so a count still at 1 means the wait was
    // dropped, not that it is still pending.
    Step(4, 0.25f);
    gate.TrySetResult();
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(bound.IsCanceled());
    EXPECT_TRUE(onGate.IsCanceled());
    EXPECT_TRUE(tokenFired);
    // Binding to an object that is already gone ends the task before its body runs on.
    Task<void> late = body(nullptr, resumed);
    EXPECT_TRUE(late.IsCanceled());
    EXPECT_EQ(resumed, 1);
}

TEST_F(TaskTest, AnExceptionInAForgottenTaskIsLoggedButACancellationIsNot) {
    [](void) -> Task<void> {
        co_await NextFrameAsync();
        throw std::runtime_error("lost in the background");
    }()
                    .Forget();
    // The other task throws only after its frame wait, so a count of 0 here speaks for the
    // cancelled task alone.
    Task<void>::FromCanceled().Forget();
    EXPECT_EQ(log.ErrorCount(), 0);
    Step();
    EXPECT_EQ(log.Count(LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("lost in the background"));
}

TEST_F(TaskTest, AwaitsEngineOperationsAndSceneLoads) {
    SceneManager::RegisterScene("Next", [](Scene&) {});
    auto op = Operation<std::string>::Create();
    auto t = [](Operation<std::string>::Ptr o) -> Task<std::string> {
        std::string v = co_await o;
        co_await SceneManager::LoadSceneAsync("Next");
        try {
            // No scene is registered under this name; the await turns the failed load into an
            // exception that the body can catch and go on from.
            co_await SceneManager::LoadSceneAsync("Missing");
        } catch (const std::runtime_error&) {
            v += " then failed";
        }
        co_return v;
    }(op);
    Step();
    op->Complete("loaded");
    ASSERT_TRUE(RunUntil([&] { return t.IsDone(); }, 1));
    EXPECT_EQ(t.Result(), "loaded then failed");
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Next");
}

TEST_F(TaskTest, ResetDropsPendingWaitsWithoutResumingThem) {
    // A local of a suspended coroutine is destroyed along with its frame, so the probe's
    // destructor counts freed frames.
    struct Probe {
        int* destroyed;
        ~Probe() { ++*destroyed; }
    };
    int destroyed = 0, resumed = 0;
    TaskCompletionSource<void> forever;
    auto body = [](int& d, int& r, Task<void> gate) -> Task<void> {
        Probe p{&d};
        co_await gate;
        ++r;
    };
    // Capturing by reference works here because the closure is a named local that is still alive
    // when Reset frees the frames.
    auto outer = [&](Task<void> gate) -> Task<void> {
        Probe p{&destroyed};
        co_await body(destroyed, resumed, gate);
        ++resumed;
    };
    outer(forever.GetTask()).Forget();
    [](int& d, int& r) -> Task<void> {
        Probe p{&d};
        co_await DelayScaledAsync(1);
        ++r;
    }(destroyed, resumed)
                              .Forget();
    // Three frames are suspended: the outer one, the body it awaits and the one in its delay. A
    // frame freed twice would push the count above 3.
    Engine::Reset();
    EXPECT_EQ(destroyed, 3);  // every suspended frame is freed
    // The source outlives the reset and completes with nobody waiting; 100 steps of 0.25 s then
    // run far past the 1 s delay.
    forever.TrySetResult();
    Step(100, 0.25f);
    EXPECT_EQ(resumed, 0);
}

}  // namespace

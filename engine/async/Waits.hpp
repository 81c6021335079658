// What a task can wait for: the next frame, a delay on a named clock, a condition polled each frame,
// all or any of several tasks, a time-out, a cancellation.
//
// Every wait resumes from the frame loop's update step (after the components' Update), never in the
// frame in which it began, and waits that resume in the same frame do so in the order they began.
// A wait given a cancelled token throws OperationCanceledException into its task.
#pragma once

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"
#include "engine/async/TimeKind.hpp"
#include "engine/async/detail/WaitQueue.hpp"

namespace engine {

// A single wait, awaited in place (`co_await DelayScaledAsync(1)`) or turned into a Task<void>.
class Wait {
public:
    enum class Kind { Frames, Delay, Until, Canceled };

    // The common waits (no token, no condition) take the inline paths: they run once per resume.
    bool await_ready() {
        if (m_Kind != Kind::Until && !m_Token.CanBeCanceled()) return false;
        return Ready();
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        // No epoch: a reset drops every wait with the scheduler's lists.
        detail::Resumer r{h};
        if constexpr (std::is_base_of_v<detail::PromiseBase, P>) r.promise = &h.promise();
        Suspend(r);
    }
    void await_resume() const {
        if (m_Error || m_Canceled) [[unlikely]]
            Throw();
    }
    operator Task<void>() const;  // runs the wait as a task of its own

    // Called by the scheduler each frame.
    bool Poll();
    void MarkCanceled() { m_Canceled = true; }
    const CancellationToken& Token() const { return m_Token; }

    Wait(Kind kind, CancellationToken token) : m_Kind(kind), m_Token(std::move(token)) {}
    Kind m_Kind;
    TimeKind m_Clock = TimeKind::Scaled;
    double m_Seconds = 0;
    double m_Due = 0;
    std::int64_t m_Frames = 0;
    std::int64_t m_StartFrame = 0;
    std::function<bool()> m_Condition;
    bool m_While = false;

private:
    bool Ready();
    void Suspend(const detail::Resumer& r);
    [[noreturn]] void Throw() const;
    CancellationToken m_Token;
    std::exception_ptr m_Error;
    bool m_Canceled = false;
};

namespace detail {
void QueueDelay(std::coroutine_handle<> h, PromiseBase* p, TimeKind clock, double seconds);
template <class P>
PromiseBase* TaskPromiseOf(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<PromiseBase, P>) return &h.promise();
    else return nullptr;
}
}  // namespace detail

// The next frame without a token, as NextFrameAsync() gives it: the wait of every frame loop, so it
// carries nothing and goes straight to the scheduler. Converts to a Wait or a Task<void>.
class FrameWait {
public:
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::QueueNextFrame(h, detail::TaskPromiseOf(h));
    }
    void await_resume() const noexcept {}
    operator Wait() const;
    operator Task<void>() const;
};

// A delay without a token, as the Delay*Async functions give it; converts to a Wait or a Task<void>.
class TimedWait {
public:
    TimedWait(double seconds, TimeKind clock) : m_Seconds(seconds), m_Clock(clock) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::QueueDelay(h, detail::TaskPromiseOf(h), m_Clock, m_Seconds);
    }
    void await_resume() const noexcept {}
    operator Wait() const;
    operator Task<void>() const;

private:
    double m_Seconds;
    TimeKind m_Clock;
};

// Inline, as the frame loops of tasks call them on every turn.
inline FrameWait NextFrameAsync() { return {}; }
Wait NextFrameAsync(CancellationToken token);
Wait DelayFramesAsync(int frames, CancellationToken token = {});
// A delay that is not a finite number of seconds is none.
inline TimedWait DelayAsync(float seconds, TimeKind clock) { return {std::isfinite(seconds) ? seconds : 0.0, clock}; }
Wait DelayAsync(float seconds, TimeKind clock, CancellationToken token);
// Stands still while the time scale is 0.
inline TimedWait DelayScaledAsync(float seconds) { return DelayAsync(seconds, TimeKind::Scaled); }
Wait DelayScaledAsync(float seconds, CancellationToken token);
inline TimedWait DelayUnscaledAsync(float seconds) { return DelayAsync(seconds, TimeKind::Unscaled); }
Wait DelayUnscaledAsync(float seconds, CancellationToken token);
inline TimedWait DelayRealtimeAsync(float seconds) { return DelayAsync(seconds, TimeKind::Realtime); }
Wait DelayRealtimeAsync(float seconds, CancellationToken token);
// Polled each frame; a condition already true at the call does not suspend. A throwing condition
// ends the wait with that exception.
Wait WaitUntilAsync(std::function<bool()> condition, CancellationToken token = {});
Wait WaitWhileAsync(std::function<bool()> condition, CancellationToken token = {});
// Ends (throwing OperationCanceledException) when the token is cancelled.
Wait WaitUntilCanceledAsync(CancellationToken token);

// Completes when every task has; then rethrows the first failure in list order.
Task<void> WhenAll(std::vector<Task<void>> tasks);
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks);
// Completes as soon as one task does, with its index (and result); a failure of that first task
// is rethrown. The other tasks go on.
Task<int> WhenAny(std::vector<Task<void>> tasks);
template <class T>
Task<std::pair<int, T>> WhenAny(std::vector<Task<T>> tasks);

// The task's result, or TimeoutException when `seconds` on `clock` pass first; the task goes on.
template <class T>
Task<T> TimeoutAsync(Task<T> task, float seconds, TimeKind clock);
// The task's result, or OperationCanceledException once `token` is cancelled; the task goes on.
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token);

// ---- templates ----

namespace detail {
// Completes `first` with the state of whichever of `tasks` finishes first.
template <class T>
void CompleteOnFirst(const std::vector<Task<T>>& tasks, std::shared_ptr<TaskState<int>> first) {
    for (int i = 0; i < static_cast<int>(tasks.size()); ++i)
        tasks[i].GetState()->OnCompleted([first, i] {
            if (first->IsDone()) return;
            first->m_Value = i;
            first->Finish();
        });
}
}  // namespace detail

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    std::exception_ptr firstError;
    for (auto& t : tasks) {
        try {
            results.push_back(co_await t);
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
    co_return results;
}

template <class T>
Task<std::pair<int, T>> WhenAny(std::vector<Task<T>> tasks) {
    assert(!tasks.empty());
    auto first = std::make_shared<detail::TaskState<int>>();
    detail::CompleteOnFirst(tasks, first);
    int index = co_await Task<int>(first);
    co_return std::pair<int, T>(index, co_await tasks[index]);
}

template <class T>
Task<T> TimeoutAsync(Task<T> task, float seconds, TimeKind clock) {
    CancellationTokenSource stopTimer;
    Task<void> timer = [](float s, TimeKind c, CancellationToken t) -> Task<void> { co_await DelayAsync(s, c, t); }(
                                                                        seconds, clock, stopTimer.Token());
    auto first = std::make_shared<detail::TaskState<int>>();
    detail::CompleteOnFirst(std::vector<Task<T>>{task}, first);
    detail::CompleteOnFirst(std::vector<Task<void>>{timer}, first);
    if (!first->IsDone()) co_await Task<int>(first);
    stopTimer.Cancel();
    if (!task.IsDone()) throw TimeoutException();
    co_return co_await task;
}

template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    // Linked so that the watch ends with the task instead of lingering until the token fires.
    auto stopWatch = CancellationTokenSource::CreateLinked({token});
    Task<void> watch = [](CancellationToken t) -> Task<void> { co_await WaitUntilCanceledAsync(t); }(stopWatch.Token());
    auto first = std::make_shared<detail::TaskState<int>>();
    detail::CompleteOnFirst(std::vector<Task<T>>{task}, first);
    detail::CompleteOnFirst(std::vector<Task<void>>{watch}, first);
    if (!first->IsDone()) co_await Task<int>(first);
    bool canceled = !task.IsDone();
    stopWatch.Cancel();
    if (canceled) throw OperationCanceledException();
    co_return co_await task;
}

}  // namespace engine

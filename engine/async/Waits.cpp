/*
 * Builds the waits a task can co_await and carries each one from creation to resumption. A factory
 * fills in a Wait, Ready looks at its token and condition before suspending, Suspend registers it
 * by pointer with the scheduler, and Poll tells whether it may resume. The Wait must therefore
 * stay in place while suspended. Cancellation and a throwing condition are only recorded in it,
 * and surface as exceptions once the task resumes.
 */
#include "engine/async/Waits.hpp"

#include <cmath>

#include "engine/async/detail/Scheduler.hpp"

namespace engine {

// ---- waits ----

bool Wait::Ready() {
    if (m_Token.IsCancellationRequested()) {
        m_Canceled = true;
        return true;
    }
    if (m_Kind != Kind::Until) return false;
    try {
        // Until ends on true (true != false), While on false (false != true), so one flag serves
        // both.
        return m_Condition() != m_While;
    } catch (...) {
        m_Error = std::current_exception();
        return true;
    }
}

void Wait::Suspend(const detail::Resumer& r) {
    m_StartFrame = Time::FrameCount();
    auto& scheduler = detail::Scheduler::Get();
    switch (m_Kind) {
        case Kind::Delay:
            // The deadline counts from the suspension, not from the call that made the Wait.
            m_Due = Now(m_Clock) + m_Seconds;
            scheduler.AddTimed(r, this, m_Clock, m_Due);
            break;
        case Kind::Frames:
        case Kind::Until:
            scheduler.AddPolled(r, this);
            break;
        case Kind::Canceled:
            scheduler.AddParked(r, this);
            break;
    }
}

bool Wait::Poll() {
    // Keeps a wait from ending in the frame it began: one frame begun in frame 10 ends in frame
    // 11, three in frame 13.
    if (Time::FrameCount() <= m_StartFrame) return false;
    switch (m_Kind) {
        case Kind::Frames:
            return Time::FrameCount() - m_StartFrame >= m_Frames;
        case Kind::Delay:
            return Now(m_Clock) >= m_Due;
        case Kind::Until:
            try {
                return m_Condition() != m_While;
            } catch (...) {
                m_Error = std::current_exception();
                return true;
            }
        case Kind::Canceled:
            return false;
    }
    return false;
}

void Wait::Throw() const {
    // A condition's own exception takes precedence over cancellation.
    if (m_Error) std::rethrow_exception(m_Error);
    throw OperationCanceledException();
}

Wait::operator Task<void>() const {
    // The lambda captures nothing and takes the Wait by value, so the copy lives in the coroutine
    // frame for as long as the scheduler points to it.
    return [](Wait w) -> Task<void> { co_await w; }(*this);
}

namespace {
double Seconds(float seconds) { return std::isfinite(seconds) ? seconds : 0.0; }
}  // namespace

FrameWait::operator Wait() const { return DelayFramesAsync(1); }
FrameWait::operator Task<void>() const { return static_cast<Wait>(*this); }
TimedWait::operator Wait() const {
    Wait w(Wait::Kind::Delay, {});
    w.m_Clock = m_Clock;
    w.m_Seconds = m_Seconds;
    return w;
}
TimedWait::operator Task<void>() const { return static_cast<Wait>(*this); }

Wait NextFrameAsync(CancellationToken token) { return DelayFramesAsync(1, std::move(token)); }

Wait DelayFramesAsync(int frames, CancellationToken token) {
    Wait w(Wait::Kind::Frames, std::move(token));
    // Zero and negative counts become one frame.
    w.m_Frames = frames < 1 ? 1 : frames;
    return w;
}

Wait DelayAsync(float seconds, TimeKind clock, CancellationToken token) {
    Wait w(Wait::Kind::Delay, std::move(token));
    w.m_Clock = clock;
    w.m_Seconds = Seconds(seconds);
    return w;
}

Wait DelayScaledAsync(float seconds, CancellationToken token) {
    return DelayAsync(seconds, TimeKind::Scaled, std::move(token));
}
Wait DelayUnscaledAsync(float seconds, CancellationToken token) {
    return DelayAsync(seconds, TimeKind::Unscaled, std::move(token));
}
Wait DelayRealtimeAsync(float seconds, CancellationToken token) {
    return DelayAsync(seconds, TimeKind::Realtime, std::move(token));
}

Wait WaitUntilAsync(std::function<bool()> condition, CancellationToken token) {
    Wait w(Wait::Kind::Until, std::move(token));
    w.m_Condition = std::move(condition);
    return w;
}

Wait WaitWhileAsync(std::function<bool()> condition, CancellationToken token) {
    Wait w = WaitUntilAsync(std::move(condition), std::move(token));
    w.m_While = true;
    return w;
}

Wait WaitUntilCanceledAsync(CancellationToken token) { return Wait(Wait::Kind::Canceled, std::move(token)); }

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr firstError;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            // Keeps going after a failure, so the remaining tasks are still awaited; later errors
            // are dropped.
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

Task<int> WhenAny(std::vector<Task<void>> tasks) {
    assert(!tasks.empty());
    // Shared with a callback on each task, so it outlives this coroutine; later finishers find it
    // done and do nothing.
    auto first = std::make_shared<detail::TaskState<int>>();
    detail::CompleteOnFirst(tasks, first);
    int index = co_await Task<int>(first);
    // Already finished, so this only rethrows its failure, if any, before the index is returned.
    co_await tasks[index];
    co_return index;
}

}  // namespace engine

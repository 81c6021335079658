// Coroutine tasks on the main thread: Task<T>, the completion source that bridges callbacks, binding a
// task to an owner's lifetime, and the exceptions that end a task early.
//
//   Task<int> LoadAsync() { co_await DelayScaledAsync(1); co_return 42; }   // see Waits.hpp
//
// A task starts when it is called and runs synchronously until its first wait; the caller goes on
// from there. Continuations always run on the main thread: waits resume from the frame loop, and a
// task awaiting another task resumes as soon as that one completes. Engine::Reset destroys every
// suspended task without resuming it.
//
// Binding: a coroutine whose first parameter is an object with a lifetime (an engine::Object, or any
// class with `LifeToken Life() const`) is bound to it. For a member coroutine that parameter is the
// object itself, so member coroutines are bound by default: once the object is destroyed the task
// never resumes its body again; its frame is destroyed and its awaiters see it cancelled.
// `co_await Unbind();` opts out, `co_await BindTo(other);` binds to another owner. A coroutine lambda
// is not a member (its first parameter is the closure): it starts unbound even when it captures
// `this`, so one that touches `this` after a wait begins with `co_await BindTo(this);`.
#pragma once

#include <cassert>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Object.hpp"
#include "engine/core/Operation.hpp"

namespace engine {

class AsyncOperation;

// Thrown into a task whose wait was cancelled through a CancellationToken, and by awaiting a task
// that ended cancelled (for example one bound to an object that was destroyed).
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

// Thrown by TimeoutAsync when the time runs out first.
class TimeoutException : public std::runtime_error {
public:
    TimeoutException() : std::runtime_error("The operation has timed out.") {}
};

namespace detail {
template <class T>
class TaskState;
template <class T>
struct Promise;
template <class T>
struct TaskAwaiter;
}  // namespace detail

// A running or finished coroutine (or a completion source's result). Copies share one state, so a
// task can be awaited by several waiters and kept in lists. A task that is dropped unawaited goes on
// running; say so with Forget().
template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using State = detail::TaskState<T>;

    Task() = default;  // invalid: holds no state
    explicit Task(std::shared_ptr<State> state) : m_State(std::move(state)) {}

    bool IsValid() const { return m_State != nullptr; }
    bool IsDone() const { return m_State && m_State->IsDone(); }
    bool IsCompletedSuccessfully() const { return IsDone() && !m_State->Error(); }
    bool IsFaulted() const { return m_State && m_State->IsFaulted(); }
    bool IsCanceled() const { return m_State && m_State->IsCanceled(); }
    // The result of a finished task; rethrows its failure.
    decltype(auto) Result() const;
    // Runs on detached: nobody awaits it and its failure goes to the log.
    void Forget() const {
        if (m_State) m_State->Forget();
    }
    detail::TaskAwaiter<T> operator co_await() const {
        assert(m_State);
        return {m_State};
    }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value);
    static Task Completed() requires std::is_void_v<T>;
    static Task FromException(std::exception_ptr e);
    static Task FromCanceled();

    const std::shared_ptr<State>& GetState() const { return m_State; }

private:
    std::shared_ptr<State> m_State;
};

// Bridges a callback to a task. Set* from another thread is posted to the main thread.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource();

    Task<T> GetTask() const { return Task<T>(m_State); }
    // Each returns false when the task is already finished (on the main thread).
    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        return Complete([s = m_State, v = std::move(value)]() mutable { s->m_Value.emplace(std::move(v)); });
    }
    bool TrySetResult() requires std::is_void_v<T> {
        return Complete([] {});
    }
    bool TrySetException(std::exception_ptr e) {
        return Complete([s = m_State, e] { s->SetError(e); });
    }
    bool TrySetCanceled() {
        return Complete([s = m_State] { s->SetCanceled(); });
    }

private:
    bool Complete(std::function<void()> fill);
    std::shared_ptr<detail::TaskState<T>> m_State;
};

// `co_await BindTo(owner);` ties the running task to `owner` instead (see Binding above). A task
// bound to an owner that is already gone (or null) ends at once.
struct BindTo {
    explicit BindTo(LifeToken life) : m_Life(std::move(life)) {}
    template <class T>
    requires requires(const T& t) { t.Life(); }
    explicit BindTo(const T* owner) : m_Life(LifeToken::Of(owner)) {}
    explicit BindTo(std::nullptr_t) : m_Life(LifeToken::Of<Object>(nullptr)) {}

    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}

private:
    LifeToken m_Life;
};

// `co_await Unbind();` lets a member coroutine outlive its object (see Binding above). It must then
// not touch the object after a wait.
struct Unbind {
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};

template <class T>
struct OperationAwaiter;
struct AsyncOperationAwaiter;
// Awaiting an engine operation yields its result once it is done (checked each frame).
template <class T>
OperationAwaiter<T> operator co_await(const std::shared_ptr<Operation<T>>& op);
// Awaiting a scene load resumes once it is done; a failed load throws std::runtime_error with its error.
AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> op);

}  // namespace engine

#include "engine/async/detail/Task.hpp"

// Coroutine tasks on the main thread: Task<T>, the completion source that bridges callbacks, binding a
// task to an object's lifetime, and the exceptions that end a task early.
//
//   Task<int> LoadAsync() { co_await DelayScaledAsync(1); co_return 42; }   // see Waits.hpp
//
// A task starts when it is called and runs synchronously until its first wait; the caller goes on
// from there. Continuations always run on the main thread: waits resume from the frame loop, and a
// task awaiting another task resumes as soon as that one completes. Engine::Reset destroys every
// suspended task without resuming it.
#pragma once

#include <cassert>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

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

template <class T = void>
class Task;

namespace detail {

struct PromiseBase;

// Where a suspended coroutine goes on. A resumer made before the last Engine::Reset does nothing.
struct Resumer {
    std::coroutine_handle<> handle;
    PromiseBase* promise = nullptr;  // null for coroutines that are not tasks
    std::uint64_t epoch = 0;

    void Resume() const;
    template <class P>
    static Resumer For(std::coroutine_handle<P> h);
};

std::uint64_t CurrentEpoch();

// Completion state shared by a task, its awaiters and its completion source.
class TaskStateBase {
public:
    bool IsDone() const { return m_Done; }
    bool IsFaulted() const { return m_Done && m_Error && !m_Canceled; }
    bool IsCanceled() const { return m_Done && m_Canceled; }
    std::exception_ptr Error() const { return m_Error; }
    void RethrowIfFailed() const {
        if (m_Error) std::rethrow_exception(m_Error);
    }

    // Runs at completion, at once when already done.
    void OnCompleted(Resumer r);
    void OnCompleted(std::function<void()> fn);
    // Detached: a failure (not a cancellation) is logged when it happens.
    void Forget();

    void SetError(std::exception_ptr e);
    void SetCanceled();
    // Marks the state done and runs the continuations in the order they were added.
    void Finish();

private:
    struct Continuation {
        Resumer resumer;
        std::function<void()> fn;
    };
    std::vector<Continuation> m_Continuations;
    std::exception_ptr m_Error;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_Forgotten = false;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> m_Value;
};

template <>
class TaskState<void> : public TaskStateBase {};

// The part of every task's promise the scheduler sees. Live promises form a list so that
// Engine::Reset can destroy every suspended frame.
struct PromiseBase {
    PromiseBase();
    ~PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    bool IsBoundDead() const { return m_Bound && !(m_Life && m_Life->alive); }
    // Ends the task of a destroyed object: the frame is destroyed, awaiters see it cancelled.
    void AbortDead();

    std::coroutine_handle<> m_Handle;
    std::shared_ptr<TaskStateBase> m_State;
    std::shared_ptr<const Life> m_Life;
    bool m_Bound = false;
    PromiseBase* m_Prev = nullptr;
    PromiseBase* m_Next = nullptr;
};

// Destroys the finished frame, then completes its state.
void FinishCoroutine(std::coroutine_handle<> h, PromiseBase& p) noexcept;

struct FinalAwaiter {
    PromiseBase* promise;
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept { FinishCoroutine(h, *promise); }
    void await_resume() noexcept {}
};

template <class T>
struct PromiseCommon : PromiseBase {
    PromiseCommon() { m_State = std::make_shared<TaskState<T>>(); }
    TaskState<T>& TypedState() { return static_cast<TaskState<T>&>(*m_State); }
    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {this}; }
    void unhandled_exception() { m_State->SetError(std::current_exception()); }
};

template <class T>
struct Promise : PromiseCommon<T> {
    template <class U>
    void return_value(U&& v) {
        this->TypedState().m_Value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseCommon<void> {
    void return_void() {}
};

// Awaits `awaited` from a task bound to an object: it also ends when the object dies first.
void AwaitBound(Resumer r, const std::shared_ptr<TaskStateBase>& awaited);

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const { return state->IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        if constexpr (std::is_base_of_v<PromiseBase, P>)
            if (h.promise().m_Bound) return AwaitBound(Resumer::For(h), state);
        state->OnCompleted(Resumer::For(h));
    }
    T await_resume() {
        state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (std::is_copy_constructible_v<T>) return *state->m_Value;
            else return std::move(*state->m_Value);
        }
    }
};

// Awaits a condition polled by the frame loop (Operation, AsyncOperation).
void SchedulePoll(Resumer r, std::function<bool()> ready);

template <class P>
Resumer Resumer::For(std::coroutine_handle<P> h) {
    Resumer r{h, nullptr, CurrentEpoch()};
    if constexpr (std::is_base_of_v<PromiseBase, P>) r.promise = &h.promise();
    return r;
}

}  // namespace detail

// A running or finished coroutine (or a completion source's result). Copies share one state, so a
// task can be awaited by several waiters and kept in lists.
template <class T>
class Task {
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
    decltype(auto) Result() const {
        assert(IsDone());
        m_State->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*m_State->m_Value);
    }
    // Runs on detached: nobody awaits it and its failure goes to the log.
    void Forget() const {
        if (m_State) m_State->Forget();
    }
    detail::TaskAwaiter<T> operator co_await() const {
        assert(m_State);
        return {m_State};
    }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto s = std::make_shared<State>();
        s->m_Value.emplace(std::move(value));
        s->Finish();
        return Task(s);
    }
    static Task Completed() requires std::is_void_v<T> {
        auto s = std::make_shared<State>();
        s->Finish();
        return Task(s);
    }
    static Task FromException(std::exception_ptr e) {
        auto s = std::make_shared<State>();
        s->SetError(std::move(e));
        s->Finish();
        return Task(s);
    }
    static Task FromCanceled() {
        auto s = std::make_shared<State>();
        s->SetCanceled();
        s->Finish();
        return Task(s);
    }

    const std::shared_ptr<State>& GetState() const { return m_State; }

private:
    std::shared_ptr<State> m_State;
};

template <class T>
Task<T> detail::PromiseCommon<T>::get_return_object() {
    m_Handle = std::coroutine_handle<Promise<T>>::from_promise(static_cast<Promise<T>&>(*this));
    return Task<T>(std::static_pointer_cast<TaskState<T>>(m_State));
}

// Bridges a callback to a task. Set* from another thread is posted to the main thread.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : m_State(std::make_shared<detail::TaskState<T>>()) {}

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

namespace detail {
bool IsMainThread();
void PostToMain(std::function<void()> fn);
}  // namespace detail

template <class T>
bool TaskCompletionSource<T>::Complete(std::function<void()> fill) {
    auto finish = [s = m_State, fill = std::move(fill)] {
        if (s->IsDone()) return false;
        fill();
        s->Finish();
        return true;
    };
    if (detail::IsMainThread()) return finish();
    detail::PostToMain([finish]() mutable { finish(); });
    return true;
}

// `co_await BindTo(this);` at the start of a task ties it to an object: once the object is destroyed
// the task never resumes its body again; its frame is destroyed and awaiters see it cancelled.
// A task bound to an object that is already dead ends at once.
struct BindTo {
    explicit BindTo(const Object* obj) : m_Life(obj ? obj->LifeToken() : nullptr) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    requires std::is_base_of_v<detail::PromiseBase, P>
    bool await_suspend(std::coroutine_handle<P> h) {
        h.promise().m_Life = m_Life;
        h.promise().m_Bound = true;
        if (!h.promise().IsBoundDead()) return false;
        h.promise().AbortDead();
        return true;
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<const detail::Life> m_Life;
};

// Awaiting an engine operation yields its result once it is done (checked each frame).
template <class T>
struct OperationAwaiter {
    typename Operation<T>::Ptr op;
    bool await_ready() const { return op->IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SchedulePoll(detail::Resumer::For(h), [o = op] { return o->IsDone(); });
    }
    T await_resume() const { return op->Result(); }
};

template <class T>
OperationAwaiter<T> operator co_await(const std::shared_ptr<Operation<T>>& op) {
    assert(op);
    return {op};
}

// Awaiting a scene load resumes once it is done; a failed load throws std::runtime_error with its error.
struct AsyncOperationAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const;
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Suspend(detail::Resumer::For(h));
    }
    void await_resume() const;

private:
    void Suspend(detail::Resumer r) const;
};

AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> op);

}  // namespace engine

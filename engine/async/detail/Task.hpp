// Internals of engine/async/Task.hpp: task states, the promise the scheduler sees, the awaiters.
// Included at the end of Task.hpp only.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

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

    // Of a running coroutine: its reference, so that its promise holds a plain pointer (taken at the
    // end), and its place in the scheduler's list of live frames.
    std::shared_ptr<TaskStateBase> m_Self;
    static constexpr std::uint32_t NOT_LISTED = UINT32_MAX;
    std::uint32_t m_FrameIndex = NOT_LISTED;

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

// The part of every task's promise the scheduler sees. Kept small so that the frame of a typical
// task fits one cache line. Live promises are listed so that Engine::Reset can destroy every
// suspended frame.
struct PromiseBase {
    PromiseBase() = default;
    ~PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    bool IsBound() const { return m_Life.IsBound(); }
    bool IsBoundDead() const { return m_Life.Ended(); }
    // Ends the task of a destroyed owner: the frame is destroyed, awaiters see it cancelled.
    void AbortDead();
    // Task frames come from pools of cache-line slots: the frame of a typical task is one line, and
    // frames made together lie together, so a walk over many tasks reads few lines.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    // Takes the task's state and lists the frame.
    void Start(std::shared_ptr<TaskStateBase> state);
    // Every task's promise type derives from this alone, with nothing added and the same alignment,
    // so the frame lies at the same distance before it whatever the task's result type.
    std::coroutine_handle<> Handle() { return std::coroutine_handle<PromiseBase>::from_promise(*this); }

    TaskStateBase* m_State = nullptr;  // owned through its m_Self until the coroutine ends
    LifeToken m_Life;                  // of the owner the task is bound to; unbound by default
};

// Destroys the finished frame, then completes its state.
void FinishCoroutine(PromiseBase& p) noexcept;

struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        FinishCoroutine(h.promise());
    }
    void await_resume() noexcept {}
};

// A bound task whose owner is already gone does not run at all.
struct InitialAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) const {
        PromiseBase& p = h.promise();
        if (!p.IsBoundDead()) return false;
        p.AbortDead();
        return true;
    }
    void await_resume() const noexcept {}
};

// What a coroutine's first parameter must offer for the task to bind to it.
template <class T>
concept LifeOwner = requires(const T& t) {
    { t.Life() } -> std::same_as<LifeToken>;
};

template <class T>
struct PromiseCommon : PromiseBase {
    PromiseCommon() { Start(std::make_shared<TaskState<T>>()); }
    // The coroutine's parameters; for a member function the first is the object itself.
    template <class First, class... Rest>
    explicit PromiseCommon(const First& first, const Rest&...) : PromiseCommon() {
        if constexpr (LifeOwner<First>) m_Life = first.Life();
    }
    TaskState<T>& TypedState() { return static_cast<TaskState<T>&>(*m_State); }
    Task<T> get_return_object();
    InitialAwaiter initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { m_State->SetError(std::current_exception()); }
};

template <class T>
struct Promise : PromiseCommon<T> {
    using PromiseCommon<T>::PromiseCommon;
    template <class U>
    void return_value(U&& v) {
        this->TypedState().m_Value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseCommon<void> {
    using PromiseCommon<void>::PromiseCommon;
    void return_void() {}
};

// Awaits `awaited` from a task bound to an owner: it also ends when the owner dies first.
void AwaitBound(Resumer r, const std::shared_ptr<TaskStateBase>& awaited);

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const { return state->IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        if constexpr (std::is_base_of_v<PromiseBase, P>)
            if (h.promise().IsBound()) return AwaitBound(Resumer::For(h), state);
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

bool IsMainThread();
void PostToMain(std::function<void()> fn);

}  // namespace detail

// ---- Task ----

template <class T>
decltype(auto) Task<T>::Result() const {
    assert(IsDone());
    m_State->RethrowIfFailed();
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*m_State->m_Value);
}

template <class T>
template <class U>
requires(!std::is_void_v<U>) Task<T> Task<T>::FromResult(U value) {
    auto s = std::make_shared<State>();
    s->m_Value.emplace(std::move(value));
    s->Finish();
    return Task(s);
}

template <class T>
Task<T> Task<T>::Completed() requires std::is_void_v<T> {
    auto s = std::make_shared<State>();
    s->Finish();
    return Task(s);
}

template <class T>
Task<T> Task<T>::FromException(std::exception_ptr e) {
    auto s = std::make_shared<State>();
    s->SetError(std::move(e));
    s->Finish();
    return Task(s);
}

template <class T>
Task<T> Task<T>::FromCanceled() {
    auto s = std::make_shared<State>();
    s->SetCanceled();
    s->Finish();
    return Task(s);
}

template <class T>
Task<T> detail::PromiseCommon<T>::get_return_object() {
    static_assert(sizeof(Promise<T>) == sizeof(PromiseBase) && alignof(Promise<T>) == alignof(PromiseBase));
    return Task<T>(std::static_pointer_cast<TaskState<T>>(m_State->m_Self));
}

// ---- TaskCompletionSource ----

template <class T>
TaskCompletionSource<T>::TaskCompletionSource() : m_State(std::make_shared<detail::TaskState<T>>()) {}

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

// ---- binding ----

template <class P>
bool BindTo::await_suspend(std::coroutine_handle<P> h) {
    static_assert(std::is_base_of_v<detail::PromiseBase, P>, "BindTo is for tasks");
    h.promise().m_Life = m_Life;
    if (!h.promise().IsBoundDead()) return false;
    h.promise().AbortDead();
    return true;
}

template <class P>
bool Unbind::await_suspend(std::coroutine_handle<P> h) {
    static_assert(std::is_base_of_v<detail::PromiseBase, P>, "Unbind is for tasks");
    h.promise().m_Life = {};
    return false;
}

// ---- engine operations ----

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

}  // namespace engine

// The task scheduler: a frame system that resumes waits, ends tasks of destroyed objects and drops
// every suspended task on Engine::Reset.
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/async/Waits.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace detail {

struct CancellationState {
    bool canceled = false;
    bool disposed = false;
    LifeToken life;  // of the object whose destruction cancels it; unbound otherwise
    std::vector<std::shared_ptr<CancellationState>> parents;
    std::vector<CancellationRegistration> parentLinks;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    std::uint64_t nextId = 0;
    std::uint64_t cancelAfterCount = 0;  // a later CancelAfter replaces the earlier deadline

    bool IsRequested() const {
        if (canceled) return true;
        if (life.Ended()) return true;
        for (auto& p : parents)
            if (p->IsRequested()) return true;
        return false;
    }
    void Cancel() {
        if (canceled) return;
        canceled = true;
        auto cbs = std::move(callbacks);
        callbacks.clear();
        for (auto& cb : cbs) {
            try {
                cb.second();
            } catch (...) {
                LogCurrentException("Cancellation callback");
            }
        }
    }
};

namespace {

struct WaitEntry {
    Resumer resumer;
    Wait* wait;                   // or
    std::function<bool()> ready;  // for polled operations
};

class Scheduler final : public FrameSystem {
public:
    static Scheduler& Get() {
        // Never destroyed: frame systems outlive static destruction order.
        static Scheduler* s = [] {
            auto* p = new Scheduler;
            Engine::AddSystem(p);
            return p;
        }();
        return *s;
    }

    void OnUpdate() override {
        PollLifeTokens();
        std::uint64_t epochAtStart = m_Epoch;
        m_Ticking.swap(m_Waits);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_Ticking.size(); ++i) {
            WaitEntry& e = m_Ticking[i];
            if (e.resumer.promise && e.resumer.promise->IsBoundDead()) {
                e.resumer.promise->AbortDead();
            } else if (IsReady(e)) {
                Resumer r = e.resumer;
                r.Resume();
            } else {
                if (kept != i) m_Ticking[kept] = std::move(e);
                ++kept;
                continue;
            }
            if (m_Epoch != epochAtStart) {  // reset from inside a continuation
                m_Ticking.clear();
                return;
            }
        }
        m_Ticking.resize(kept);
        for (auto& e : m_Waits) m_Ticking.push_back(std::move(e));
        m_Waits.clear();
        m_Waits.swap(m_Ticking);
    }

    void OnReset() override {
        ++m_Epoch;
        m_Waits.clear();
        m_Ticking.clear();
        m_LifeTokens.clear();
        // Destroys every suspended frame without resuming it; epochs make stale continuations inert.
        while (m_Live) {
            PromiseBase* p = m_Live;
            Unlink(p);
            p->m_Handle.destroy();
        }
    }

    void Link(PromiseBase* p) {
        p->m_Next = m_Live;
        if (m_Live) m_Live->m_Prev = p;
        m_Live = p;
        ++m_LiveCount;
    }
    void Unlink(PromiseBase* p) {
        if (!p->m_Prev && m_Live != p) return;  // not linked
        if (p->m_Prev) p->m_Prev->m_Next = p->m_Next;
        else m_Live = p->m_Next;
        if (p->m_Next) p->m_Next->m_Prev = p->m_Prev;
        p->m_Prev = p->m_Next = nullptr;
        --m_LiveCount;
    }

    std::uint64_t m_Epoch = 1;
    std::vector<WaitEntry> m_Waits;
    std::vector<std::weak_ptr<CancellationState>> m_LifeTokens;
    std::size_t m_LiveCount = 0;

private:
    static bool IsReady(WaitEntry& e) {
        if (!e.wait) return e.ready();
        if (e.wait->Token().IsCancellationRequested()) {
            e.wait->MarkCanceled();
            return true;
        }
        return e.wait->Poll();
    }

    void PollLifeTokens() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_LifeTokens.size(); ++i) {
            auto s = m_LifeTokens[i].lock();
            if (!s || s->canceled) continue;
            if (s->IsRequested()) {
                s->Cancel();
                continue;
            }
            m_LifeTokens[kept++] = m_LifeTokens[i];
        }
        m_LifeTokens.resize(kept);
    }

    std::vector<WaitEntry> m_Ticking;
    PromiseBase* m_Live = nullptr;
};

}  // namespace

std::uint64_t CurrentEpoch() { return Scheduler::Get().m_Epoch; }
bool IsMainThread() { return Engine::IsMainThread(); }
void PostToMain(std::function<void()> fn) { Engine::Post(std::move(fn)); }

void SchedulePoll(Resumer r, std::function<bool()> ready) {
    Scheduler::Get().m_Waits.push_back({r, nullptr, std::move(ready)});
}

void AwaitBound(Resumer r, const std::shared_ptr<TaskStateBase>& awaited) {
    // Whichever comes first acts: the awaited task completing resumes at once, the object's death
    // is seen by the frame loop and ends the task.
    auto pending = std::make_shared<bool>(true);
    awaited->OnCompleted([r, pending] {
        if (std::exchange(*pending, false)) r.Resume();
    });
    PromiseBase* p = r.promise;
    SchedulePoll({std::noop_coroutine(), nullptr, r.epoch}, [pending, p] {
        if (!*pending) return true;
        if (!p->IsBoundDead()) return false;
        *pending = false;
        p->AbortDead();
        return true;
    });
}

void Resumer::Resume() const {
    if (epoch != Scheduler::Get().m_Epoch) return;
    if (promise && promise->IsBoundDead()) {
        promise->AbortDead();
        return;
    }
    handle.resume();
}

// ---- task state ----

namespace {
void LogFailure(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (...) {
        LogCurrentException("Forgotten task");
    }
}
}  // namespace

void TaskStateBase::OnCompleted(Resumer r) {
    if (m_Done) r.Resume();
    else m_Continuations.push_back({r, nullptr});
}

void TaskStateBase::OnCompleted(std::function<void()> fn) {
    if (m_Done) fn();
    else m_Continuations.push_back({{}, std::move(fn)});
}

void TaskStateBase::Forget() {
    m_Forgotten = true;
    if (m_Done && IsFaulted()) LogFailure(m_Error);
}

void TaskStateBase::SetError(std::exception_ptr e) {
    m_Error = std::move(e);
    try {
        std::rethrow_exception(m_Error);
    } catch (const OperationCanceledException&) {
        m_Canceled = true;
    } catch (...) {}
}

void TaskStateBase::SetCanceled() {
    m_Error = std::make_exception_ptr(OperationCanceledException());
    m_Canceled = true;
}

void TaskStateBase::Finish() {
    if (m_Done) return;
    m_Done = true;
    if (m_Forgotten && IsFaulted()) LogFailure(m_Error);
    auto conts = std::move(m_Continuations);
    m_Continuations.clear();
    for (auto& c : conts) {
        if (c.fn) {
            try {
                c.fn();
            } catch (...) {
                LogCurrentException("Task continuation");
            }
        } else {
            c.resumer.Resume();
        }
    }
}

// ---- promise ----

PromiseBase::PromiseBase() { Scheduler::Get().Link(this); }
PromiseBase::~PromiseBase() { Scheduler::Get().Unlink(this); }

void PromiseBase::AbortDead() {
    auto state = m_State;
    state->SetCanceled();
    m_Handle.destroy();  // `this` is gone from here on
    state->Finish();
}

void FinishCoroutine(std::coroutine_handle<> h, PromiseBase& p) noexcept {
    auto state = p.m_State;
    h.destroy();
    state->Finish();
}

}  // namespace detail

// ---- waits ----

bool Wait::await_ready() {
    if (m_Token.IsCancellationRequested()) {
        m_Canceled = true;
        return true;
    }
    if (m_Kind != Kind::Until) return false;
    try {
        return m_Condition() != m_While;
    } catch (...) {
        m_Error = std::current_exception();
        return true;
    }
}

void Wait::Suspend(detail::Resumer r) {
    m_StartFrame = Time::FrameCount();
    if (m_Kind == Kind::Delay) m_Due = Now(m_Clock) + m_Seconds;
    detail::Scheduler::Get().m_Waits.push_back({r, this, nullptr});
}

bool Wait::Poll() {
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

void Wait::await_resume() const {
    if (m_Error) std::rethrow_exception(m_Error);
    if (m_Canceled) throw OperationCanceledException();
}

Wait::operator Task<void>() const {
    return [](Wait w) -> Task<void> { co_await w; }(*this);
}

Wait NextFrameAsync(CancellationToken token) { return DelayFramesAsync(1, std::move(token)); }

Wait DelayFramesAsync(int frames, CancellationToken token) {
    Wait w(Wait::Kind::Frames, std::move(token));
    w.m_Frames = frames < 1 ? 1 : frames;
    return w;
}

Wait DelayAsync(float seconds, TimeKind clock, CancellationToken token) {
    Wait w(Wait::Kind::Delay, std::move(token));
    w.m_Clock = clock;
    w.m_Seconds = std::isfinite(seconds) ? seconds : 0.0;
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
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

Task<int> WhenAny(std::vector<Task<void>> tasks) {
    assert(!tasks.empty());
    auto first = std::make_shared<detail::TaskState<int>>();
    detail::CompleteOnFirst(tasks, first);
    int index = co_await Task<int>(first);
    co_await tasks[index];
    co_return index;
}

// ---- scene loads ----

bool AsyncOperationAwaiter::await_ready() const { return op->IsDone(); }

void AsyncOperationAwaiter::Suspend(detail::Resumer r) const {
    detail::SchedulePoll(r, [o = op] { return o->IsDone(); });
}

void AsyncOperationAwaiter::await_resume() const {
    if (!op->Error().empty()) throw std::runtime_error(op->Error());
}

AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) {
    assert(op);
    return {std::move(op)};
}

// ---- cancellation ----

CancellationRegistration::CancellationRegistration(CancellationRegistration&& o) noexcept
    : m_State(std::move(o.m_State)), m_Id(o.m_Id) {
    o.m_State.reset();
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& o) noexcept {
    if (this != &o) {
        Dispose();
        m_State = std::move(o.m_State);
        m_Id = o.m_Id;
        o.m_State.reset();
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    if (auto s = m_State.lock()) {
        auto& v = s->callbacks;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->first == m_Id) {
                v.erase(it);
                break;
            }
    }
    m_State.reset();
}

CancellationToken CancellationToken::OnDestroy(const Object* obj) {
    auto s = std::make_shared<detail::CancellationState>();
    s->life = LifeToken::Of(obj);
    detail::Scheduler::Get().m_LifeTokens.push_back(s);
    return CancellationToken(s);
}

bool CancellationToken::IsCancellationRequested() const { return m_State && m_State->IsRequested(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> fn) const {
    if (!m_State) return {};
    if (m_State->IsRequested()) {
        m_State->Cancel();
        fn();
        return {};
    }
    std::uint64_t id = ++m_State->nextId;
    m_State->callbacks.emplace_back(id, std::move(fn));
    return CancellationRegistration(m_State, id);
}

CancellationTokenSource::CancellationTokenSource() : m_State(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinked(std::initializer_list<CancellationToken> parents) {
    return CreateLinked(std::vector<CancellationToken>(parents));
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& parents) {
    CancellationTokenSource cts;
    std::weak_ptr<detail::CancellationState> weak = cts.m_State;
    for (auto& p : parents) {
        if (!p.CanBeCanceled()) continue;
        cts.m_State->parentLinks.push_back(p.Register([weak] {
            if (auto s = weak.lock(); s && !s->disposed) s->Cancel();
        }));
        // Registering on a cancelled parent cancels at once; keep the parent for the flag check too.
        cts.m_State->parents.push_back(p.m_State);
    }
    return cts;
}

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(m_State); }
bool CancellationTokenSource::IsCancellationRequested() const { return m_State->IsRequested(); }
void CancellationTokenSource::Cancel() { m_State->Cancel(); }

void CancellationTokenSource::CancelAfter(float seconds, TimeKind clock) {
    std::weak_ptr<detail::CancellationState> weak = m_State;
    std::uint64_t generation = ++m_State->cancelAfterCount;
    [](std::weak_ptr<detail::CancellationState> w, float s, TimeKind c, std::uint64_t g) -> Task<void> {
        co_await DelayAsync(s, c, CancellationToken(w.lock()));  // ends early once cancelled
        if (auto st = w.lock(); st && !st->disposed && st->cancelAfterCount == g) st->Cancel();
    }(weak, seconds, clock, generation)
                                                                                                .Forget();
}

void CancellationTokenSource::Dispose() {
    m_State->disposed = true;
    m_State->parentLinks.clear();
    m_State->parents.clear();
}

}  // namespace engine

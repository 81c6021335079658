/*
 * Passes a cancellation from a source to the callbacks that wait for it. A source and its tokens
 * share one state, which counts as requested when its flag is set, its bound lifetime has ended or
 * a parent is requested; Cancel is the step that sets the flag and runs the stored callbacks. A
 * linked source depends on a parent in two ways: a registered callback pushes the cancellation,
 * and a kept parent state answers the flag check.
 */
#include "engine/async/Cancellation.hpp"

#include "engine/async/Waits.hpp"
#include "engine/async/detail/Scheduler.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace detail {

// Can be true before Cancel has run, so a true result does not mean the callbacks have been
// called.
bool CancellationState::IsRequested() const {
    if (canceled) return true;
    if (life.Ended()) return true;
    for (auto& p : parents)
        if (p->IsRequested()) return true;
    return false;
}

void CancellationState::Cancel() {
    if (canceled) return;
    // Set before the callbacks, so one that calls Cancel again returns at once.
    canceled = true;
    // Moved out because a callback may dispose registrations, which erases from the member list.
    // Disposing one during this walk no longer stops its callback.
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

}  // namespace detail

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
    // The end of a lifetime calls nothing by itself; the scheduler polls this state and runs
    // Cancel on it.
    detail::Scheduler::Get().AddLifeToken(s);
    return CancellationToken(s);
}

bool CancellationToken::IsCancellationRequested() const { return m_State && m_State->IsRequested(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> fn) const {
    if (!m_State) return {};
    if (m_State->IsRequested()) {
        // A request may have been seen only through a lifetime or parent; this runs the earlier
        // callbacks before the new one.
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
        // The child keeps its parents alive, so a strong pointer back from the parent's callback
        // would form a cycle.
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
    // A later call replaces an earlier one: after 5 and then 10 seconds, the first delay wakes
    // with an outdated number and does nothing.
    std::uint64_t generation = ++m_State->cancelAfterCount;
    // State goes in as parameters, which the coroutine frame keeps; captures would die with the
    // temporary lambda.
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

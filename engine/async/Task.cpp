#include "engine/async/Task.hpp"

#include <stdexcept>
#include <utility>

#include "engine/async/detail/Scheduler.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace detail {

std::uint64_t CurrentEpoch() { return Scheduler::Get().Epoch(); }
bool IsMainThread() { return Engine::IsMainThread(); }
void PostToMain(std::function<void()> fn) { Engine::Post(std::move(fn)); }

void SchedulePoll(Resumer r, std::function<bool()> ready) { Scheduler::Get().AddPoll(r, std::move(ready)); }

void AwaitBound(Resumer r, const std::shared_ptr<TaskStateBase>& awaited) {
    // Whichever comes first acts: the awaited task completing resumes at once, the object's death
    // is seen by the frame loop and ends the task.
    auto pending = std::make_shared<bool>(true);
    auto key = Scheduler::Get().AddDeathWatch(r.promise, pending);
    awaited->OnCompleted([r, pending, key] {
        if (!std::exchange(*pending, false)) return;
        if (r.epoch == Scheduler::Get().Epoch()) Scheduler::Get().Release(key);
        r.Resume();
    });
}

void Resumer::Resume() const {
    if (epoch != Scheduler::Get().Epoch()) return;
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

void PromiseBase::Start(std::shared_ptr<TaskStateBase> state) {
    m_State = state.get();
    m_State->m_Self = std::move(state);
    Scheduler::Get().Link(this);
}

PromiseBase::~PromiseBase() {
    if (!m_State) return;  // its state failed to be made
    Scheduler::Get().Unlink(this);
    // A frame destroyed before its end (Engine::Reset) lets go of its state here.
    auto self = std::move(m_State->m_Self);
}

void PromiseBase::AbortDead() {
    auto state = std::move(m_State->m_Self);
    state->SetCanceled();
    Handle().destroy();  // `this` is gone from here on
    state->Finish();
}

void FinishCoroutine(PromiseBase& p) noexcept {
    auto state = std::move(p.m_State->m_Self);
    p.Handle().destroy();
    state->Finish();
}

}  // namespace detail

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

}  // namespace engine

#include "engine/async/Task.hpp"

#include <algorithm>
#include <new>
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

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOL_FRAMES = false;  // the sanitizer sees each frame on its own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool POOL_FRAMES = false;
#else
constexpr bool POOL_FRAMES = true;
#endif
#else
constexpr bool POOL_FRAMES = true;
#endif

// Slots of 1 to MAX_LINES cache lines, carved from blocks and reused through free lists. Frames are
// made and destroyed on the main thread only.
class FramePool {
public:
    static constexpr std::size_t LINE = 64;
    static constexpr std::size_t MAX_LINES = 4;

    static std::size_t Lines(std::size_t size) { return (size + LINE - 1) / LINE; }

    void* Take(std::size_t lines) {
        Class& c = m_Classes[lines - 1];
        if (!c.free) Refill(c, lines);
        FreeSlot* slot = c.free;
        c.free = slot->next;
        return slot;
    }
    void Give(void* frame, std::size_t lines) noexcept {
        Class& c = m_Classes[lines - 1];
        c.free = new (frame) FreeSlot{c.free};
    }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct Class {
        FreeSlot* free = nullptr;
        std::size_t nextBlock = 16;  // slots in the next block; doubles up to a limit
    };
    static void Refill(Class& c, std::size_t lines) {
        const std::size_t slotSize = lines * LINE;
        auto* block = static_cast<char*>(::operator new (c.nextBlock* slotSize, std::align_val_t{LINE}));
        // Threaded back to front so that slots are handed out in address order.
        for (std::size_t i = c.nextBlock; i-- > 0;) c.free = new (block + i * slotSize) FreeSlot{c.free};
        c.nextBlock = std::min<std::size_t>(c.nextBlock * 2, 4096);
    }
    Class m_Classes[MAX_LINES];
};

// Never destroyed: frames may be freed during static destruction.
FramePool& Frames() {
    static auto* pool = new FramePool;
    return *pool;
}
}  // namespace

void* PromiseBase::operator new(std::size_t size) {
    const std::size_t lines = FramePool::Lines(size);
    if (!POOL_FRAMES || lines > FramePool::MAX_LINES) return ::operator new(size);
    return Frames().Take(lines);
}

void PromiseBase::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t lines = FramePool::Lines(size);
    if (!POOL_FRAMES || lines > FramePool::MAX_LINES) return ::operator delete(frame);
    Frames().Give(frame, lines);
}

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

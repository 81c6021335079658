/*
 * Runs delays and timers on a simulation clock. Suspended delays, one-shot timers and repeating
 * timers all become entries in one map, and a heap of due times finds the next one. The clock
 * moves either by a tick, which collects what is due or cancelled and runs it in order of
 * beginning, or by a skip, which only counts the time. Delays share ownership of the state and can
 * keep it alive after the context, while timers refer to it weakly and the frame loop gets a raw
 * pointer.
 */
#include "engine/async/SimulationContext.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/async/detail/Scheduler.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace detail {

struct SimulationState final : FrameSystem {
    struct Entry {
        std::uint64_t seq = 0;  // order of beginning; a timer takes a new one each period
        double due = 0;
        double period = 0;
        std::int64_t count = 0;
        bool canceled = false;
        Resumer resumer;  // a delay
        SimulationDelay* delay = nullptr;
        std::function<void()> once;  // a one-shot timer
        std::function<void(std::int64_t)> every;
        CancellationRegistration onCancel;
    };
    struct HeapItem {
        double due;
        std::uint64_t seq;
        // The key stays the same for an entry's whole life while seq changes each period, so
        // matching both tells a live item from a leftover.
        std::uint64_t key;
    };
    // The standard heap functions keep the greatest element in front, so ordering by "later" puts
    // the earliest due time there, with the lower seq first on a tie.
    static bool Later(const HeapItem& a, const HeapItem& b) {
        return a.due > b.due || (a.due == b.due && a.seq > b.seq);
    }

    double now = 0;
    double scale = 1;
    std::int64_t ticks = 0;
    std::uint64_t seed = 0;
    std::mt19937_64 random;
    bool following = false;
    bool ended = false;
    std::uint64_t nextSeq = 1;
    std::uint64_t nextKey = 1;
    std::unordered_map<std::uint64_t, Entry> entries;
    mutable std::vector<HeapItem> heap;   // with ended entries left in until they reach the top
    std::vector<std::uint64_t> canceled;  // keys of delays cancelled since the last tick

    void Schedule(std::uint64_t key, Entry& e, double due) {
        e.seq = nextSeq++;
        e.due = due;
        heap.push_back({due, e.seq, key});
        std::push_heap(heap.begin(), heap.end(), Later);
    }

    // Ending an entry erases it from the map only. Its heap item is dropped here once it surfaces,
    // so afterwards the front is live or the heap is empty.
    void DropStale() const {
        while (!heap.empty()) {
            auto it = entries.find(heap.front().key);
            if (it != entries.end() && it->second.seq == heap.front().seq) return;
            std::pop_heap(heap.begin(), heap.end(), Later);
            heap.pop_back();
        }
    }

    double NextDeadline() const {
        DropStale();
        return heap.empty() ? std::numeric_limits<double>::infinity() : heap.front().due;
    }

    // The new time has to be computed as in Skip and compared as in Tick, or FastForward would
    // skip a tick that had work.
    bool DueAfter(double delta) const { return !canceled.empty() || NextDeadline() <= now + delta * scale; }

    void Skip(double delta) {
        now += delta * scale;
        ++ticks;
    }

    void Tick(double delta) {
        Skip(delta);
        struct Due {
            std::uint64_t seq;
            std::uint64_t key;
        };
        // The list is complete before anything runs, so whatever a callback begins, even with 0
        // seconds, waits for a later tick. A delay both cancelled and due is listed twice; the
        // first pass erases its entry and the second finds nothing.
        std::vector<Due> due;
        for (std::uint64_t key : canceled)
            if (auto it = entries.find(key); it != entries.end()) due.push_back({it->second.seq, key});
        canceled.clear();
        for (DropStale(); !heap.empty() && heap.front().due <= now; DropStale()) {
            std::pop_heap(heap.begin(), heap.end(), Later);
            due.push_back({heap.back().seq, heap.back().key});
            heap.pop_back();
        }
        std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.seq < b.seq; });
        for (const Due& d : due) {
            auto it = entries.find(d.key);
            // An earlier callback of this tick may have disposed this timer.
            if (it == entries.end() || it->second.seq != d.seq) continue;
            Entry& e = it->second;
            if (e.every) {
                std::int64_t tick = e.count++;
                // With period 0.5 and due 0.5, a tick reaching 0.6 gives 1.0 and keeps the rhythm.
                // A tick reaching 1.7 finds 1.0 already past, so the next is 2.2.
                double next = e.due + e.period;
                Schedule(d.key, e, next <= now ? now + e.period : next);
                auto action = e.every;  // the action may dispose its own timer
                Guard([&] { action(tick); });
            } else if (e.once) {
                // Erased before the call, so the timer is already inactive inside its own action.
                auto action = std::move(e.once);
                entries.erase(it);
                Guard(action);
            } else {
                // Copied out because the entry goes first: once resumed, the coroutine may destroy
                // the delay that the entry points to.
                Resumer r = e.resumer;
                entries.erase(it);
                r.Resume();
            }
        }
    }

    // An exception is logged and goes no further, so the other callbacks of the tick still run.
    template <class F>
    static void Guard(F&& f) {
        try {
            f();
        } catch (...) {
            LogCurrentException("Simulation timer");
        }
    }

    void OnUpdate() override {
        if (following) Tick(Time::DeltaTime());
    }
    void BoundDue(DueBounds& bounds) const override {
        if (!following) return;
        // A cancelled delay ends at the next tick whatever its due time, so a deadline can't
        // describe it.
        if (!canceled.empty()) {
            bounds.everyFrame = true;
            return;
        }
        bounds.scaled = std::min(bounds.scaled, DueBounds::Early(Time::ElapsedTime(), NextDeadline() - now, scale));
    }
    // Keeps Now() and Ticks() moving through frames that run no callbacks.
    void OnSkippedFrame() override {
        if (following) Skip(Time::DeltaTime());
    }
};

}  // namespace detail

using detail::SimulationState;

// ---- timers ----

// A moved-from weak_ptr is empty, so the moved-from timer no longer stops anything.
SimulationTimer& SimulationTimer::operator=(SimulationTimer&& o) noexcept {
    if (this != &o) {
        Dispose();
        m_State = std::move(o.m_State);
        m_Id = o.m_Id;
    }
    return *this;
}

void SimulationTimer::Dispose() {
    // Keys are not reused, so disposing after the entry has ended erases nothing.
    if (auto s = m_State.lock()) s->entries.erase(m_Id);
    m_State.reset();
}

bool SimulationTimer::IsActive() const {
    auto s = m_State.lock();
    return s && !s->ended && s->entries.count(m_Id) > 0;
}

// ---- delays ----

bool SimulationDelay::await_ready() {
    // Returning true avoids suspending, and await_resume then throws at once. A delay of 0 seconds
    // doesn't take this path; it waits for the next tick.
    if (m_State->ended || m_Token.IsCancellationRequested()) m_Canceled = true;
    return m_Canceled;
}

void SimulationDelay::Suspend(detail::Resumer r) {
    SimulationState& s = *m_State;
    std::uint64_t key = s.nextKey++;
    SimulationState::Entry& e = s.entries[key];
    e.resumer = r;
    // Points into the suspended coroutine's frame, so it may be used only while that frame exists;
    // the epoch checks stand for that.
    e.delay = this;
    s.Schedule(key, e, s.now + m_Seconds);
    if (!m_Token.CanBeCanceled()) return;
    std::weak_ptr<SimulationState> weak = m_State;
    std::uint64_t epoch = r.epoch;
    // Only marks and queues the delay; the next tick resumes it, not the code that cancels. The
    // weak pointer keeps the state from owning itself through its own entry.
    e.onCancel = m_Token.Register([weak, key, epoch] {
        auto st = weak.lock();
        if (!st || epoch != detail::CurrentEpoch()) return;  // the waiting frame is gone
        auto it = st->entries.find(key);
        if (it == st->entries.end() || it->second.canceled) return;
        it->second.canceled = true;
        it->second.delay->MarkCanceled();
        st->canceled.push_back(key);
    });
}

void SimulationDelay::await_resume() const {
    if (m_Canceled) throw OperationCanceledException();
}

// ---- the context ----

SimulationContext::SimulationContext(std::uint64_t seed, double timeScale)
    : m_State(std::make_shared<SimulationState>()) {
    m_State->seed = seed;
    m_State->random.seed(seed);
    SetTimeScale(timeScale);
}

SimulationContext::~SimulationContext() {
    // Comes first because the frame loop's raw pointer would dangle once the state is freed.
    StopFollowingFrameLoop();
    SimulationState& s = *m_State;
    // Set before the resumes below, so a coroutine that catches the cancellation and awaits
    // another delay on this state is cancelled at once.
    s.ended = true;
    // Pending delays end cancelled, in the order they began; timers just stop.
    std::vector<std::pair<std::uint64_t, detail::Resumer>> delays;
    for (auto& [key, e] : s.entries)
        if (!e.once && !e.every) {
            if (e.resumer.epoch == detail::CurrentEpoch()) e.delay->MarkCanceled();
            delays.emplace_back(e.seq, e.resumer);
        }
    // The resumers are copied by now, so resumed code can't disturb the loop over the map.
    s.entries.clear();
    s.heap.clear();
    s.canceled.clear();
    std::sort(delays.begin(), delays.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& d : delays) d.second.Resume();
}

double SimulationContext::Now() const { return m_State->now; }
std::int64_t SimulationContext::Ticks() const { return m_State->ticks; }
double SimulationContext::TimeScale() const { return m_State->scale; }
// Infinity also becomes 0, as it would leave the clock infinite or NaN.
void SimulationContext::SetTimeScale(double scale) { m_State->scale = std::isfinite(scale) && scale > 0 ? scale : 0.0; }
std::uint64_t SimulationContext::Seed() const { return m_State->seed; }
std::mt19937_64& SimulationContext::Random() { return m_State->random; }

void SimulationContext::FollowFrameLoop() {
    if (m_State->following) return;
    m_State->following = true;
    Engine::AddSystem(m_State.get());
}

void SimulationContext::StopFollowingFrameLoop() {
    if (!m_State->following) return;
    m_State->following = false;
    Engine::RemoveSystem(m_State.get());
}

bool SimulationContext::IsFollowingFrameLoop() const { return m_State->following; }

void SimulationContext::Advance(double seconds) {
    assert(!m_State->following);
    // An unusable or negative length still makes a tick of 0 seconds, which ends cancelled delays
    // and runs anything already due.
    m_State->Tick(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0);
}

std::int64_t SimulationContext::FastForward(double seconds, double step) {
    assert(!m_State->following);
    if (!(step > 0) || !(seconds > 0)) return 0;
    // The 1e-9 absorbs rounding: ten steps of 0.1 add up to slightly less than 1, and without it
    // an eleventh tick would run.
    std::int64_t ran = 0;
    // Counted as a loop of Advance(step) would count it, so the ticks fall at the same times.
    for (double passed = 0; passed < seconds - 1e-9; passed += step) {
        if (m_State->DueAfter(step)) {
            m_State->Tick(step);
            ++ran;
        } else {
            m_State->Skip(step);
        }
    }
    return ran;
}

double SimulationContext::NextDeadline() const { return m_State->NextDeadline(); }
// Counts the map, not the heap, which may hold leftovers. A cancelled delay counts until the tick
// that ends it.
std::size_t SimulationContext::PendingCount() const { return m_State->entries.size(); }

SimulationDelay SimulationContext::DelayAsync(double seconds, CancellationToken token) {
    return SimulationDelay(m_State, std::isfinite(seconds) && seconds > 0 ? seconds : 0.0, std::move(token));
}

SimulationTimer SimulationContext::After(double seconds, std::function<void()> action) {
    SimulationState& s = *m_State;
    std::uint64_t key = s.nextKey++;
    SimulationState::Entry& e = s.entries[key];
    e.once = std::move(action);
    s.Schedule(key, e, s.now + (std::isfinite(seconds) && seconds > 0 ? seconds : 0.0));
    return SimulationTimer(m_State, key);
}

SimulationTimer SimulationContext::Every(double period, std::function<void(std::int64_t)> action) {
    SimulationState& s = *m_State;
    std::uint64_t key = s.nextKey++;
    SimulationState::Entry& e = s.entries[key];
    e.every = std::move(action);
    // A period of 0 would fire every tick; that is what a tick-based clock can do at most.
    e.period = std::isfinite(period) && period > 0 ? period : 0.0;
    s.Schedule(key, e, s.now + e.period);
    return SimulationTimer(m_State, key);
}

}  // namespace engine

#include "engine/async/detail/Scheduler.hpp"

#include <algorithm>
#include <cassert>
#include <memory>

#include "engine/async/Waits.hpp"
#include "engine/core/ResetRegistry.hpp"

namespace engine::detail {

namespace {
// The clock heaps: min-heaps by deadline alone (the due ones are put in order of beginning after they
// leave), four children a node, so that a pop from a large heap walks half the levels of a binary one.
constexpr std::size_t ARITY = 4;

template <class H>
void HeapPush(std::vector<H>& v, const H& item) {
    std::size_t i = v.size();
    v.push_back(item);
    while (i > 0) {
        const std::size_t parent = (i - 1) / ARITY;
        if (!(item.due < v[parent].due)) break;
        v[i] = v[parent];
        i = parent;
    }
    v[i] = item;
}

// Moves `item` down from node `i` of the first `n` nodes.
template <class H>
void HeapSiftDown(std::vector<H>& v, std::size_t i, std::size_t n, const H& item) {
    for (;;) {
        const std::size_t first = i * ARITY + 1;
        if (first >= n) break;
        std::size_t best = first;
        const std::size_t end = std::min(first + ARITY, n);
        for (std::size_t c = first + 1; c < end; ++c)
            if (v[c].due < v[best].due) best = c;
        if (!(v[best].due < item.due)) break;
        v[i] = v[best];
        i = best;
    }
    v[i] = item;
}

// Takes the earliest off a heap that is not empty.
template <class H>
H HeapPop(std::vector<H>& v) {
    const H top = v.front();
    const H last = v.back();
    v.pop_back();
    if (!v.empty()) HeapSiftDown(v, 0, v.size(), last);
    return top;
}

template <class H>
void HeapMake(std::vector<H>& v) {
    const std::size_t n = v.size();
    if (n < 2) return;
    for (std::size_t i = (n - 2) / ARITY + 1; i-- > 0;) HeapSiftDown(v, i, n, H(v[i]));
}
bool EarlierSeq(const auto& a, const auto& b) { return a.seq < b.seq; }

// Task frames lie apart in memory, so the walk asks for the ones a few waits ahead: the first reads
// of a resume are otherwise cache misses per task.
constexpr std::size_t PREFETCH = 8;
Scheduler* s_Instance = nullptr;  // once Get() has made it
void PrefetchRef(std::uintptr_t ref) {
    // A promise (a line-sized frame's one line), or a tagged handle (a frame's first line).
    __builtin_prefetch(reinterpret_cast<const void*>(ref & ~std::uintptr_t{63}));
}
void Prefetch(const auto& w) {
    // The promise's life check, then the frame's state as the resume reads it (the promise lies in
    // the frame, near its start).
    const char* frame =
        w.handle ? static_cast<const char*>(w.handle.address()) : reinterpret_cast<const char*>(w.promise);
    __builtin_prefetch(frame);
    __builtin_prefetch(frame + 64);
}
bool LaterSeq(const auto& a, const auto& b) { return a.seq > b.seq; }
}  // namespace

Scheduler& Scheduler::Get() {
    // Never destroyed: frame systems outlive static destruction order.
    static Scheduler* s = [] {
        auto* p = new Scheduler;
        Engine::AddSystem(p);
        ResetRegistry::Add("Tasks", [p] { p->Reset(); });
        s_Instance = p;
        return p;
    }();
    return *s;
}

inline bool Scheduler::Resume(std::coroutine_handle<> handle, PromiseBase* promise, std::uint64_t epoch) {
    if (!promise) handle.resume();
    else if (IsDead(promise)) [[unlikely]] promise->AbortDead();
    else promise->Handle().resume();
    return m_Epoch == epoch;
}

inline bool Scheduler::Resume(std::uintptr_t ref, std::uint64_t epoch) {
    if (PromiseBase* promise = PromiseOf(ref)) return Resume({}, promise, epoch);
    return Resume(std::coroutine_handle<>::from_address(reinterpret_cast<void*>(ref & ~std::uintptr_t{1})), nullptr,
                  epoch);
}

std::uint32_t Scheduler::Allocate(Kind kind, const Resumer& r, Wait* w) {
    std::uint32_t slot;
    if (!m_FreeSlots.empty()) {
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_Entries.size());
        m_Entries.emplace_back();
    }
    Entry& e = m_Entries[slot];
    e.seq = NextSeq();
    e.kind = kind;
    e.canceled = false;
    e.inHeap = false;
    e.startFrame = Time::FrameCount();
    e.resumer = r;
    e.wait = w;
    ++m_Live;
    return slot;
}

void Scheduler::Free(std::uint32_t slot) {
    Entry& e = m_Entries[slot];
    if (e.inHeap) ++Heap(e.clock).stale;
    e.kind = Kind::Free;
    e.seq = 0;
    e.wait = nullptr;
    e.ready = nullptr;
    e.pending.reset();
    e.onCancel.Dispose();
    m_FreeSlots.push_back(slot);
    --m_Live;
}

void Scheduler::WatchToken(std::uint32_t slot) {
    const CancellationToken& token = m_Entries[slot].wait->Token();
    if (!token.CanBeCanceled()) return;
    std::uint64_t seq = m_Entries[slot].seq;
    // Registering on a cancelled token calls back at once, so the entry is looked up again after.
    auto registration = token.Register([slot, seq] { Scheduler::Get().Canceled(slot, seq); });
    m_Entries[slot].onCancel = std::move(registration);
}

void Scheduler::Canceled(std::uint32_t slot, std::uint64_t seq) {
    if (slot >= m_Entries.size()) return;
    Entry& e = m_Entries[slot];
    if (e.seq != seq || e.kind == Kind::Free || e.canceled) return;
    e.canceled = true;
    if (e.wait) e.wait->MarkCanceled();
    if (m_Updating && seq > m_Cursor && seq < m_SeqLimit) {
        m_Canceling.push_back({seq, slot});
        std::push_heap(m_Canceling.begin(), m_Canceling.end(), [](auto& a, auto& b) { return LaterSeq(a, b); });
    } else {
        m_CanceledSlots.push_back({seq, slot});
    }
}

void Scheduler::AddTimed(const Resumer& r, Wait* w, TimeKind clock, double due) {
    auto& heap = Heap(clock).items;
    std::uint32_t slot = NO_SLOT;
    std::uint64_t seq;
    if (w->Token().CanBeCanceled()) {
        slot = Allocate(Kind::Timed, r, w);
        assert(slot < NO_SLOT);
        Entry& e = m_Entries[slot];
        e.clock = clock;
        e.inHeap = true;
        seq = e.seq;
    } else {
        seq = NextSeq(w->m_StartFrame);  // the wait began in this frame
    }
    if (slot != NO_SLOT) HeapPush(heap, HeapItem(due, seq, AddPayload(seq, slot, w, r), true));
    else HeapPush(heap, HeapItem(due, seq, WaitRef(r.handle, r.promise), false));
    if (slot != NO_SLOT) WatchToken(slot);
}

void Scheduler::AddDelay(std::coroutine_handle<> h, PromiseBase* p, TimeKind clock, double seconds) {
    auto& heap = Heap(clock).items;
    const double due = Now(clock) + seconds;
    const std::uint64_t seq = NextSeq();
    HeapPush(heap, HeapItem(due, seq, WaitRef(h, p), false));
}

void QueueNextFrameSlow(FrameItem item) {
    Scheduler::Get();
    s_NextFrame.push_back(item);
}

// A task has made the scheduler already (its promise links itself), so the common call skips Get().
void QueueDelay(std::coroutine_handle<> h, PromiseBase* p, TimeKind clock, double seconds) {
    (s_Instance ? *s_Instance : Scheduler::Get()).AddDelay(h, p, clock, seconds);
}

void Scheduler::AddPolled(const Resumer& r, Wait* w) {
    if (!w->Token().CanBeCanceled()) {
        std::int64_t due = w->m_Kind == Wait::Kind::Frames ? w->m_StartFrame + w->m_Frames : POLL_WAIT;
        m_Polled.emplace_back(NextSeq(w->m_StartFrame), NO_SLOT, w, r.handle, r.promise, due);
        return;
    }
    std::uint32_t slot = Allocate(Kind::Polled, r, w);
    assert(slot < NO_SLOT);
    m_Polled.emplace_back(m_Entries[slot].seq, slot, w, r.handle, r.promise);
    WatchToken(slot);
}

void Scheduler::AddParked(const Resumer& r, Wait* w) {
    std::uint32_t slot = Allocate(Kind::Parked, r, w);
    WatchToken(slot);
}

void Scheduler::AddPoll(const Resumer& r, std::function<bool()> ready) {
    std::uint32_t slot = Allocate(Kind::Poll, r, nullptr);
    m_Entries[slot].ready = std::move(ready);
    assert(slot < NO_SLOT);
    m_Polled.emplace_back(m_Entries[slot].seq, slot, nullptr, r.handle, r.promise);
}

Scheduler::WatchKey Scheduler::AddDeathWatch(PromiseBase* p, std::shared_ptr<bool> pending) {
    std::uint32_t slot = Allocate(Kind::Watch, {std::noop_coroutine(), p, m_Epoch}, nullptr);
    m_Entries[slot].pending = std::move(pending);
    return {slot, m_Entries[slot].seq};
}

void Scheduler::Release(WatchKey key) {
    if (key.slot < m_Entries.size() && m_Entries[key.slot].seq == key.seq) Free(key.slot);
}

std::uint32_t Scheduler::AddPayload(std::uint64_t seq, std::uint32_t slot, Wait* w, const Resumer& r) {
    if (m_FreePayloads.empty()) {
        assert(m_Payloads.size() < (1u << 23));
        m_Payloads.emplace_back(seq, slot, w, r.handle, r.promise);
        return static_cast<std::uint32_t>(m_Payloads.size() - 1);
    }
    std::uint32_t index = m_FreePayloads.back();
    m_FreePayloads.pop_back();
    std::construct_at(&m_Payloads[index], seq, slot, w, r.handle, r.promise);
    return index;
}

Scheduler::Polled Scheduler::TakePayload(std::uint32_t index) const {
    m_FreePayloads.push_back(index);
    return m_Payloads[index];
}

Scheduler::Polled Scheduler::Take(const HeapItem& h) const {
    if (h.slotted) return TakePayload(static_cast<std::uint32_t>(h.ref));
    // A task's handle is read from its promise when it resumes, not here: the frame is not touched twice.
    if (PromiseBase* p = PromiseOf(h)) return Polled(h.seq, NO_SLOT, nullptr, {}, p);
    return Polled(h.seq, NO_SLOT, nullptr,
                  std::coroutine_handle<>::from_address(reinterpret_cast<void*>(h.ref & ~std::uintptr_t{1})), nullptr);
}

bool Scheduler::IsLive(const HeapItem& h) const {
    if (!h.slotted) return true;  // only EndDeadTasks takes these out, and it rebuilds the heap
    const Entry& e = m_Entries[m_Payloads[h.ref].slot];
    return e.seq == h.seq && e.kind == Kind::Timed;
}

void Scheduler::DropStale(TimedHeap& heap) const {
    auto& items = heap.items;
    if (heap.stale > 64 && heap.stale * 2 > items.size()) {
        std::erase_if(items, [this](const HeapItem& h) {
            if (IsLive(h)) return false;
            Take(h);
            return true;
        });
        HeapMake(items);
        heap.stale = 0;
    }
    while (!items.empty() && !IsLive(items.front())) {
        Take(HeapPop(items));
        --heap.stale;
    }
}

void Scheduler::CollectDue(TimeKind clock, std::int64_t frame) {
    TimedHeap& heap = Heap(clock);
    auto& items = heap.items;
    const double now = Now(clock);
    m_Deferred.clear();
    for (;;) {
        if (heap.stale > 0) DropStale(heap);
        if (items.empty() || items.front().due > now) break;
        const HeapItem h = HeapPop(items);
        if (s_WaitOrder.frame == frame && h.seq >= s_WaitOrder.frameFirst) {  // never in the frame it began
            m_Deferred.push_back(h);
            continue;
        }
        if (!h.slotted) {
            m_Due.push_back({h.seq, false, h.ref});
            continue;
        }
        const Polled p = TakePayload(static_cast<std::uint32_t>(h.ref));
        m_Entries[p.slot].inHeap = false;
        m_Due.push_back({h.seq, true, p.slot});
    }
    for (auto& h : m_Deferred) HeapPush(items, h);
}

bool Scheduler::IsReady(Entry& e) {
    if (e.kind == Kind::Poll) return e.ready();
    if (e.canceled) return true;
    if (e.wait->Token().CanBeCanceled() && e.wait->Token().IsCancellationRequested()) {
        e.wait->MarkCanceled();
        return true;
    }
    return e.kind == Kind::Timed || e.wait->Poll();
}

bool Scheduler::Finish(std::uint32_t slot, std::uint64_t epoch) {
    Resumer r = m_Entries[slot].resumer;
    Free(slot);
    return Resume(r.handle, r.promise, epoch);
}

void Scheduler::OnUpdate() {
    const std::uint64_t epoch = m_Epoch;
    PollLifeTokens();
    if (s_EndedLifetimes != m_SeenDeaths) {
        m_SeenDeaths = s_EndedLifetimes;
        EndDeadTasks();
        if (m_Epoch != epoch) return;
    }
    const std::int64_t frame = Time::FrameCount();
    m_Due.clear();
    for (TimeKind clock : {TimeKind::Scaled, TimeKind::Unscaled, TimeKind::Realtime}) CollectDue(clock, frame);
    std::sort(m_Due.begin(), m_Due.end(), [](auto& a, auto& b) { return EarlierSeq(a, b); });
    m_Canceling.swap(m_CanceledSlots);
    m_CanceledSlots.clear();
    std::make_heap(m_Canceling.begin(), m_Canceling.end(), [](auto& a, auto& b) { return LaterSeq(a, b); });
    m_Swap.swap(m_Polled);
    m_Polled.clear();
    m_NextSwap.swap(s_NextFrame);
    s_NextFrame.clear();
    // Frame waits begun in this frame (before this update) are the list's tail: they wait on.
    std::size_t nn = m_NextSwap.size();
    if (s_WaitOrder.frame == frame)
        nn = static_cast<std::size_t>(
            std::partition_point(m_NextSwap.begin(), m_NextSwap.end(),
                                 [first = s_WaitOrder.frameFirst](const FrameItem& f) { return f.seq < first; }) -
            m_NextSwap.begin());
    m_Updating = true;
    m_Cursor = 0;
    m_SeqLimit = s_WaitOrder.next;
    struct EndUpdate {
        bool& updating;
        ~EndUpdate() { updating = false; }
    } endUpdate{m_Updating};

    // Four lists in order of beginning, walked as one; waits begun from here on go to the next frame.
    std::size_t d = 0, p = 0, n = 0, kept = 0;
    const std::size_t nd = m_Due.size(), np = m_Swap.size();
    while (d < nd || !m_Canceling.empty() || p < np || n < nn) {
        std::uint64_t sd = d < nd ? m_Due[d].seq : UINT64_MAX;
        std::uint64_t sc = !m_Canceling.empty() ? m_Canceling.front().seq : UINT64_MAX;
        std::uint64_t sp = p < np ? m_Swap[p].seq : UINT64_MAX;
        std::uint64_t sn = n < nn ? m_NextSwap[n].seq : UINT64_MAX;
        m_Cursor = std::min({sd, sc, sp, sn});
        Ref ref;
        if (sn < sd && sn < sc && sn < sp) {
            // A run of frame waits, until a wait of another list comes first (only a cancellation
            // can join the others meanwhile).
            const std::uint64_t limit = std::min(sd, sp);
            do {
                if (n + PREFETCH < nn) PrefetchRef(m_NextSwap[n + PREFETCH].ref);
                const FrameItem item = m_NextSwap[n++];
                m_Cursor = item.seq;
                if (!Resume(item.ref, epoch)) return;
            } while (n < nn && m_NextSwap[n].seq < limit && m_Canceling.empty());
            continue;
        }
        if (sp < sd && sp < sc) {
            if (p + PREFETCH < np) Prefetch(m_Swap[p + PREFETCH]);
            // Read in place: nothing a resume does touches this list (new waits go to m_Polled).
            const Polled& polled = m_Swap[p++];
            if (polled.dueFrame != POLL_WAIT) {
                if (frame >= polled.dueFrame) {
                    if (!Resume(polled.handle, polled.promise, epoch)) return;
                } else {
                    m_Swap[kept++] = polled;
                }
                continue;
            }
            const bool dead = polled.promise && IsDead(polled.promise);
            if (polled.slot == NO_SLOT) {
                if (!dead && !polled.wait->Poll()) {
                    m_Swap[kept++] = polled;
                    continue;
                }
                if (!Resume(polled.handle, polled.promise, epoch)) return;  // a dead task's frame is ended there
                continue;
            }
            Entry& e = m_Entries[polled.slot];
            if (e.seq != polled.seq) continue;  // ended already
            if (!dead && !IsReady(e)) {
                m_Swap[kept++] = polled;
                continue;
            }
            if (!Finish(polled.slot, epoch)) return;
            continue;
        } else if (sd <= sc) {
            if (d + PREFETCH < nd && !m_Due[d + PREFETCH].slotted) PrefetchRef(m_Due[d + PREFETCH].ref);
            const DueItem due = m_Due[d++];
            if (!due.slotted) {
                if (!Resume(due.ref, epoch)) return;
                continue;
            }
            ref = {due.seq, static_cast<std::uint32_t>(due.ref)};
        } else {
            std::pop_heap(m_Canceling.begin(), m_Canceling.end(), [](auto& a, auto& b) { return LaterSeq(a, b); });
            ref = m_Canceling.back();
            m_Canceling.pop_back();
        }
        Entry& e = m_Entries[ref.slot];
        if (e.seq != ref.seq) continue;                                            // ended already
        if (!(e.resumer.promise && e.resumer.promise->IsBoundDead())) IsReady(e);  // marks a cancelled wait
        if (!Finish(ref.slot, epoch)) return;
    }
    // The waits still polled began before the ones added during this update.
    if (nn < m_NextSwap.size()) {
        m_NextSwap.erase(m_NextSwap.begin(), m_NextSwap.begin() + static_cast<std::ptrdiff_t>(nn));
        m_NextSwap.insert(m_NextSwap.end(), s_NextFrame.begin(), s_NextFrame.end());
        s_NextFrame.swap(m_NextSwap);
    }
    m_NextSwap.clear();
    if (kept > 0) {
        m_Swap.resize(kept);
        m_Swap.insert(m_Swap.end(), m_Polled.begin(), m_Polled.end());
        m_Polled.swap(m_Swap);
    }
    m_Swap.clear();
}

void Scheduler::BoundDue(DueBounds& bounds) const {
    bool lifeEnded = std::any_of(m_LifeTokens.begin(), m_LifeTokens.end(), [](auto& weak) {
        auto s = weak.lock();
        return s && !s->canceled && s->IsRequested();
    });
    if (!m_Polled.empty() || !s_NextFrame.empty() || !m_CanceledSlots.empty() || s_EndedLifetimes != m_SeenDeaths ||
        lifeEnded) {
        bounds.everyFrame = true;
        return;
    }
    double* at[] = {&bounds.scaled, &bounds.unscaled, &bounds.realtime};
    for (int clock = 0; clock < 3; ++clock) {
        DropStale(m_Heaps[clock]);
        if (!m_Heaps[clock].items.empty()) *at[clock] = std::min(*at[clock], m_Heaps[clock].items.front().due);
    }
}

void Scheduler::PollLifeTokens() {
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

void Scheduler::EndDeadTasks() {
    const std::uint64_t epoch = m_Epoch;
    std::vector<Ref> dead;
    std::vector<Polled> deadPolled;
    auto isDead = [](const Polled& w) { return w.slot == NO_SLOT && w.promise && w.promise->IsBoundDead(); };
    std::erase_if(m_Polled, [&](const Polled& polled) {
        if (!isDead(polled)) return false;
        deadPolled.push_back(polled);
        return true;
    });
    std::erase_if(s_NextFrame, [&](const FrameItem& f) {
        PromiseBase* promise = PromiseOf(f.ref);
        if (!promise || !promise->IsBoundDead()) return false;
        deadPolled.emplace_back(f.seq, NO_SLOT, nullptr, std::coroutine_handle<>{}, promise);
        return true;
    });
    for (auto& heap : m_Heaps) {
        std::size_t before = heap.items.size();
        std::erase_if(heap.items, [&](const HeapItem& h) {
            if (h.slotted || !PromiseOf(h) || !PromiseOf(h)->IsBoundDead()) return false;
            deadPolled.push_back(Take(h));
            return true;
        });
        if (heap.items.size() != before) HeapMake(heap.items);
    }
    std::sort(deadPolled.begin(), deadPolled.end(), [](auto& a, auto& b) { return EarlierSeq(a, b); });
    for (auto& polled : deadPolled) {
        if (!polled.promise->IsBoundDead()) continue;
        polled.promise->AbortDead();
        if (m_Epoch != epoch) return;
    }
    for (std::uint32_t slot = 0; slot < m_Entries.size(); ++slot) {
        Entry& e = m_Entries[slot];
        if (e.kind == Kind::Free) continue;
        if (e.kind == Kind::Watch && !*e.pending) {
            Free(slot);
            continue;
        }
        if (e.resumer.promise && e.resumer.promise->IsBoundDead()) dead.push_back({e.seq, slot});
    }
    std::sort(dead.begin(), dead.end(), [](auto& a, auto& b) { return EarlierSeq(a, b); });
    for (auto& ref : dead) {
        Entry& e = m_Entries[ref.slot];
        if (e.seq != ref.seq) continue;
        PromiseBase* promise = e.resumer.promise;
        if (e.kind == Kind::Watch) *e.pending = false;
        Free(ref.slot);
        if (!promise->IsBoundDead()) continue;
        promise->AbortDead();
        if (m_Epoch != epoch) return;
    }
}

void Scheduler::Reset() {
    ++m_Epoch;
    for (auto& heap : m_Heaps) heap = {};
    m_Payloads.clear();
    m_FreePayloads.clear();
    m_Polled.clear();
    m_Swap.clear();
    s_NextFrame.clear();
    m_NextSwap.clear();
    m_Due.clear();
    m_CanceledSlots.clear();
    m_Canceling.clear();
    m_Updating = false;
    m_Entries.clear();
    m_FreeSlots.clear();
    m_Live = 0;
    m_LifeTokens.clear();
    m_SeenDeaths = s_EndedLifetimes;
    // Destroys every suspended frame without resuming it; epochs make stale continuations inert.
    while (!m_Frames.empty()) {
        PromiseBase* p = m_Frames.back();
        Unlink(p);
        p->Handle().destroy();
    }
}

void Scheduler::Link(PromiseBase* p) {
    p->m_State->m_FrameIndex = static_cast<std::uint32_t>(m_Frames.size());
    m_Frames.push_back(p);
}

void Scheduler::Unlink(PromiseBase* p) {
    std::uint32_t& index = p->m_State->m_FrameIndex;
    if (index == TaskStateBase::NOT_LISTED) return;
    PromiseBase* last = m_Frames.back();
    m_Frames[index] = last;
    last->m_State->m_FrameIndex = index;
    m_Frames.pop_back();
    index = TaskStateBase::NOT_LISTED;
}

}  // namespace engine::detail

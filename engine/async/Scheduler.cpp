/*
 * Resumes suspended coroutines once per update, in the order in which their waits began. Waits
 * enter through the Add functions or the next-frame list, and OnUpdate merges four lists by
 * sequence number: due deadlines, cancellations, polled waits and frame waits. A wait that needs
 * extra state, such as a cancellation registration, owns an Entry, and its slot paired with its
 * sequence number tells whether that entry still belongs to it; plain waits carry just a handle or
 * promise. Resumed code may add waits, cancel others or reset the scheduler, so no entry is used
 * after a resume, and a changed epoch ends the walk.
 */
#include "engine/async/detail/Scheduler.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>
#include <memory>

#include "engine/async/Waits.hpp"
#include "engine/core/ResetRegistry.hpp"

namespace engine::detail {

namespace {
// A deadline's bits: a clock never reads below +0, and doubles from +0 up order as their bits do.
std::uint64_t KeyOf(double due) { return std::bit_cast<std::uint64_t>(due); }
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
// The standard heap functions keep the largest element in front, so the reversed comparison puts
// the earliest wait there.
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

// False means that the resumed code reset the scheduler; the caller must then return without
// touching its lists, which have been cleared. A task whose bound object is gone is aborted
// instead of resumed, and a bare handle without a promise is resumed with no such check.
inline bool Scheduler::Resume(std::coroutine_handle<> handle, PromiseBase* promise, std::uint64_t epoch) {
    if (!promise) handle.resume();
    else if (IsDead(promise)) [[unlikely]] promise->AbortDead();
    else promise->Handle().resume();
    return m_Epoch == epoch;
}

inline bool Scheduler::Resume(std::uintptr_t ref, std::uint64_t epoch) {
    if (PromiseBase* promise = PromiseOf(ref)) return Resume({}, promise, epoch);
    // The lowest bit marks a bare handle and is not part of the address, so it is removed before
    // use.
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
    // The new number separates this use of the slot from earlier ones, whose references may still
    // lie in a list.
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

// Ends the entry's claim on its slot without searching the lists that mention it; those references
// fail their sequence check when they are reached.
void Scheduler::Free(std::uint32_t slot) {
    Entry& e = m_Entries[slot];
    // The heap item cannot be found cheaply from here, so it stays and is only counted. CollectDue
    // or DropStale takes it out later.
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

// Called last by the Add functions, because a token that is already cancelled calls Canceled
// before Register returns, and that needs a complete entry.
void Scheduler::WatchToken(std::uint32_t slot) {
    const CancellationToken& token = m_Entries[slot].wait->Token();
    if (!token.CanBeCanceled()) return;
    std::uint64_t seq = m_Entries[slot].seq;
    // Registering on a cancelled token calls back at once, so the entry is looked up again after.
    auto registration = token.Register([slot, seq] { Scheduler::Get().Canceled(slot, seq); });
    m_Entries[slot].onCancel = std::move(registration);
}

// Only marks and queues the wait. The task resumes from OnUpdate, not inside the call that
// cancelled it.
void Scheduler::Canceled(std::uint32_t slot, std::uint64_t seq) {
    if (slot >= m_Entries.size()) return;
    Entry& e = m_Entries[slot];
    if (e.seq != seq || e.kind == Kind::Free || e.canceled) return;
    e.canceled = true;
    if (e.wait) e.wait->MarkCanceled();
    // The running update can still take a wait that lies ahead of its cursor and began before it.
    // With the cursor at 40 and the limit at 90, wait 60 joins this update, while 30 and 95 are
    // left for the next.
    if (m_Updating && seq > m_Cursor && seq < m_SeqLimit) {
        m_Canceling.push_back({seq, slot});
        std::push_heap(m_Canceling.begin(), m_Canceling.end(), [](auto& a, auto& b) { return LaterSeq(a, b); });
    } else {
        m_CanceledSlots.push_back({seq, slot});
    }
}

void Scheduler::AddTimed(const Resumer& r, Wait* w, TimeKind clock, double due) {
    TimedHeap& heap = Heap(clock);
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
    // A heap item holds a single reference: a slotted wait stores the index of a payload there, a
    // plain one its promise or tagged handle.
    if (slot != NO_SLOT) heap.Push(HeapItem(due, seq, AddPayload(seq, slot, w, r), true));
    else heap.Push(HeapItem(due, seq, WaitRef(r.handle, r.promise), false));
    if (slot != NO_SLOT) WatchToken(slot);
}

void Scheduler::AddDelay(std::coroutine_handle<> h, PromiseBase* p, TimeKind clock, double seconds) {
    TimedHeap& heap = Heap(clock);
    const double due = Now(clock) + seconds;
    const std::uint64_t seq = NextSeq();
    heap.Push(HeapItem(due, seq, WaitRef(h, p), false));
}

void QueueNextFrameSlow(FrameItem item) {
    // Creates the scheduler if there is none yet, so that a registered system exists to drain the
    // list.
    Scheduler::Get();
    s_NextFrame.push_back(item);
}

// A task has made the scheduler already (its promise links itself), so the common call skips Get().
void QueueDelay(std::coroutine_handle<> h, PromiseBase* p, TimeKind clock, double seconds) {
    (s_Instance ? *s_Instance : Scheduler::Get()).AddDelay(h, p, clock, seconds);
}

void Scheduler::AddPolled(const Resumer& r, Wait* w) {
    if (!w->Token().CanBeCanceled()) {
        // A frame wait is reduced to a number to compare: begun in frame 100 for 3 frames, it is
        // due in frame 103 and its Poll is not called. Other conditions are asked in each update.
        std::int64_t due = w->m_Kind == Wait::Kind::Frames ? w->m_StartFrame + w->m_Frames : POLL_WAIT;
        m_Polled.emplace_back(NextSeq(w->m_StartFrame), NO_SLOT, w, r.handle, r.promise, due);
        return;
    }
    std::uint32_t slot = Allocate(Kind::Polled, r, w);
    assert(slot < NO_SLOT);
    m_Polled.emplace_back(m_Entries[slot].seq, slot, w, r.handle, r.promise);
    WatchToken(slot);
}

// A parked wait is in none of the walked lists. In this scheduler it ends through its token's
// cancellation or the death of the object its task is bound to.
void Scheduler::AddParked(const Resumer& r, Wait* w) {
    std::uint32_t slot = Allocate(Kind::Parked, r, w);
    WatchToken(slot);
}

void Scheduler::AddPoll(const Resumer& r, std::function<bool()> ready) {
    // There is no Wait object behind this kind, so it has no token to watch and IsReady must
    // handle it before reading e.wait.
    std::uint32_t slot = Allocate(Kind::Poll, r, nullptr);
    m_Entries[slot].ready = std::move(ready);
    assert(slot < NO_SLOT);
    m_Polled.emplace_back(m_Entries[slot].seq, slot, nullptr, r.handle, r.promise);
}

Scheduler::WatchKey Scheduler::AddDeathWatch(PromiseBase* p, std::shared_ptr<bool> pending) {
    // The handle does nothing when resumed; the entry exists so that EndDeadTasks finds the
    // promise. The shared flag tells whether the watch is still wanted.
    std::uint32_t slot = Allocate(Kind::Watch, {std::noop_coroutine(), p, m_Epoch}, nullptr);
    m_Entries[slot].pending = std::move(pending);
    return {slot, m_Entries[slot].seq};
}

void Scheduler::Release(WatchKey key) {
    // The watch may have ended already and its slot gone to another wait, in which case the
    // numbers differ and nothing is freed.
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

// Gives the index back as it reads, so a heap item must be taken exactly once. Taking it twice
// would later hand one payload to two waits.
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
    if (!h.slotted) return true;  // only EndDeadTasks takes these out
    // The entry may have been freed or reused while the item stayed in its bucket; the sequence
    // number shows whether it is still the same wait.
    const Entry& e = m_Entries[m_Payloads[h.ref].slot];
    return e.seq == h.seq && e.kind == Kind::Timed;
}

void Scheduler::TimedHeap::Push(HeapItem h) {
    // A negative delay is due as the clock read at the last collection (and -0 is +0).
    if (!(h.due > std::bit_cast<double>(last))) [[unlikely]]
        h.due = std::bit_cast<double>(last);
    // The bucket is the position of the highest bit in which the key differs from the last
    // collection's clock. With small keys and a last of 12, key 12 goes to bucket 0, 13 to 1, 15
    // to 2 and 20 to 5. This needs keys that are not below last, which the clamp above ensures.
    const std::uint64_t key = KeyOf(h.due);
    buckets[key == last ? 0 : std::bit_width(key ^ last)].push_back(h);
    ++size;
}

// Bucket ranges rise with their index, so the first one that is not empty holds the minimum and is
// the only one scanned. An ended wait not yet removed still counts, so the result may be early but
// not late.
double Scheduler::TimedHeap::MinDue() const {
    for (const auto& b : buckets) {
        if (b.empty()) continue;
        double due = b.front().due;
        for (const HeapItem& h : b) due = std::min(due, h.due);
        return due;
    }
    return std::numeric_limits<double>::infinity();
}

void Scheduler::DropStale(TimedHeap& heap) const {
    // A sweep visits the whole heap, so it waits until more than 64 items are stale and they make
    // up over half. Of 200 items, 100 stale ones are left alone and 101 are swept.
    if (heap.stale <= 64 || heap.stale * 2 <= heap.size) return;
    for (auto& b : heap.buckets)
        heap.size -= std::erase_if(b, [this](const HeapItem& h) {
            if (IsLive(h)) return false;
            // Called for its side effect of returning the payload index.
            Take(h);
            return true;
        });
    heap.stale = 0;
}

void Scheduler::CollectDue(TimeKind clock, std::int64_t frame) {
    TimedHeap& heap = Heap(clock);
    DropStale(heap);
    // Held at the previous value if the clock reads lower, since the buckets are only valid for a
    // base that does not go back.
    const std::uint64_t now = std::max(KeyOf(Now(clock)), heap.last);
    if (heap.size == 0) {
        heap.last = now;
        return;
    }
    m_Deferred.clear();
    auto due = [&](const HeapItem& h) {
        // Counts each item out whatever becomes of it; a deferred one is counted in again by Push.
        --heap.size;
        if (h.slotted && !IsLive(h)) {  // ended while it waited
            Take(h);
            --heap.stale;
            return;
        }
        if (s_WaitOrder.frame == frame && h.seq >= s_WaitOrder.frameFirst) {  // never in the frame it began
            m_Deferred.push_back(h);
            return;
        }
        if (!h.slotted) {
            m_Due.push_back({h.seq, false, h.ref});
            return;
        }
        const Polled p = TakePayload(static_cast<std::uint32_t>(h.ref));
        // Cleared now that the item has left the heap; otherwise Free would count it as stale.
        m_Entries[p.slot].inHeap = false;
        m_Due.push_back({h.seq, true, p.slot});
    };
    // Bucket i (from 1) holds the deadlines that agree with `last` above bit i-1 and have that bit
    // set where `last` has not: a range of its own, below those of the higher buckets. Buckets whose
    // range `now` has passed are due whole; the one it falls in is split, its waits not yet due
    // spread to lower buckets relative to `now`; the higher ones stay as they are.
    for (const HeapItem& h : heap.buckets[0]) due(h);
    heap.buckets[0].clear();
    for (std::size_t i = 1; i < std::size(heap.buckets); ++i) {
        auto& b = heap.buckets[i];
        if (b.empty()) continue;
        const std::uint64_t bit = std::uint64_t{1} << (i - 1);
        // With last at 12, bucket 2 has bit 2 and covers 14 to 15. A clock of 13 stops before it,
        // 15 takes it whole, and 14 splits it: 14 is due and 15 moves to bucket 1.
        const std::uint64_t lowest = (heap.last & ~((bit << 1) - 1)) | bit;
        if (now < lowest) break;
        if (now >= (lowest | (bit - 1))) {
            for (const HeapItem& h : b) due(h);
            b.clear();
            continue;
        }
        // Emptied into a spare list first, so that the waits can be put into buckets while they
        // are walked.
        m_Spread.swap(b);
        for (const HeapItem& h : m_Spread) {
            const std::uint64_t key = KeyOf(h.due);
            if (key <= now) due(h);
            else heap.buckets[std::bit_width(key ^ now)].push_back(h);
        }
        m_Spread.clear();
        break;
    }
    // Moved on before the deferred waits go back, because Push places them relative to it. One
    // whose deadline has passed is raised to now, lands in bucket 0 and is due at the next
    // collection.
    heap.last = now;
    for (const HeapItem& h : m_Deferred) heap.Push(h);
}

bool Scheduler::IsReady(Entry& e) {
    if (e.kind == Kind::Poll) return e.ready();
    if (e.canceled) return true;
    // The token is asked as well as the flag, because a request through a lifetime or a parent can
    // be visible before its callback has reached this entry.
    if (e.wait->Token().CanBeCanceled() && e.wait->Token().IsCancellationRequested()) {
        e.wait->MarkCanceled();
        return true;
    }
    // A timed entry gets here only after leaving the heap as due or being cancelled, so it has
    // nothing left to ask.
    return e.kind == Kind::Timed || e.wait->Poll();
}

bool Scheduler::Finish(std::uint32_t slot, std::uint64_t epoch) {
    // Copied and freed before the resume: the resumed code may start a wait that reuses this slot,
    // or destroy the Wait that the entry points to.
    Resumer r = m_Entries[slot].resumer;
    Free(slot);
    return Resume(r.handle, r.promise, epoch);
}

void Scheduler::OnUpdate() {
    const std::uint64_t epoch = m_Epoch;
    // Runs before the lists are gathered, so waits cancelled by a destroyed object still resume in
    // this update.
    PollLifeTokens();
    // Searching for dead tasks visits all waits, so it is done only when the count of ended
    // lifetimes has changed.
    if (s_EndedLifetimes != m_SeenDeaths) {
        m_SeenDeaths = s_EndedLifetimes;
        EndDeadTasks();
        if (m_Epoch != epoch) return;
    }
    const std::int64_t frame = Time::FrameCount();
    m_Due.clear();
    for (TimeKind clock : {TimeKind::Scaled, TimeKind::Unscaled, TimeKind::Realtime}) CollectDue(clock, frame);
    // Deadlines were gathered clock by clock and bucket by bucket, while the merge below needs
    // them in order of beginning.
    std::sort(m_Due.begin(), m_Due.end(), [](auto& a, auto& b) { return EarlierSeq(a, b); });
    m_Canceling.swap(m_CanceledSlots);
    m_CanceledSlots.clear();
    std::make_heap(m_Canceling.begin(), m_Canceling.end(), [](auto& a, auto& b) { return LaterSeq(a, b); });
    // Taken aside so that polled waits added by resumed code collect in an empty m_Polled and are
    // not visited in this update.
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
    // Waits begun during the walk get numbers from here on, which lets Canceled leave them to the
    // next update.
    m_SeqLimit = s_WaitOrder.next;
    // Clears the flag on each way out, including the early returns after a reset.
    struct EndUpdate {
        bool& updating;
        ~EndUpdate() { updating = false; }
    } endUpdate{m_Updating};

    // Four lists in order of beginning, walked as one; waits begun from here on go to the next frame.
    std::size_t d = 0, p = 0, n = 0, kept = 0;
    const std::size_t nd = m_Due.size(), np = m_Swap.size();
    while (d < nd || !m_Canceling.empty() || p < np || n < nn) {
        // The largest value stands for an exhausted list, which then loses the comparison to a
        // list that still has waits.
        std::uint64_t sd = d < nd ? m_Due[d].seq : UINT64_MAX;
        std::uint64_t sc = !m_Canceling.empty() ? m_Canceling.front().seq : UINT64_MAX;
        std::uint64_t sp = p < np ? m_Swap[p].seq : UINT64_MAX;
        std::uint64_t sn = n < nn ? m_NextSwap[n].seq : UINT64_MAX;
        // Fronts of 7, 5, 9 and 6 are resumed as 5, 6, 7, 9. A wait that is both due or polled and
        // cancelled appears twice under one number: the first visit frees its entry, and the
        // second fails the sequence check.
        m_Cursor = std::min({sd, sc, sp, sn});
        Ref ref;
        if (sn < sd && sn < sc && sn < sp) {
            // A run of frame waits, until a wait of another list comes first (only a cancellation
            // can join the others meanwhile).
            const std::uint64_t limit = std::min(sd, sp);
            const auto first = m_NextSwap.begin() + static_cast<std::ptrdiff_t>(n);
            const auto last = m_NextSwap.begin() + static_cast<std::ptrdiff_t>(nn);
            const std::size_t end =
                limit == UINT64_MAX
                    ? nn
                    : static_cast<std::size_t>(
                          std::partition_point(first, last, [limit](const FrameItem& f) { return f.seq < limit; }) -
                          m_NextSwap.begin());
            do {
                if (n + PREFETCH < nn) PrefetchRef(m_NextSwap[n + PREFETCH].ref);
                const FrameItem item = m_NextSwap[n++];
                m_Cursor = item.seq;
                // Leaves at once after a reset, since the list being walked is then empty.
                if (!Resume(item.ref, epoch)) return;
            } while (n < end && m_Canceling.empty());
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
                    // Waits that stay are packed to the front in their old order. The write
                    // position cannot pass the read position, so no unread wait is overwritten.
                    m_Swap[kept++] = polled;
                }
                continue;
            }
            // A dead task is finished without asking its condition, which could otherwise hold it
            // here indefinitely.
            const bool dead = polled.promise && IsDead(polled.promise);
            if (polled.slot == NO_SLOT) {
                if (!dead && !polled.wait->Poll()) {
                    m_Swap[kept++] = polled;
                    continue;
                }
                if (!Resume(polled.handle, polled.promise, epoch)) return;  // a dead task's frame is ended there
                continue;
            }
            // Valid only up to Finish, which frees the entry and runs the task.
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
            // pop_heap has moved the earliest cancellation to the end of the vector, from where it
            // is removed.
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
        // The unwalked tail began before the waits queued during this update, so it goes in front
        // of them. The list must stay sorted by number for the binary searches in the next update.
        m_NextSwap.erase(m_NextSwap.begin(), m_NextSwap.begin() + static_cast<std::ptrdiff_t>(nn));
        m_NextSwap.insert(m_NextSwap.end(), s_NextFrame.begin(), s_NextFrame.end());
        s_NextFrame.swap(m_NextSwap);
    }
    m_NextSwap.clear();
    // With nothing kept, m_Polled already holds exactly the new waits and needs no joining.
    if (kept > 0) {
        m_Swap.resize(kept);
        m_Swap.insert(m_Swap.end(), m_Polled.begin(), m_Polled.end());
        m_Polled.swap(m_Swap);
    }
    m_Swap.clear();
}

// Tells when the next update can matter. Conditions, frame waits, queued cancellations and
// unhandled deaths cannot be predicted and ask for each frame; otherwise a bound is only lowered
// to the earliest deadline on its clock, leaving an earlier one already in it alone.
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
    // Listed in the order in which m_Heaps is indexed.
    double* at[] = {&bounds.scaled, &bounds.unscaled, &bounds.realtime};
    for (int clock = 0; clock < 3; ++clock) {
        *at[clock] = std::min(*at[clock], m_Heaps[clock].MinDue());
    }
}

// Runs the callbacks of tokens whose object has ended and packs the rest to the front, dropping
// those that expired or were cancelled otherwise. The size is read again on each step because a
// callback may add tokens.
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

// Aborts tasks whose bound object is gone, first those whose waits have no entry and then those
// with one, each group in order of beginning. Waits are gathered before the first abort, since
// aborting can run code that changes these lists.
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
    for (auto& heap : m_Heaps)
        for (auto& b : heap.buckets)
            heap.size -= std::erase_if(b, [&](const HeapItem& h) {
                if (h.slotted || !PromiseOf(h) || !PromiseOf(h)->IsBoundDead()) return false;
                deadPolled.push_back(Take(h));
                return true;
            });
    std::sort(deadPolled.begin(), deadPolled.end(), [](auto& a, auto& b) { return EarlierSeq(a, b); });
    for (auto& polled : deadPolled) {
        if (!polled.promise->IsBoundDead()) continue;
        polled.promise->AbortDead();
        if (m_Epoch != epoch) return;
    }
    for (std::uint32_t slot = 0; slot < m_Entries.size(); ++slot) {
        Entry& e = m_Entries[slot];
        if (e.kind == Kind::Free) continue;
        // The flag was cleared by its other holder, so the watch has nothing left to guard and its
        // slot is returned without an abort.
        if (e.kind == Kind::Watch && !*e.pending) {
            Free(slot);
            continue;
        }
        if (e.resumer.promise && e.resumer.promise->IsBoundDead()) dead.push_back({e.seq, slot});
    }
    std::sort(dead.begin(), dead.end(), [](auto& a, auto& b) { return EarlierSeq(a, b); });
    for (auto& ref : dead) {
        Entry& e = m_Entries[ref.slot];
        // An earlier abort in this loop may have freed the entry or given its slot to another
        // wait.
        if (e.seq != ref.seq) continue;
        PromiseBase* promise = e.resumer.promise;
        // Settled before the abort, so code that shares the flag sees during it that the watch has
        // ended.
        if (e.kind == Kind::Watch) *e.pending = false;
        Free(ref.slot);
        if (!promise->IsBoundDead()) continue;
        promise->AbortDead();
        if (m_Epoch != epoch) return;
    }
}

void Scheduler::Reset() {
    // Raised first: a walk that is running further up the stack compares its saved epoch after the
    // resume and stops.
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
    // Deaths counted so far concern waits that are gone, so they need no search in the next
    // update.
    m_SeenDeaths = s_EndedLifetimes;
    // Destroys every suspended frame without resuming it; epochs make stale continuations inert.
    while (!m_Frames.empty()) {
        PromiseBase* p = m_Frames.back();
        // Taken off the list before the frame is destroyed, as destroying it runs the destructors
        // of its locals while the loop still relies on the list.
        Unlink(p);
        p->Handle().destroy();
    }
}

void Scheduler::Link(PromiseBase* p) {
    m_Frames.push_back(p);
    // The stored index lets Unlink remove the frame without a search.
    p->m_State->m_FrameIndex = static_cast<std::uint32_t>(m_Frames.size() - 1);
}

void Scheduler::Unlink(PromiseBase* p) {
    std::uint32_t& index = p->m_State->m_FrameIndex;
    if (index == TaskStateBase::NOT_LISTED) return;
    PromiseBase* last = m_Frames.back();
    // The last frame fills the gap: removing index 1 of five moves frame 4 to index 1. If the
    // frame is itself the last, these steps change nothing, and the index is marked as not listed
    // only at the end so that this case comes out right too.
    m_Frames[index] = last;
    last->m_State->m_FrameIndex = index;
    m_Frames.pop_back();
    index = TaskStateBase::NOT_LISTED;
}

}  // namespace engine::detail

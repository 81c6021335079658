// The task scheduler behind Task.hpp, Waits.hpp and Cancellation.hpp: the frame system that resumes
// waits, ends tasks of destroyed objects and drops every suspended task on Engine::Reset.
//
// Waits on a clock sit in one heap per clock by deadline and only due ones are touched; waits that
// must be looked at every frame (frames, conditions, polled operations) sit in a dense list. Within
// a frame every wait that resumes does so in the order the waits began (their sequence number), and
// none resumes in the frame it began, except a cancelled one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"
#include "engine/async/TimeKind.hpp"
#include "engine/async/detail/WaitQueue.hpp"
#include "engine/core/Engine.hpp"

namespace engine {
class Wait;
}

namespace engine::detail {

struct CancellationState {
    bool canceled = false;
    bool disposed = false;
    LifeToken life;  // of the object whose destruction cancels it; unbound otherwise
    std::vector<std::shared_ptr<CancellationState>> parents;
    std::vector<CancellationRegistration> parentLinks;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    std::uint64_t nextId = 0;
    std::uint64_t cancelAfterCount = 0;  // a later CancelAfter replaces the earlier deadline

    bool IsRequested() const;
    void Cancel();
};

class Scheduler final : public FrameSystem {
public:
    static Scheduler& Get();

    std::uint64_t Epoch() const { return m_Epoch; }
    // A wait on `clock` due at `due` seconds of it.
    void AddTimed(const Resumer& r, Wait* w, TimeKind clock, double due);
    // A wait polled every frame (frames, a condition).
    void AddPolled(const Resumer& r, Wait* w);
    // A delay without a token: no Wait, no slot (the next frame without one is QueueNextFrame's).
    void AddDelay(std::coroutine_handle<> h, PromiseBase* p, TimeKind clock, double seconds);
    // A wait that only its token ends.
    void AddParked(const Resumer& r, Wait* w);
    // An operation polled every frame.
    void AddPoll(const Resumer& r, std::function<bool()> ready);
    // Looked at only after some object died: ends `p` (whose task awaits another) once its object is
    // dead, unless `pending` turned false first.
    struct WatchKey {
        std::uint32_t slot;
        std::uint64_t seq;
    };
    WatchKey AddDeathWatch(PromiseBase* p, std::shared_ptr<bool> pending);
    void Release(WatchKey key);
    void AddLifeToken(std::weak_ptr<CancellationState> s) { m_LifeTokens.push_back(std::move(s)); }

    void Link(PromiseBase* p);
    void Unlink(PromiseBase* p);

    void OnUpdate() override;
    void BoundDue(DueBounds& bounds) const override;
    void Reset();

private:
    enum class Kind : std::uint8_t { Free, Timed, Polled, Parked, Poll, Watch };
    struct Entry {
        std::uint64_t seq = 0;  // order of beginning; also the entry's identity
        Kind kind = Kind::Free;
        bool canceled = false;
        bool inHeap = false;
        TimeKind clock = TimeKind::Scaled;
        std::int64_t startFrame = 0;
        Resumer resumer;
        Wait* wait = nullptr;
        std::function<bool()> ready;    // Poll
        std::shared_ptr<bool> pending;  // Watch
        CancellationRegistration onCancel;
    };
    // A wait without a token lives in its heap or list alone (no slot), so the common wait costs a
    // push and a resume; one with a token keeps its registration in a slot.
    static constexpr std::uint32_t NO_SLOT = (1u << 24) - 1;
    static constexpr std::int64_t POLL_WAIT = INT64_MIN;
    struct Polled {
        // Built in place: a copy of a just-written bit-field word stalls the store forwarding.
        Polled(std::uint64_t s, std::uint32_t sl, Wait* w, std::coroutine_handle<> h, PromiseBase* p,
               std::int64_t due = POLL_WAIT)
            : seq(s), slot(sl), wait(w), handle(h), promise(p), dueFrame(due) {}
        Polled() : Polled(0, NO_SLOT, nullptr, {}, nullptr) {}
        std::uint64_t seq : 40;  // a trillion waits a run is far beyond a session
        std::uint64_t slot : 24;
        Wait* wait;
        std::coroutine_handle<> handle;
        PromiseBase* promise;
        // A frame wait without a token is due from this frame on, so it is not polled.
        std::int64_t dueFrame;
    };
    // A wait without a token is whole in its heap item (a WaitRef). One with a token keeps the rest
    // beside, in a payload.
    struct HeapItem {
        HeapItem(double d, std::uint64_t s, std::uintptr_t r, bool sl) : due(d), seq(s), slotted(sl), ref(r) {}
        HeapItem() : HeapItem(0, 0, 0, false) {}
        double due;
        std::uint64_t seq : 40;
        std::uint64_t slotted : 1;  // has a slot (a token), so it may have ended while in the heap
        std::uintptr_t ref;         // payload index when slotted
    };
    static PromiseBase* PromiseOf(const HeapItem& h) { return PromiseOf(h.ref); }
    // A wait that came due, put in order of beginning with the others.
    struct DueItem {
        std::uint64_t seq : 40;
        std::uint64_t slotted : 1;
        std::uintptr_t ref;  // the slot when slotted, else a WaitRef
    };
    static PromiseBase* PromiseOf(std::uintptr_t ref) {
        return ref & 1 ? nullptr : reinterpret_cast<PromiseBase*>(ref);
    }
    bool Resume(std::uintptr_t ref, std::uint64_t epoch);
    // Whether a listed task's owner is gone. An update starts by ending every such task, so only a
    // lifetime that ended since then makes a task's own look needed.
    bool IsDead(const PromiseBase* p) const { return s_EndedLifetimes != m_SeenDeaths && p->IsBoundDead(); }
    // Takes the item's wait out of the heap's keeping.
    Polled Take(const HeapItem& h) const;
    // The waits on one clock, as a radix heap: the clock never goes back, so a wait lies in the bucket
    // of the highest bit in which its deadline differs from the clock's last reading, and a collection
    // looks only at the lowest buckets. Pushes are appends, and the due waits come out unordered
    // (they are put in order of beginning anyway).
    struct TimedHeap {
        std::vector<HeapItem> buckets[65];
        std::uint64_t last = 0;  // the bits of the reading at the last collection (see KeyOf)
        std::size_t size = 0;
        std::size_t stale = 0;  // items of ended waits, still in a bucket
        void Push(HeapItem h);
        double MinDue() const;
    };

    Scheduler() = default;
    static std::uint64_t NextSeq() { return s_WaitOrder.Next(); }
    static std::uint64_t NextSeq(std::int64_t frame) { return s_WaitOrder.Next(frame); }
    std::uint32_t Allocate(Kind kind, const Resumer& r, Wait* w);
    void Free(std::uint32_t slot);
    void WatchToken(std::uint32_t slot);
    void Canceled(std::uint32_t slot, std::uint64_t seq);
    bool IsLive(const HeapItem& h) const;
    std::uint32_t AddPayload(std::uint64_t seq, std::uint32_t slot, Wait* w, const Resumer& r);
    Polled TakePayload(std::uint32_t index) const;
    void DropStale(TimedHeap& heap) const;
    void PollLifeTokens();
    void EndDeadTasks();
    // Resumes or ends entry `slot`; false when the world was reset meanwhile.
    bool Finish(std::uint32_t slot, std::uint64_t epoch);
    bool Resume(std::coroutine_handle<> handle, PromiseBase* promise, std::uint64_t epoch);
    bool IsReady(Entry& e);
    void CollectDue(TimeKind clock, std::int64_t frame);
    TimedHeap& Heap(TimeKind clock) { return m_Heaps[static_cast<int>(clock)]; }

    std::uint64_t m_Epoch = 1;
    std::vector<Entry> m_Entries;  // slots, reused through m_FreeSlots
    std::vector<std::uint32_t> m_FreeSlots;
    std::size_t m_Live = 0;
    mutable TimedHeap m_Heaps[3];
    mutable std::vector<Polled> m_Payloads;  // of the heap items, reused through m_FreePayloads
    mutable std::vector<std::uint32_t> m_FreePayloads;
    struct Ref {
        std::uint64_t seq;
        std::uint32_t slot;
    };
    std::vector<FrameItem> m_NextSwap;  // s_NextFrame's other buffer
    std::vector<Polled> m_Polled;       // in order of beginning
    std::vector<Polled> m_Swap;
    std::vector<DueItem> m_Due;
    std::vector<HeapItem> m_Deferred;
    std::vector<HeapItem> m_Spread;
    std::vector<Ref> m_CanceledSlots;  // cancelled since the last update
    std::vector<Ref> m_Canceling;
    std::vector<std::weak_ptr<CancellationState>> m_LifeTokens;
    std::uint64_t m_SeenDeaths = 0;
    // While an update walks the waits: the wait it is at, and the first that began during it. A wait
    // cancelled ahead of the walk resumes in this update, as a condition that turned true would.
    bool m_Updating = false;
    std::uint64_t m_Cursor = 0;
    std::uint64_t m_SeqLimit = 0;
    std::vector<PromiseBase*> m_Frames;  // every live task frame, for Reset
};

}  // namespace engine::detail

// The part of the scheduler that the frame loops of tasks reach inline: the order in which waits
// begin and the list of frame waits without a token. The rest is engine/async/detail/Scheduler.hpp.
#pragma once

#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/core/Time.hpp"

namespace engine::detail {

struct PromiseBase;

// Numbers handed out in the order waits begin. Those from `frameFirst` on began in frame `frame`.
struct WaitOrder {
    std::uint64_t next = 1;
    std::int64_t frame = -1;
    std::uint64_t frameFirst = 0;

    [[gnu::always_inline]] std::uint64_t Next() { return Next(Time::FrameCount()); }
    [[gnu::always_inline]] std::uint64_t Next(std::int64_t now) {
        if (now != frame) [[unlikely]] {
            frame = now;
            frameFirst = next;
        }
        return next++;
    }
};

// A wait kept whole in one word: the task's promise, or for a coroutine that is no task its handle
// with the low bit set.
inline std::uintptr_t WaitRef(std::coroutine_handle<> h, PromiseBase* p) {
    return p ? reinterpret_cast<std::uintptr_t>(p) : reinterpret_cast<std::uintptr_t>(h.address()) | 1;
}

// A wait for the next frame without a token: due in the first update of a later frame.
struct FrameItem {
    std::uint64_t seq;
    std::uintptr_t ref;  // a WaitRef
};

inline WaitOrder s_WaitOrder;
inline std::vector<FrameItem> s_NextFrame;  // in order of beginning

// Grows the list (and makes the scheduler, which walks it, the first time).
void QueueNextFrameSlow(FrameItem item);

// Inlined into every frame loop: the call would cost as much as the rest of the resume.
[[gnu::always_inline]] inline void QueueNextFrame(std::coroutine_handle<> h, PromiseBase* p) {
    const FrameItem item{s_WaitOrder.Next(), WaitRef(h, p)};
    if (s_NextFrame.size() != s_NextFrame.capacity()) [[likely]]
        s_NextFrame.push_back(item);
    else QueueNextFrameSlow(item);
}

}  // namespace engine::detail

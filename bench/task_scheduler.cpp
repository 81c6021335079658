// The task scheduler against its floors: resuming live tasks that wait a frame at a time against a
// plain loop that resumes coroutine handles, and tasks on delays against a plain timer heap.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>
#include <queue>
#include <vector>

#include "engine/async/Waits.hpp"
#include "engine/core/Engine.hpp"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// ---- the scheduler ----

engine::Task<void> Loop(const bool& stop, long& resumes) {
    // The flag is read only when a task runs, so setting it ends nothing by itself: a parked task
    // needs one more resume to leave the loop.
    while (!stop) {
        co_await engine::NextFrameAsync();
        ++resumes;
    }
}

void BM_ResumeLiveTasks(benchmark::State& state) {
    engine::Engine::Reset();
    bool stop = false;
    long resumes = 0;
    const int tasks = static_cast<int>(state.range(0));
    for (int i = 0; i < tasks; ++i) Loop(stop, resumes).Forget();
    for (auto _ : state) engine::Engine::Step(FRAME);
    state.counters["resumes/s"] = benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate);
    // The rate flag divides by the measured seconds and the invert flag then flips the quotient,
    // which leaves nanoseconds per resume. With 1,000,000 resumes in 0.02 s: 0.001 / 0.02 = 0.05,
    // inverted 20 ns.
    state.counters["ns/resume"] = benchmark::Counter(static_cast<double>(resumes) * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The tasks hold references to the two locals, so one more frame runs while these are still
    // alive. The counters were filled before it, which keeps its resumes out of the result.
    stop = true;
    engine::Engine::Step(FRAME);
    engine::Engine::Reset();
}
BENCHMARK(BM_ResumeLiveTasks)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(262144);

// Spreads the delays over a hundred steps from 0.1 s to 1.09 s, so due times do not all fall on
// one frame. Task 250 gives 250 % 100 = 50, hence 0.6 s. Both delay benchmarks use it and so carry
// the same load.
float DelayOf(int i) { return 0.1f + static_cast<float>(i % 100) * 0.01f; }

void BM_DelayedTasks(benchmark::State& state) {
    // Most tasks wait on a delay, so most frames resume only the few that are due.
    engine::Engine::Reset();
    bool stop = false;
    long resumes = 0;
    const int tasks = static_cast<int>(state.range(0));
    // The lambda takes its state as parameters, not captures: parameters are kept in the coroutine
    // frame, while captures would sit in the temporary lambda, gone before the first resume.
    for (int i = 0; i < tasks; ++i)
        [](const bool& s, long& r, float d) -> engine::Task<void> {
            while (!s) {
                co_await engine::DelayScaledAsync(d);
                ++r;
            }
        }(stop, resumes, DelayOf(i))
                                                   .Forget();
    for (auto _ : state) engine::Engine::Step(FRAME);
    state.counters["resumes/s"] = benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate);
    state.counters["ns/resume"] = benchmark::Counter(static_cast<double>(resumes) * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Reset();
}
BENCHMARK(BM_DelayedTasks)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(262144);

// ---- the floors ----

struct PlainTask {
    // Neither end of the coroutine suspends. The body runs inside the call up to its first
    // co_await, and the frame frees itself when the body returns. Nobody owns a handle to destroy,
    // so a coroutine has to be resumed to its end or its frame leaks.
    struct promise_type {
        PlainTask get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
};

// Shared by every run of the floor benchmark, so each run has to leave it empty; a leftover handle
// would resume a coroutine whose referenced locals are gone.
std::vector<std::coroutine_handle<>> s_NextFrame;

struct PlainNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { s_NextFrame.push_back(h); }
    void await_resume() const noexcept {}
};

PlainTask PlainLoop(const bool& stop, long& resumes) {
    while (!stop) {
        co_await PlainNextFrame{};
        ++resumes;
    }
}

void BM_FloorResumeLoop(benchmark::State& state) {
    bool stop = false;
    long resumes = 0;
    const int tasks = static_cast<int>(state.range(0));
    for (int i = 0; i < tasks; ++i) PlainLoop(stop, resumes);
    std::vector<std::coroutine_handle<>> now;
    auto frame = [&] {
        // Resumed coroutines push themselves into s_NextFrame again, which could reallocate a
        // vector being walked. The swap separates the two, and since clear keeps the capacity, the
        // buffers trade places without allocating once they have grown.
        now.swap(s_NextFrame);
        for (auto h : now) h.resume();
        now.clear();
    };
    for (auto _ : state) frame();
    state.counters["resumes/s"] = benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate);
    state.counters["ns/resume"] = benchmark::Counter(static_cast<double>(resumes) * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // In this last frame each coroutine sees the flag, returns without queuing again and frees its
    // frame.
    stop = true;
    frame();
}
BENCHMARK(BM_FloorResumeLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(262144);

struct PlainTimer {
    double due;
    std::coroutine_handle<> handle;
    // Together with std::greater this turns the priority queue, by default largest first, into one
    // with the earliest due time on top.
    bool operator>(const PlainTimer& o) const { return due > o.due; }
};
std::priority_queue<PlainTimer, std::vector<PlainTimer>, std::greater<>> s_Timers;
double s_Now = 0;

struct PlainDelay {
    double seconds;
    bool await_ready() const noexcept { return false; }
    // Counts from the frame in which the coroutine suspends, so lateness carries over. A 0.11 s
    // delay started at 0 fires on frame 7, at about 0.1167 s, and is next due near 0.2267 s, not
    // 0.22 s.
    void await_suspend(std::coroutine_handle<> h) { s_Timers.push({s_Now + seconds, h}); }
    void await_resume() const noexcept {}
};

void BM_FloorTimerHeap(benchmark::State& state) {
    bool stop = false;
    long resumes = 0;
    s_Now = 0;
    const int tasks = static_cast<int>(state.range(0));
    for (int i = 0; i < tasks; ++i)
        [](const bool& s, long& r, float d) -> PlainTask {
            while (!s) {
                co_await PlainDelay{d};
                ++r;
            }
        }(stop, resumes, DelayOf(i));
    std::vector<std::coroutine_handle<>> due;
    for (auto _ : state) {
        s_Now += FRAME;
        // Due handles are collected before the first is resumed, because resuming pushes new
        // timers onto this same heap. Each coroutine thus runs at most once a frame.
        while (!s_Timers.empty() && s_Timers.top().due <= s_Now) {
            due.push_back(s_Timers.top().handle);
            s_Timers.pop();
        }
        for (auto h : due) h.resume();
        due.clear();
    }
    state.counters["resumes/s"] = benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate);
    state.counters["ns/resume"] = benchmark::Counter(static_cast<double>(resumes) * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    stop = true;
    // Drains the heap whatever the due times. With the flag set a resumed coroutine finishes
    // instead of pushing a new timer, so the loop ends and no frame is left behind.
    while (!s_Timers.empty()) {
        auto h = s_Timers.top().handle;
        s_Timers.pop();
        h.resume();
    }
}
BENCHMARK(BM_FloorTimerHeap)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(262144);

}  // namespace

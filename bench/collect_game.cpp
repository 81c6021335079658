// Frame steps of a running collect game with a full play area: about a hundred drops falling, one
// tapped every frame and its combo label rising. Once the pools have grown, a frame should make no
// new object (counted: items made while measured) and allocate nothing (counted a frame; a frame
// that allocates fails the run).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/events/minigames/TA04TravelCollectPanel.hpp"
#include "game/ui/UIContent.hpp"

namespace {
std::atomic<long> s_CollectAllocations{0};
}  // namespace

// The replaced operators pair malloc with free themselves.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    s_CollectAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// One frame: every sixth frame the oldest drop is tapped (a correct or a wrong one, as drawn), then
// the world steps. Drops come every 3 frames and fall for 5 s, so about fifty are in the air.
void CollectFrame(game::TA04TravelCollectPanel* panel, long frame, bool taps) {
    if (taps && frame % 6 == 0 && !panel->dropItems().empty())
        if (game::CollectDropItem* drop = panel->dropItems().front().Get()) drop->OnButton();
    engine::Engine::Step(FRAME);
}

void BM_CollectGameFrame(benchmark::State& state) {
    const bool taps = state.range(0) != 0;
    engine::Engine::Reset();
    engine::GameObject* root = engine::GameObject::CreateUI("Canvas");
    engine::GameObject* go = game::MakeSubPanelObject<game::TA04TravelCollectPanel>(root);
    auto* panel = go->AddComponent<game::TA04TravelCollectPanel>();
    panel->m_DropIntervals = {0.05f};
    panel->m_ExistDurations = {5.0f};
    go->SetActive(true);
    for (int i = 0; i < 4 * 60 && !panel->isTimerRunning(); ++i) engine::Engine::Step(FRAME);
    panel->StartGameTimer(1e9f);  // a game that does not end while measured
    // The pools grow to what a full play area and a second of labels hold, and their idle lists to
    // the most that ever wait at once (a tap and a fall-out in one frame): half a minute of play.
    constexpr long WARM_UP_FRAMES = 30 * 60;
    for (long i = 0; i < WARM_UP_FRAMES; ++i) CollectFrame(panel, i, taps);
    auto objects = [panel] {
        return static_cast<long>(panel->dropItems().size() + panel->comboItems().size()) + panel->idleDropItems() +
               panel->idleComboItems();
    };
    const long objectsBefore = objects();
    long frames = 0;
    long frame = WARM_UP_FRAMES;
    long allocations = 0;  // made by the frames themselves, not by the benchmark's own bookkeeping
    std::size_t liveDrops = 0, liveLabels = 0;
    for (auto _ : state) {
        const long before = s_CollectAllocations.load(std::memory_order_relaxed);
        CollectFrame(panel, frame++, taps);
        allocations += s_CollectAllocations.load(std::memory_order_relaxed) - before;
        liveDrops += panel->dropItems().size();
        liveLabels += panel->comboItems().size();
        ++frames;
    }
    state.counters["allocations/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["live drops"] = static_cast<double>(liveDrops) / static_cast<double>(frames);
    state.counters["live labels"] = static_cast<double>(liveLabels) / static_cast<double>(frames);
    state.counters["items made"] = static_cast<double>(objects() - objectsBefore);
    // Once the pools have grown a frame step makes no object and allocates nothing.
    if (allocations != 0 || objects() != objectsBefore)
        state.SkipWithError("a frame of the running collect game allocated or made an object");
    engine::Engine::Reset();
}
BENCHMARK(BM_CollectGameFrame)->ArgName("taps")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: the same tree with the game's sub-panel inactive.
void BM_CollectIdleFrame(benchmark::State& state) {
    engine::Engine::Reset();
    engine::GameObject* root = engine::GameObject::CreateUI("Canvas");
    engine::GameObject* go = game::MakeSubPanelObject<game::TA04TravelCollectPanel>(root);
    go->AddComponent<game::TA04TravelCollectPanel>();
    for (int i = 0; i < 60; ++i) engine::Engine::Step(FRAME);
    long frames = 0;
    const long before = s_CollectAllocations.load();
    for (auto _ : state) {
        engine::Engine::Step(FRAME);
        ++frames;
    }
    state.counters["allocations/frame"] =
        static_cast<double>(s_CollectAllocations.load() - before) / static_cast<double>(frames);
    engine::Engine::Reset();
}
BENCHMARK(BM_CollectIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

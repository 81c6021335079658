// The car's physics step over a long drive: 30,000 fixed steps of 0.02 s (ten minutes of driving)
// up a walled corridor of 9 by 4,000 units, the stick held up with a sway to either side every two
// seconds, in steps per wall second. Each step runs the car's driving step, the world's step, the
// poses written back and the contact messages. Allocations inside the steps are counted (the step
// is to make none once the world is warm).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/ui/TouchJoystick.hpp"
#include "game/driving/game/Car.hpp"
#include "game/ui/Joystick.hpp"

// GCC sees these replacements inlined beside the library's allocations and takes them for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<bool> s_Counting{false};
std::atomic<long> s_Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (s_Counting.load(std::memory_order_relaxed)) s_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int STEPS = 30'000;
constexpr float STEP = 0.02f;

void BM_CarPhysicsStepLongDrive(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        engine::Physics2D::SetAutoSimulation(false);
        auto* walls = engine::GameObject::Create("Corridor")->AddComponent<engine::EdgeCollider2D>();
        walls->SetPoints({{0, 0}, {9, 0}, {9, 4000}, {0, 4000}, {0, 0}});
        engine::GameObject* carObject = engine::GameObject::Create("Car");
        carObject->SetTag("Player");
        carObject->GetTransform()->SetPosition({4.5f, 2.5f, 0});
        auto* body = carObject->AddComponent<engine::Rigidbody2D>();
        body->SetDrag(3);
        body->SetAngularDrag(5);
        carObject->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 1});
        auto* car = carObject->AddComponent<game::Car>();
        engine::GameObject* stickObject = engine::GameObject::CreateUI("Joystick");
        auto* joystick = stickObject->AddComponent<game::Joystick>();
        auto* stick = stickObject->AddComponent<engine::TouchJoystick>();
        joystick->m_JoystickScript = stick;
        car->SetJoystick(joystick);
        stick->Begin({0, 0});
        stick->Move({0, 100});
        for (int i = 0; i < 100; ++i) engine::Physics2D::Simulate(STEP);  // warm the world's pools
        s_Allocations = 0;
        state.ResumeTiming();
        for (int i = 0; i < STEPS; ++i) {
            if (i % 100 == 0) {
                state.PauseTiming();
                stick->Move({(i / 100) % 2 == 0 ? 20.0f : -20.0f, 98});
                state.ResumeTiming();
            }
            s_Counting = true;
            engine::Physics2D::Simulate(STEP);
            s_Counting = false;
        }
        state.PauseTiming();
        if (car->GetTransform()->Position().y < 100) state.SkipWithError("the car did not drive up the corridor");
        state.counters["distance"] = car->GetTransform()->Position().y;
        state.counters["allocations"] = static_cast<double>(s_Allocations.load());
        engine::Engine::Reset();
        state.ResumeTiming();
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(STEPS), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CarPhysicsStepLongDrive)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

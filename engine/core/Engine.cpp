#include "engine/core/Engine.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PlayerPrefs.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/detail/SceneState.hpp"

namespace engine {

namespace {
struct DelayedDestroy {
    Ref<Object> target;
    double due;  // scaled time
};

struct EngineState {
    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;
    std::atomic<bool> posted{false};  // the queue is not empty, read without the lock
    std::condition_variable postedSignal;
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<FrameSystem*> systems;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<DelayedDestroy> delayed;
    // Per-frame buffers, kept between frames; a frame takes them out while it runs, so a nested
    // Step finds them empty and makes its own. The snapshot is kept with the tree count it was
    // collected at: while the count stands, the next frame would collect the same list.
    std::vector<Ref<Component>> spareSnapshot;
    std::uint64_t spareSnapshotEpoch = 0;
    bool spareSnapshotKept = false;
    std::vector<FrameSystem*> spareSystems;
    bool inFrame = false;
    bool manualClock = true;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double manualRealtime = 0;
};

EngineState& E() {
    static EngineState e;
    return e;
}
}  // namespace

class FrameLoop {
public:
    // Only subtrees holding components with per-frame work are walked, in hierarchy order; the
    // others would get calls that do nothing.
    static void Collect(GameObject* g, std::vector<Ref<Component>>& out) {
        if (!g->ActiveSelf() || g->IsPendingDestroy() || g->m_FrameWork == 0) return;
        for (auto& c : g->m_Components)
            if (c->m_CountsAsFrameWork) out.emplace_back(c.get());
        for (auto& ch : g->m_Children) Collect(ch.get(), out);
    }
    // Whether the next frame would call a hook of some component.
    static bool HasActiveFrameWork(GameObject* g) {
        if (!g->ActiveSelf() || g->IsPendingDestroy() || g->m_FrameWork == 0) return false;
        for (auto& c : g->m_Components)
            if (c->m_CountsAsFrameWork && c->IsActiveAndEnabled() && (c->m_Started || c->m_Awoken)) return true;
        for (auto& ch : g->m_Children)
            if (HasActiveFrameWork(ch.get())) return true;
        return false;
    }
    static bool HasActiveFrameWork() {
        auto& e = E();
        if (e.spareSnapshotKept && e.spareSnapshotEpoch == detail::s_TreeEpoch) {
            for (auto& c : e.spareSnapshot)
                if (c && c->IsActiveAndEnabled() && (c->m_Started || c->m_Awoken)) return true;
            return false;
        }
        for (Scene* s : detail::LoadedScenePair())
            if (s)
                for (auto& g : detail::SceneRoots(s))
                    if (HasActiveFrameWork(g.get())) return true;
        return false;
    }
    static void Snapshot(std::vector<Ref<Component>>& out) {
        out.clear();
        // Read in place: a walk that copies the scene and root lists would allocate each frame the tree changed.
        for (Scene* s : detail::LoadedScenePair())
            if (s)
                for (auto& g : detail::SceneRoots(s)) Collect(g.get(), out);
    }
    static void Start(const std::vector<Ref<Component>>& all) {
        for (auto& c : all)
            if (c && c->m_Awoken && !c->m_Started && c->IsActiveAndEnabled()) c->CallStart();
    }
    // A hook found to be the engine's empty one is not called again; it would do nothing.
    static void Update(const std::vector<Ref<Component>>& all) {
        for (auto& c : all)
            if (c && c->m_Started && !c->m_NoUpdate && c->IsActiveAndEnabled()) c->CallUpdate();
    }
    static void LateUpdate(const std::vector<Ref<Component>>& all) {
        for (auto& c : all)
            if (c && c->m_Started && !c->m_NoLateUpdate && c->IsActiveAndEnabled()) c->CallLateUpdate();
    }
    static void DestroyGameObject(GameObject* g) {
        if (g->ActiveInHierarchy()) g->DeactivateTree();
        g->DestroyTree();
        auto owned = g->DetachFromOwner();  // deleted here, with its children
    }
    static void DestroyComponent(Component* c) {
        GameObject* g = c->m_GameObject;
        if (!g || c == g->m_Transform) {
            Log::Error("A Transform cannot be destroyed on its own");
            return;
        }
        c->m_PendingDestroy = true;
        detail::TreeChanged();
        c->CallDisable();
        c->CallDestroy();
        g->RemoveComponent(c);
    }
};

// ---- Object lifetime ----

void Object::Destroy(Object* obj, float delay) {
    if (!obj || obj->m_PendingDestroy) return;
    if (delay > 0) {
        E().delayed.push_back({Ref<Object>(obj), Time::ElapsedTime() + delay});
        return;
    }
    obj->m_PendingDestroy = true;
    detail::TreeChanged();
    E().destroyQueue.emplace_back(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || !obj->m_Life.IsAlive()) return;
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        FrameLoop::DestroyGameObject(g);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        FrameLoop::DestroyComponent(c);
    }
}

void Object::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = obj;
    while (root->Parent()) root = root->Parent();
    Scene* target = SceneManager::DontDestroyOnLoadScene();
    if (root->GetScene() == target) return;
    auto self = root->DetachFromOwner();
    if (self) root->AttachTo(nullptr, target, std::move(self));
}

// ---- Engine ----

void Engine::Reset(const EngineOptions& options) {
    auto& e = E();
    e.mainThread = std::this_thread::get_id();
    e.inFrame = false;
    SceneManager::ResetAll();
    ResetRegistry::RunAll();
    // Cleared after the teardown: its hooks and the resets may post or destroy more.
    {
        std::lock_guard lock(e.queueMutex);
        e.queue.clear();
        e.posted.store(false, std::memory_order_release);
    }
    e.destroyQueue.clear();
    e.delayed.clear();
    Time::Reset();
    Clock::Reset();
    Clock::SetManual(options.manualClock);
    e.manualClock = options.manualClock;
    e.manualRealtime = 0;
    e.start = std::chrono::steady_clock::now();
    Application::Reset();
    Screen::Reset();
    PlayerPrefs::Reset();
    Log::SetEcho(options.echoLog);
}

void Engine::Step(float unscaledDelta) {
    auto& e = E();
    if (!(unscaledDelta >= 0)) unscaledDelta = 0;
    e.inFrame = true;
    double realtime;
    if (e.manualClock) {
        e.manualRealtime += unscaledDelta;
        realtime = e.manualRealtime;
        Clock::Advance(unscaledDelta);
    } else {
        realtime = std::chrono::duration<double>(std::chrono::steady_clock::now() - e.start).count();
    }
    Time::BeginFrame(unscaledDelta, realtime);

    std::vector<std::function<void()>> posted;
    // The lock only when something came: a frame without posts does not contend with the threads posting.
    if (e.posted.load(std::memory_order_acquire)) {
        std::lock_guard lock(e.queueMutex);
        posted.swap(e.queue);
        e.posted.store(false, std::memory_order_release);
    }
    for (auto& fn : posted) {
        try {
            fn();
        } catch (...) {
            LogCurrentException("Main-thread action");
        }
    }

    SceneManager::ProcessPendingLoads();

    auto all = std::exchange(e.spareSnapshot, {});
    auto systems = std::exchange(e.spareSystems, {});
    if (!std::exchange(e.spareSnapshotKept, false) || e.spareSnapshotEpoch != detail::s_TreeEpoch)
        FrameLoop::Snapshot(all);
    const std::uint64_t snapshotEpoch = detail::s_TreeEpoch;
    FrameLoop::Start(all);
    FrameLoop::Update(all);
    // The systems are copied before each walk: a hook may add or remove one.
    systems.assign(e.systems.begin(), e.systems.end());
    for (auto* s : systems) s->OnUpdate();
    FrameLoop::LateUpdate(all);
    systems.assign(e.systems.begin(), e.systems.end());
    for (auto* s : systems) s->OnLateUpdate();

    double now = Time::ElapsedTime();
    for (auto it = e.delayed.begin(); it != e.delayed.end();) {
        if (!it->target) {
            it = e.delayed.erase(it);
            continue;
        }
        if (it->due <= now) {
            e.destroyQueue.push_back(it->target);
            it = e.delayed.erase(it);
        } else {
            ++it;
        }
    }
    systems.assign(e.systems.begin(), e.systems.end());
    for (auto* s : systems) s->OnEndOfFrame();
    e.spareSnapshot = std::move(all);
    e.spareSnapshotEpoch = snapshotEpoch;
    e.spareSnapshotKept = true;
    e.spareSystems = std::move(systems);
    // OnDestroy hooks may destroy more; keep going until the queue is empty.
    while (!e.destroyQueue.empty()) {
        auto batch = std::move(e.destroyQueue);
        e.destroyQueue.clear();
        for (auto& r : batch) {
            if (!r) continue;
            Object::DestroyImmediate(r.Get());
        }
    }
    e.inFrame = false;
}

namespace {
bool HasPosted() { return E().posted.load(std::memory_order_acquire); }

// Nothing but the clocks changes while frames are skipped, so the bounds hold for the whole run.
// Asking stops once the frame `next` is known to be due, as it will run anyway.
DueBounds CollectBounds(const FrameTimes& next) {
    auto& e = E();
    DueBounds b;
    if (!e.destroyQueue.empty() || SceneManager::HasPendingLoads()) b.everyFrame = true;
    for (auto& d : e.delayed) b.scaled = std::min(b.scaled, d.target ? d.due : -INFINITY);
    for (auto* s : e.systems) {
        if (b.Reached(next)) return b;
        s->BoundDue(b);
    }
    if (!b.Reached(next) && FrameLoop::HasActiveFrameWork()) b.everyFrame = true;
    return b;
}
}  // namespace

Engine::FastForwardResult Engine::FastForward(double seconds, float frameDelta) {
    auto& e = E();
    assert(e.manualClock && !e.inFrame);
    FastForwardResult result;
    if (!(frameDelta > 0) || !(seconds > 0)) return result;
    double target = Time::UnscaledTime() + seconds - 1e-9;
    bool haveBounds = false;
    DueBounds bounds;
    while (Time::UnscaledTime() < target) {
        FrameTimes next = Time::Next(frameDelta, e.manualRealtime + frameDelta);
        if (!haveBounds) {
            bounds = CollectBounds(next);
            haveBounds = true;
        }
        // The network thread may post at any time.
        if (bounds.Reached(next) || HasPosted()) {
            Step(frameDelta);
            ++result.stepped;
            haveBounds = false;
            continue;
        }
        // The clocks move exactly as Step would move them.
        e.manualRealtime += frameDelta;
        Clock::Advance(frameDelta);
        Time::BeginFrame(frameDelta, e.manualRealtime);
        for (auto* s : e.systems) s->OnSkippedFrame();  // nothing runs that could add or remove one
        ++result.skipped;
    }
    return result;
}

void Engine::StepFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Engine::RunFor(double seconds, float frameDelta) {
    double target = Time::UnscaledTime() + seconds - 1e-9;
    while (Time::UnscaledTime() < target) Step(frameDelta);
}

bool Engine::RunUntil(const std::function<bool()>& done, double maxSeconds, float frameDelta) {
    double limit = Time::UnscaledTime() + maxSeconds;
    while (!done()) {
        if (Time::UnscaledTime() >= limit) return done();
        Step(frameDelta);
    }
    return true;
}

void Engine::RunRealtime(const std::function<bool()>& keepRunning, int fps) {
    using clock = std::chrono::steady_clock;
    auto frame = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / std::max(1, fps)));
    auto last = clock::now();
    while (keepRunning() && !Application::QuitRequested()) {
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        Step(std::min(dt, 0.25f));
        auto next = now + frame;
        std::this_thread::sleep_until(next);
    }
}

void Engine::Post(std::function<void()> action) {
    std::lock_guard lock(E().queueMutex);
    E().queue.push_back(std::move(action));
    E().posted.store(true, std::memory_order_release);
    E().postedSignal.notify_one();
}

bool Engine::WaitForPosted(double maxSeconds) {
    auto& e = E();
    std::unique_lock lock(e.queueMutex);
    return e.postedSignal.wait_for(lock, std::chrono::duration<double>(std::max(0.0, maxSeconds)),
                                   [&e] { return !e.queue.empty(); });
}

bool Engine::IsMainThread() { return std::this_thread::get_id() == E().mainThread; }
bool Engine::InFrame() { return E().inFrame; }

void Engine::AddSystem(FrameSystem* system) {
    auto& v = E().systems;
    if (std::find(v.begin(), v.end(), system) == v.end()) v.push_back(system);
}

void Engine::RemoveSystem(FrameSystem* system) {
    auto& v = E().systems;
    v.erase(std::remove(v.begin(), v.end(), system), v.end());
}

}  // namespace engine

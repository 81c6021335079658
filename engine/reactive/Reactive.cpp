// Disposables, object-bound subscriptions and the timer system.
#include "engine/reactive/Reactive.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"

namespace engine {

namespace {

// Runs its action at most once. The action is moved out first, so its captures are released as
// soon as it returns.
struct ActionNode : detail::DisposableNode {
    std::function<void()> action;
    void OnDispose() override {
        auto a = std::move(action);
        action = nullptr;
        if (a) a();
    }
};

enum class TimerKind { Time, Frames };

// `due` is a time on `clock` and serves Time timers; `dueFrame` serves Frames timers. `startFrame`
// keeps both kinds from firing in the frame they were started in.
struct TimerNode : detail::DisposableNode {
    TimerKind kind = TimerKind::Time;
    TimeKind clock = TimeKind::Scaled;
    double due = 0;
    double period = 0;  // 0: one-shot
    std::int64_t startFrame = 0;
    std::int64_t dueFrame = 0;
    std::int64_t tick = 0;
    std::function<void(std::int64_t)> action;
};

// Contains whatever the action throws, so one failing timer does not keep the ones after it in Run
// from firing.
void RunGuarded(const std::function<void(std::int64_t)>& action, std::int64_t tick) {
    try {
        action(tick);
    } catch (const std::exception& e) {
        Log::Error(std::string("Timer action failed: ") + e.what());
    } catch (...) {
        Log::Error("Timer action failed");
    }
}

class ReactiveSystem final : public FrameSystem {
public:
    static ReactiveSystem& Get() {
        static ReactiveSystem* s = [] {
            auto* p = new ReactiveSystem;
            Engine::AddSystem(p);
            ResetRegistry::Add("Timers", [p] { p->Reset(); });
            return p;
        }();
        return *s;
    }

    void OnUpdate() override {
        // IsDisposed is also true when the owner has died while the node itself was never
        // disposed. The Dispose call is what runs its OnDispose in that case.
        std::erase_if(m_Bound, [](Disposable& d) {
            if (!d.IsDisposed()) return false;
            d.Dispose();
            return true;
        });
        Run(TimerKind::Time);
    }
    void OnEndOfFrame() override { Run(TimerKind::Frames); }
    // Reports the earliest due time on each clock. A live frame timer counts frames, not time, so
    // it asks for every frame and the rest no longer matters.
    void BoundDue(DueBounds& bounds) const override {
        for (auto& t : m_Timers) {
            if (!t->IsLive()) continue;
            if (t->kind == TimerKind::Frames) {
                bounds.everyFrame = true;
                return;
            }
            double& bound = t->clock == TimeKind::Scaled     ? bounds.scaled
                            : t->clock == TimeKind::Unscaled ? bounds.unscaled
                                                             : bounds.realtime;
            bound = std::min(bound, t->due);
        }
    }
    void Reset() {
        auto timers = std::move(m_Timers);
        m_Timers.clear();
        // Marks the nodes so that handles still held report them as ended. The bound disposables
        // end when the local list goes out of scope, after the members are already empty.
        for (auto& t : timers) t->disposed = true;
        auto bound = std::move(m_Bound);
        m_Bound.clear();
    }

    void Add(std::shared_ptr<TimerNode> t) { m_Timers.push_back(std::move(t)); }
    void Bind(Disposable d) { m_Bound.push_back(std::move(d)); }

private:
    void Run(TimerKind kind) {
        std::int64_t frame = Time::FrameCount();
        // Timers started by an action wait for the next frame.
        std::size_t count = m_Timers.size();
        // `count` leaves out timers added by actions; the second test covers an action that
        // empties the list through Reset.
        for (std::size_t i = 0; i < count && i < m_Timers.size(); ++i) {
            // This copy keeps the node and its action alive when the action disposes its own
            // handle or adds timers that reallocate the list.
            auto t = m_Timers[i];
            if (t->kind != kind || !t->IsLive() || frame <= t->startFrame) continue;
            if (kind == TimerKind::Frames) {
                if (frame < t->dueFrame) continue;
                t->disposed = true;
                RunGuarded(t->action, 0);
                continue;
            }
            double now = Now(t->clock);
            if (now < t->due) continue;
            // Ended before the action runs, so the timer is finished even if the action throws.
            if (t->period <= 0) t->disposed = true;
            else {
                t->due += t->period;
                // With period 1 and due 5, firing at 5.2 gives 6, which keeps the rhythm. Firing
                // at 7.5 also gives 6, already past, so the next due time becomes 8.5.
                if (t->due <= now) t->due = now + t->period;
            }
            RunGuarded(t->action, t->tick++);
        }
        std::erase_if(m_Timers, [](const auto& t) { return !t->IsLive(); });
    }

    std::vector<std::shared_ptr<TimerNode>> m_Timers;
    std::vector<Disposable> m_Bound;
};

// The list and the returned handle share the node, so dropping the handle ends the timer.
Disposable StartTimer(std::shared_ptr<TimerNode> t) {
    t->startFrame = Time::FrameCount();
    ReactiveSystem::Get().Add(t);
    return Disposable(t);
}

// Negative, NaN and infinite times all become 0, which means the next frame.
double Sanitize(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

}  // namespace

Disposable Disposable::Create(std::function<void()> onDispose) {
    auto n = std::make_shared<ActionNode>();
    n->action = std::move(onDispose);
    return Disposable(n);
}

Disposable& Disposable::operator=(Disposable&& o) noexcept {
    if (this != &o) {
        // Whatever this handle owned ends before it takes over the new node.
        Dispose();
        m_Node = std::move(o.m_Node);
    }
    return *this;
}

void Disposable::Dispose() {
    // The handle is emptied and the node marked before OnDispose runs, so a Dispose called from
    // inside it does nothing.
    auto n = std::move(m_Node);
    m_Node.reset();
    if (!n || n->disposed) return;
    n->disposed = true;
    n->OnDispose();
}

void Disposable::AddTo(CompositeDisposable& owner) && { owner.Add(std::move(*this)); }

void Disposable::AddTo(const Object* owner) && {
    if (!m_Node) return;
    // The node checks this token itself, so delivery stops with the owner's death even before the
    // next update sweeps the handle out.
    m_Node->life = LifeToken::Of(owner);
    if (!m_Node->IsLive()) {
        Dispose();
        return;
    }
    ReactiveSystem::Get().Bind(std::move(*this));
}

void CompositeDisposable::Add(Disposable d) {
    if (m_Disposed) d.Dispose();
    else m_Items.push_back(std::move(d));
}

void CompositeDisposable::Dispose() {
    // Set before Clear, so anything added while the members are ending is ended too.
    m_Disposed = true;
    Clear();
}

void CompositeDisposable::Clear() {
    auto items = std::move(m_Items);
    m_Items.clear();
    for (auto& d : items) d.Dispose();
}

Disposable Timer::Once(TimeKind clock, float seconds, std::function<void()> action) {
    auto t = std::make_shared<TimerNode>();
    t->clock = clock;
    t->due = Now(clock) + Sanitize(seconds);
    t->action = [a = std::move(action)](std::int64_t) {
        if (a) a();
    };
    return StartTimer(t);
}

// The lower limit of 1e-9 keeps the period above 0, since Run treats a period of 0 as a one-shot
// timer.
Disposable Timer::Every(TimeKind clock, float period, std::function<void(std::int64_t)> action) {
    auto t = std::make_shared<TimerNode>();
    t->clock = clock;
    // A zero period would fire every frame; that is what it means here.
    t->period = std::max(Sanitize(period), 1e-9);
    t->due = Now(clock) + t->period;
    t->action = [a = std::move(action)](std::int64_t tick) {
        if (a) a(tick);
    };
    return StartTimer(t);
}

Disposable Timer::AfterFrames(int frames, std::function<void()> action) {
    auto t = std::make_shared<TimerNode>();
    t->kind = TimerKind::Frames;
    // Started in frame 100 with `frames` 3, it fires at the end of frame 103; values below 1 count
    // as 1.
    t->dueFrame = Time::FrameCount() + std::max(frames, 1);
    t->action = [a = std::move(action)](std::int64_t) {
        if (a) a();
    };
    return StartTimer(t);
}

}  // namespace engine

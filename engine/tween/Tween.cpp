// Tween cores (values, shakes, paths, sequences) and the frame system that advances them.
#include "engine/tween/Tween.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <unordered_map>

#include "engine/core/Engine.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

// ---- easing ----

namespace {

// std::pow(x, N) for N = 3 or 4, to the last bit, mostly without calling it. The power worked out in
// double is within 2^-29 of a float's spacing from the exact one, and the library's powf is within
// about 2^-9 of it (checked for every float in [-2, 2]), so both round to the same float unless the
// value lies near a halfway point between two floats: only those (about 3 %) call powf.
template <int N>
float Pow(float x) {
    const double square = static_cast<double>(x) * x;  // exact
    const double power = N == 3 ? square * x : square * square;
    const float rounded = static_cast<float>(power);
    const auto bits = std::bit_cast<std::uint32_t>(rounded);
    const std::uint32_t exponent = (bits >> 23) & 0xffu;
    // Normal and not a power of two, whose spacing differs on either side.
    if (std::fabs(x) <= 2 && exponent != 0 && (bits & 0x7fffffu) != 0) {
        const double spacing = std::bit_cast<double>(static_cast<std::uint64_t>(exponent - 150 + 1023) << 52);
        constexpr double NEAR_HALF = 0.5 - 1.0 / 64;
        if (std::fabs(power - static_cast<double>(rounded)) < spacing * NEAR_HALF) return rounded;
    }
    return std::pow(x, static_cast<float>(N));
}

// One rounded product, at every optimisation level: the optimiser turns pow(x, 2) into x * x, which
// the library's powf may round differently next to halfway points.
float Square(float x) { return x * x; }

}  // namespace

float EaseValue(Ease ease, float t) {
    constexpr float PI = Mathf::PI;
    constexpr float C1 = 1.70158f;
    constexpr float C2 = C1 * 1.525f;
    constexpr float C3 = C1 + 1;
    auto outBounce = [](float x) {
        constexpr float N = 7.5625f, D = 2.75f;
        if (x < 1 / D) return N * x * x;
        if (x < 2 / D) {
            x -= 1.5f / D;
            return N * x * x + 0.75f;
        }
        if (x < 2.5f / D) {
            x -= 2.25f / D;
            return N * x * x + 0.9375f;
        }
        x -= 2.625f / D;
        return N * x * x + 0.984375f;
    };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * PI / 2);
        case Ease::OutSine:
            return std::sin(t * PI / 2);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - Square(-2 * t + 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - Pow<3>(1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - Pow<3>(-2 * t + 2) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - Pow<4>(1 - t);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - Pow<4>(-2 * t + 2) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Square(-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            return C3 * t * t * t - C1 * t * t;
        case Ease::OutBack:
            return 1 + C3 * Pow<3>(t - 1) + C1 * Square(t - 1);
        case Ease::InOutBack:
            return t < 0.5f ? (Square(2 * t) * ((C2 + 1) * 2 * t - C2)) / 2
                            : (Square(2 * t - 2) * ((C2 + 1) * (t * 2 - 2) + C2) + 2) / 2;
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

// Where `played` seconds (the delay excepted) of loops of `duration` seconds fall: the loop and
// the progress in it come from one quotient, so a frame makes one division.
struct LoopPoint {
    long loop;
    double progress;
};
inline LoopPoint LoopOf(double loopsDone) {
    const auto loop = static_cast<long>(loopsDone);  // played >= 0, so the cast floors
    return {loop, loopsDone - static_cast<double>(loop)};
}
inline LoopPoint LoopAt(double played, double duration) { return LoopOf(played / duration); }
// 1 / `duration` when that is exact and normal (a duration of 2^k, as 1 s, 0.5 s or 2 s are):
// multiplying by it then gives the quotient to the last bit, without a division. Else 0.
inline double ExactInverse(double duration) {
    const auto bits = std::bit_cast<std::uint64_t>(duration);
    const std::uint64_t exponent = bits >> 52;  // the sign bit too: only positive durations
    if ((bits & ((std::uint64_t{1} << 52) - 1)) != 0 || exponent == 0 || exponent >= 2046) return 0;
    return std::bit_cast<double>((2046 - exponent) << 52);
}
// The ease's input for the progress in a loop; a yoyo runs its odd loops backwards.
inline bool Backwards(bool yoyo, long loop) { return yoyo && loop % 2 == 1; }
inline float EaseInput(double progress, bool backwards) {
    const auto t = static_cast<float>(progress);
    return backwards ? 1 - t : t;
}

namespace detail {

class TweenCore;
// Tells the frame system that `core` left its list (ended, or taken into a sequence).
void LeftList(TweenCore& core);

inline constexpr std::size_t NO_SLOT = static_cast<std::size_t>(-1);

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Reads the start values (first reached after the delay).
    virtual void Startup() {}
    // `t` is the eased progress of this loop; `local` the seconds into it.
    virtual void Apply(float t, double local) = 0;
    // The length that a speed-based tween covers.
    virtual float Distance() const { return 0; }
    // Whether something observable happens in every frame it runs, not only at its start and end.
    virtual bool IsPerFrame() const { return extras && extras->onUpdate; }

    double FullDuration() const { return loops < 0 ? INFINITY : delay + duration * loops; }
    bool IsTargetDead() const { return life.Ended(); }

    // Puts the tween at `position` seconds since creation (delay included).
    void Goto(double position) {
        if (killed) return;
        elapsed = position;
        if (position < delay) return;
        if (!started) {
            started = true;
            Startup();
            if (speedBased) duration = duration > 0 ? Distance() / duration : 0;
            CallHook(&Extras::onStart);
            if (killed) return;
        }
        double p = position - delay;
        bool finished = false;
        long loop = 0;
        double local = duration;
        double progress = 1;  // of this loop
        if (duration <= 0) {
            finished = loops >= 0;
            loop = std::max(loops - 1, 0);
        } else {
            const LoopPoint at = LoopAt(p, duration);
            loop = at.loop;
            progress = at.progress;
            local = progress * duration;
            if (loops >= 0 && loop >= loops) {
                finished = true;
                loop = loops - 1;
                local = duration;
                progress = 1;
            }
        }
        const bool backwards = Backwards(loopType == LoopType::Yoyo, loop);
        Apply(EaseValue(ease, EaseInput(progress, backwards)), backwards ? duration - local : local);
        if (killed) return;  // killed by a callback of a sequence
        CallHook(&Extras::onUpdate);
        if (killed) return;
        if (finished && !complete) {
            complete = true;
            CallHook(&Extras::onComplete);
            if (!inSequence) End(true);
        }
    }

    // Ends the tween; with `toEnd` it is first put at its end (an endless tween at the end of a loop).
    void Kill(bool toEnd) {
        if (killed) return;
        if (toEnd && !complete) {
            if (completing) return;  // called again from a callback of this jump to the end
            completing = true;
            if (loops < 0) {
                loops = std::max(
                    1L, static_cast<long>(std::floor(std::max(0.0, elapsed - delay) / std::max(duration, 1e-9))) + 1);
            }
            Goto(std::max(elapsed, FullDuration()));
            if (killed) return;
        }
        End(true);
    }

    // Marks the tween ended; callbacks are skipped for a dead target.
    void End(bool callbacks) {
        if (killed) return;
        killed = true;
        LeftList(*this);
        KillChildren();
        if (callbacks) CallHook(&Extras::onKill);
        if (extras && extras->completion) extras->completion->Finish();
    }
    virtual void KillChildren() {}

    // What most tweens never set lives apart, so that a running tween is read in few cache lines.
    struct Extras {
        std::function<void()> onStart, onUpdate, onComplete, onKill;
        std::shared_ptr<TaskState<void>> completion;
    };
    Extras& Extra() {
        if (!extras) extras = std::make_unique<Extras>();
        return *extras;
    }
    // The task that completes when the tween ends; one asked for after the end is complete already.
    const std::shared_ptr<TaskState<void>>& Completion() {
        auto& c = Extra().completion;
        if (!c) {
            c = std::make_shared<TaskState<void>>();
            if (killed) c->Finish();
        }
        return c;
    }
    void CallHook(std::function<void()> Extras::*hook) {
        if (extras) Call((*extras).*hook);
    }

    void Call(const std::function<void()>& fn) {
        if (!fn) return;
        try {
            fn();
        } catch (...) {
            LogCurrentException("Tween callback");
        }
    }

    // While the frame system runs the tween from its slot, `elapsed` there is the tween's and the
    // one here is stale; everything that reads or changes the tween from outside the frame's walk
    // first calls Synced (below), which brings it back here.
    double elapsed = 0;
    double duration = 0;
    double delay = 0;
    std::int64_t createdFrame = 0;
    int loops = 1;
    float timeScale = 1;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    TimeKind clock = TimeKind::Scaled;
    bool speedBased = false;
    bool relative = false;
    bool started = false;
    bool complete = false;
    bool completing = false;
    bool killed = false;
    bool paused = false;
    bool inSequence = false;
    LifeToken life;  // of the target; unbound without one
    std::unique_ptr<Extras> extras;
    const Object* target = nullptr;
    const Object* filedUnder = nullptr;  // the key of the frame system's by-target index
    std::size_t slot = NO_SLOT;          // in the frame system's list
    // Sets the value at eased progress `t`, without the virtual call: `fastData` is what it reads.
    void (*fastApply)(void* data, float t) = nullptr;
    void* fastData = nullptr;
};

}  // namespace detail

namespace {

using detail::NO_SLOT;
using detail::TweenCore;

// ---- value arithmetic ----

float Lerp(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
float Add(float a, float b) { return a + b; }
Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Dist(float a, float b) { return std::fabs(b - a); }
float Dist(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
float Dist(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
float Dist(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) +
                     (a.a - b.a) * (a.a - b.a));
}

// What a running value tween reads each frame, side by side.
template <class T>
struct ValueSetter {
    std::function<void(T)> set;
    T start{}, end{};

    static void Apply(void* data, float t) {
        auto& v = *static_cast<ValueSetter*>(data);
        v.set(Lerp(v.start, v.end, t));
    }
};

// What the frame's walk reads of a running tween, side by side in one array in the order the
// tweens were made: a tween that only moves is advanced from here and its setter's data alone.
enum Setter : std::uint8_t { OTHER_SETTER, FLOAT_SETTER, VECTOR3_SETTER };

struct alignas(64) Slot {
    double elapsed = 0;  // the tween's own while `fast`
    double duration = 0;
    double delay = 0;
    TweenCore* core = nullptr;
    void* data = nullptr;
    void (*apply)(void*, float) = nullptr;
    int loops = 1;
    float timeScale = 1;
    std::uint8_t ease = 0;   // an Ease
    std::uint8_t clock = 0;  // a TimeKind
    bool yoyo = false;
    bool bound = false;  // has a target whose death ends it
    // Started, no per-frame callback, not paused: each frame just sets the value.
    bool fast = false;
    std::uint8_t setter = 0;  // a Setter: which `apply` is, so the common ones are called inline
};
static_assert(sizeof(Slot) == 64);

class TweenSystem final : public FrameSystem {
public:
    static TweenSystem& Get() {
        static TweenSystem* s = [] {
            auto* p = new TweenSystem;
            Engine::AddSystem(p);
            ResetRegistry::Add("Tweens", [p] { p->Reset(); });
            return p;
        }();
        return *s;
    }

    void OnUpdate() override {
        m_Dropped.clear();
        const std::uint64_t epoch = m_Epoch;
        const std::int64_t frame = Time::FrameCount();
        const std::size_t count = m_Slots.size();  // tweens made during this update start next frame
        // A frame's deltas are fixed before the update step, so each clock's is read once.
        const double scaled = DeltaTime(TimeKind::Scaled), unscaled = DeltaTime(TimeKind::Unscaled);
        // A target can only have died if some lifetime ended since the last walk saw them all.
        const std::uint64_t lives = detail::s_EndedLifetimes;
        const bool livesSeen = lives == m_LivesSeen;
        for (std::size_t i = 0; i < count; ++i) {
            // The setters are in their stores: ask for the ones a few places ahead.
            if (i + PREFETCH < count) __builtin_prefetch(m_Slots[i + PREFETCH].data);
            Slot& s = m_Slots[i];
            if (s.fast && (!s.bound || (livesSeen && detail::s_EndedLifetimes == lives) || !s.core->IsTargetDead())) {
                // As TweenCore::Goto does it, for a loop that does not end in this frame.
                const double position =
                    s.elapsed +
                    (s.clock == static_cast<std::uint8_t>(TimeKind::Scaled) ? scaled : unscaled) * s.timeScale;
                const double played = position - s.delay;
                const double inverse = ExactInverse(s.duration);
                const LoopPoint at = inverse != 0 ? LoopOf(played * inverse) : LoopAt(played, s.duration);
                if (s.loops < 0 || at.loop < s.loops) {
                    s.elapsed = position;
                    const float eased =
                        EaseValue(static_cast<Ease>(s.ease), EaseInput(at.progress, Backwards(s.yoyo, at.loop)));
                    if (s.setter == FLOAT_SETTER) ValueSetter<float>::Apply(s.data, eased);
                    else if (s.setter == VECTOR3_SETTER) ValueSetter<Vector3>::Apply(s.data, eased);
                    else s.apply(s.data, eased);
                    if (m_Epoch != epoch) return;
                    continue;
                }
            }
            UpdateSlow(i, frame, scaled, unscaled);
            if (m_Epoch != epoch) return;
        }
        m_LivesSeen = lives;
        Compact();
    }

    // Fast-forward may skip a frame in which tweens only move: their values are set again when a
    // frame runs, from the same elapsed time. Their start and their end are due.
    void BoundDue(DueBounds& bounds) const override {
        std::int64_t frame = Time::FrameCount() + 1;
        const bool livesSeen = detail::s_EndedLifetimes == m_LivesSeen;
        for (const Slot& s : m_Slots) {
            if (s.fast) {
                if (s.bound && !livesSeen && s.core->IsTargetDead()) {
                    bounds.everyFrame = true;
                    return;
                }
                const double event = s.loops < 0 ? INFINITY : s.delay + s.duration * s.loops;
                const auto clock = static_cast<TimeKind>(s.clock);
                Lower(bounds, clock, DueBounds::Early(Now(clock), event - s.elapsed, s.timeScale));
                continue;
            }
            const TweenCore& t = *s.core;
            if (!Runs(t, frame)) continue;
            if (t.IsTargetDead() || t.IsPerFrame()) {
                bounds.everyFrame = true;
                return;
            }
            double event = t.started ? t.FullDuration() : t.delay;
            Lower(bounds, t.clock, DueBounds::Early(Now(t.clock), event - t.elapsed, t.timeScale));
        }
    }

    void OnSkippedFrame() override {
        std::int64_t frame = Time::FrameCount();
        const double deltas[] = {DeltaTime(TimeKind::Scaled), DeltaTime(TimeKind::Unscaled),
                                 DeltaTime(TimeKind::Realtime)};
        for (Slot& s : m_Slots) {
            if (s.fast) {
                s.elapsed = s.elapsed + deltas[s.clock] * s.timeScale;
                continue;
            }
            TweenCore& t = *s.core;
            if (Runs(t, frame)) t.elapsed = t.elapsed + deltas[static_cast<int>(t.clock)] * t.timeScale;
        }
    }

    void Reset() {
        ++m_Epoch;
        for (auto& t : m_Owners) {
            t->killed = true;  // nothing is called back into a world that is gone
            t->slot = NO_SLOT;
            t->filedUnder = nullptr;
        }
        m_Dropped.insert(m_Dropped.end(), m_Owners.begin(), m_Owners.end());
        m_Owners.clear();
        m_Slots.clear();
        m_ByTarget.clear();
        m_FirstHole = NO_SLOT;
        m_LivesSeen = ~std::uint64_t{0};
        m_Rng.seed(SEED);
    }

    // Brings a tween run from its slot back to its core, which from then on is read and changed.
    void Sync(TweenCore& c) {
        if (c.slot == NO_SLOT) return;
        Slot& s = m_Slots[c.slot];
        if (!s.fast) return;
        c.elapsed = s.elapsed;
        s.fast = false;
    }
    double ElapsedOf(const TweenCore& c) const {
        return c.slot != NO_SLOT && m_Slots[c.slot].fast ? m_Slots[c.slot].elapsed : c.elapsed;
    }

    void Left(TweenCore& c) {
        if (c.slot != NO_SLOT) m_FirstHole = std::min(m_FirstHole, c.slot);
    }

    // Runs `f` on every live tween of `target`, in the order they were made.
    template <class F>
    int ForTarget(const Object* target, F&& f) {
        auto it = target ? m_ByTarget.find(target) : m_ByTarget.end();
        if (it == m_ByTarget.end()) return 0;
        std::vector<std::shared_ptr<TweenCore>> found;
        for (TweenCore* c : it->second)
            if (!c->killed && !c->inSequence) found.push_back(m_Owners[c->slot]);
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->slot < b->slot; });
        int n = 0;
        for (auto& t : found)
            if (!t->killed && !t->inSequence && t->target == target) {
                f(*t);
                ++n;
            }
        return n;
    }

    void Retarget(TweenCore& c, const Object* target) {
        Unfile(c);
        c.target = target;
        if (target && c.slot != NO_SLOT) {
            m_ByTarget[target].push_back(&c);
            c.filedUnder = target;
        }
    }

    Tween Add(std::shared_ptr<TweenCore> t) {
        t->createdFrame = Time::FrameCount();
        t->slot = m_Slots.size();
        Slot& s = m_Slots.emplace_back();
        s.core = t.get();
        s.data = t->fastData;
        m_Owners.push_back(t);
        return Tween(std::move(t));
    }
    std::mt19937& Rng() { return m_Rng; }
    const std::vector<std::shared_ptr<TweenCore>>& Owners() const { return m_Owners; }

private:
    static bool Runs(const TweenCore& t, std::int64_t frame) {
        return !t.killed && !t.inSequence && !t.paused && frame > t.createdFrame;
    }
    static void Lower(DueBounds& bounds, TimeKind clock, double at) {
        double& bound = clock == TimeKind::Scaled     ? bounds.scaled
                        : clock == TimeKind::Unscaled ? bounds.unscaled
                                                      : bounds.realtime;
        bound = std::min(bound, at);
    }

    // A tween that starts, ends, calls back or is checked for its target goes through its core.
    void UpdateSlow(std::size_t i, std::int64_t frame, double scaled, double unscaled) {
        TweenCore* t = m_Slots[i].core;  // kept alive by m_Owners (or by m_Dropped after a reset)
        Sync(*t);
        if (!Runs(*t, frame)) return;
        const std::uint64_t epoch = m_Epoch;
        if (t->IsTargetDead()) {
            t->End(false);
        } else {
            t->Goto(t->elapsed + (t->clock == TimeKind::Scaled ? scaled : unscaled) * t->timeScale);
        }
        if (m_Epoch != epoch) return;
        // Callbacks may have made tweens (the list may have moved) or changed this one.
        if (t->fastApply && t->started && !t->killed && !t->paused && !t->inSequence && !t->complete &&
            !t->completing && t->duration > 0 && !(t->extras && t->extras->onUpdate)) {
            Slot& s = m_Slots[i];
            s.elapsed = t->elapsed;
            s.duration = t->duration;
            s.delay = t->delay;
            s.apply = t->fastApply;
            s.setter = s.apply == &ValueSetter<float>::Apply     ? FLOAT_SETTER
                       : s.apply == &ValueSetter<Vector3>::Apply ? VECTOR3_SETTER
                                                                 : OTHER_SETTER;
            s.loops = t->loops;
            s.timeScale = t->timeScale;
            s.ease = static_cast<std::uint8_t>(t->ease);
            s.clock = static_cast<std::uint8_t>(t->clock);
            s.yoyo = t->loopType == LoopType::Yoyo;
            s.bound = t->life.IsBound();
            s.fast = true;
        }
    }

    // Takes out the tweens that left, in frames where one did; the rest keep their order.
    void Compact() {
        if (m_FirstHole >= m_Slots.size()) return;
        std::vector<std::shared_ptr<TweenCore>> gone;  // freed last: a destructor may reach back here
        std::size_t w = m_FirstHole;
        for (std::size_t r = m_FirstHole; r < m_Slots.size(); ++r) {
            TweenCore* c = m_Slots[r].core;
            if (c->killed || c->inSequence) {
                Unfile(*c);
                c->slot = NO_SLOT;
                gone.push_back(std::move(m_Owners[r]));
                continue;
            }
            if (w != r) {
                m_Slots[w] = m_Slots[r];
                m_Owners[w] = std::move(m_Owners[r]);
                c->slot = w;
            }
            ++w;
        }
        m_Slots.resize(w);
        m_Owners.resize(w);
        m_FirstHole = NO_SLOT;
    }

    void Unfile(TweenCore& c) {
        if (!c.filedUnder) return;
        auto it = m_ByTarget.find(c.filedUnder);
        c.filedUnder = nullptr;
        if (it == m_ByTarget.end()) return;
        std::erase(it->second, &c);
        if (it->second.empty()) m_ByTarget.erase(it);
    }

    static constexpr std::size_t PREFETCH = 8;
    std::uint64_t m_Epoch = 0;
    std::uint64_t m_LivesSeen = ~std::uint64_t{0};
    std::size_t m_FirstHole = NO_SLOT;  // of the tweens that left since the last compaction
    std::vector<Slot> m_Slots;
    std::vector<std::shared_ptr<TweenCore>> m_Owners;  // beside m_Slots, index for index
    std::unordered_map<const Object*, std::vector<TweenCore*>> m_ByTarget;
    std::vector<std::shared_ptr<TweenCore>> m_Dropped;  // until no update can still be walking them
    static constexpr unsigned SEED = 20240601u;
    std::mt19937 m_Rng{SEED};
};

TweenSystem& Sys() { return TweenSystem::Get(); }

// The core, brought back from its slot: for every reading or change made outside the frame's walk.
TweenCore* Synced(TweenCore& c) {
    Sys().Sync(c);
    return &c;
}
TweenCore* Synced(const std::shared_ptr<TweenCore>& c) { return c ? Synced(*c) : nullptr; }

}  // namespace

void detail::LeftList(TweenCore& core) { Sys().Left(core); }

namespace {

// The setters of one value type side by side, so that a frame's walk reads them in as few cache
// lines as a plain array would; a freed place is taken again first.
template <class T>
class SetterStore {
public:
    static SetterStore& Get() {
        static auto* s = new SetterStore;  // outlives every tween, handles in statics included
        return *s;
    }
    ValueSetter<T>& Take() {
        if (m_Free.empty()) {
            auto& chunk = m_Chunks.emplace_back(std::make_unique<ValueSetter<T>[]>(CHUNK));
            for (std::size_t i = CHUNK; i-- > 0;) m_Free.push_back(&chunk[i]);
        }
        ValueSetter<T>* p = m_Free.back();
        m_Free.pop_back();
        return *p;
    }
    void Give(ValueSetter<T>& v) {
        v = ValueSetter<T>{};
        m_Free.push_back(&v);
    }

private:
    static constexpr std::size_t CHUNK = 256;
    std::vector<std::unique_ptr<ValueSetter<T>[]>> m_Chunks;
    std::vector<ValueSetter<T>*> m_Free;
};

template <class T>
class ValueTweener final : public TweenCore {
public:
    ValueSetter<T>& hot;
    std::function<T()> get;
    T endArg{};

    ValueTweener() : hot(SetterStore<T>::Get().Take()) {
        fastApply = &ValueSetter<T>::Apply;
        fastData = &hot;
    }
    ~ValueTweener() override { SetterStore<T>::Get().Give(hot); }
    ValueTweener(const ValueTweener&) = delete;
    ValueTweener& operator=(const ValueTweener&) = delete;
    void Startup() override {
        hot.start = get();
        hot.end = relative ? Add(hot.start, endArg) : endArg;
    }
    void Apply(float t, double) override { hot.set(Lerp(hot.start, hot.end, t)); }
    float Distance() const override { return Dist(hot.start, hot.end); }
};

template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto t = std::make_shared<ValueTweener<T>>();
    t->get = std::move(get);
    t->hot.set = std::move(set);
    t->endArg = end;
    t->duration = std::max(0.0f, duration);
    return Sys().Add(t);
}

// Piecewise-linear motion through points measured by length.
class PolylineTweener : public TweenCore {
public:
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;

    PolylineTweener() {
        fastApply = [](void* data, float t) { static_cast<TweenCore*>(data)->Apply(t, 0); };
        fastData = static_cast<TweenCore*>(this);
    }

    void Apply(float t, double) override { set(At(t)); }
    float Distance() const override { return m_Lengths.empty() ? 0 : m_Lengths.back(); }

protected:
    void SetPoints(std::vector<Vector3> points) {
        m_Points = std::move(points);
        m_Lengths.assign(m_Points.size(), 0);
        for (std::size_t i = 1; i < m_Points.size(); ++i)
            m_Lengths[i] = m_Lengths[i - 1] + Vector3::Distance(m_Points[i - 1], m_Points[i]);
    }
    // By length for paths; by equal time per segment for shakes.
    Vector3 At(float t) const {
        if (m_Points.empty()) return {};
        if (m_Points.size() == 1) return m_Points[0];
        std::size_t n = m_Points.size() - 1;
        if (m_ByTime) {
            float x = std::clamp(t, 0.0f, 1.0f) * n;
            std::size_t i = std::min(static_cast<std::size_t>(x), n - 1);
            return Vector3::Lerp(m_Points[i], m_Points[i + 1], x - i);
        }
        float total = m_Lengths.back();
        if (total <= 0) return m_Points.back();
        float d = t * total;
        if (d <= 0) return Vector3::Lerp(m_Points[0], m_Points[1], m_Lengths[1] > 0 ? d / m_Lengths[1] : 0);
        auto it = std::lower_bound(m_Lengths.begin(), m_Lengths.end(), d);
        std::size_t i = it == m_Lengths.end() ? n : static_cast<std::size_t>(it - m_Lengths.begin());
        i = std::clamp<std::size_t>(i, 1, n);
        float seg = m_Lengths[i] - m_Lengths[i - 1];
        return Vector3::Lerp(m_Points[i - 1], m_Points[i], seg > 0 ? (d - m_Lengths[i - 1]) / seg : 1);
    }
    bool m_ByTime = false;
    std::vector<Vector3> m_Points;
    std::vector<float> m_Lengths;
};

Vector3 TweenCatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2 * p1) + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

class PathTweener final : public PolylineTweener {
public:
    std::vector<Vector3> waypoints;
    PathType type = PathType::Linear;
    int resolution = 10;

    void Startup() override {
        std::vector<Vector3> pts{get()};
        pts.insert(pts.end(), waypoints.begin(), waypoints.end());
        if (type == PathType::Linear || pts.size() < 3) {
            SetPoints(std::move(pts));
            return;
        }
        std::vector<Vector3> samples{pts[0]};
        int steps = std::max(1, resolution);
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector3 p0 = i == 0 ? pts[0] : pts[i - 1];
            Vector3 p3 = i + 2 < pts.size() ? pts[i + 2] : pts[i + 1];
            for (int s = 1; s <= steps; ++s)
                samples.push_back(TweenCatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(s) / steps));
        }
        SetPoints(std::move(samples));
    }
};

class ShakeTweener final : public PolylineTweener {
public:
    Vector3 strength;
    ShakeOptions options;

    void Startup() override {
        m_ByTime = true;
        Vector3 origin = get();
        auto& rng = TweenSystem::Get().Rng();
        std::uniform_real_distribution<float> spread(-options.randomness, options.randomness);
        std::uniform_real_distribution<float> unit(-1, 1);
        int n = std::max(2, static_cast<int>(std::lround(options.vibrato * duration)));
        std::vector<Vector3> pts{origin};
        float angle = unit(rng) * 180;
        for (int i = 1; i < n; ++i) {
            float fade = options.fadeOut ? 1 - static_cast<float>(i - 1) / (n - 1) : 1;
            float rad = angle * Mathf::PI / 180;
            Vector3 off{std::cos(rad) * strength.x * fade, std::sin(rad) * strength.y * fade,
                        unit(rng) * strength.z * fade};
            Vector3 p = origin + off;
            if (options.snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
            pts.push_back(p);
            angle += 180 + spread(rng);  // roughly back the other way
        }
        pts.push_back(origin);
        SetPoints(std::move(pts));
    }
};

class SequenceCore final : public TweenCore {
public:
    bool IsPerFrame() const override { return true; }  // its children's callbacks fall between
    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    std::vector<Item> items;
    double lastStart = 0;
    double lastLocal = -1;
    long lastLoop = 0;

    void Add(double at, std::shared_ptr<TweenCore> t, std::function<void()> cb) {
        if (t) {
            Sys().Sync(*t);
            t->inSequence = true;
            detail::LeftList(*t);
            duration = std::max(duration, at + (t->loops < 0 ? t->delay + t->duration : t->FullDuration()));
        } else {
            duration = std::max(duration, at);
        }
        lastStart = at;
        items.push_back({at, std::move(t), std::move(cb)});
    }

    void Apply(float t, double local) override {
        long loop = static_cast<long>(std::floor(std::max(0.0, elapsed - delay) / std::max(duration, 1e-9)));
        if (loops >= 0) loop = std::min<long>(loop, loops - 1);
        bool forward = !(loopType == LoopType::Yoyo && loop % 2 == 1);
        if (loop != lastLoop) {
            bool lastForward = !(loopType == LoopType::Yoyo && lastLoop % 2 == 1);
            if (lastForward) FireCallbacks(lastLocal, duration);
            lastLocal = -1;
            lastLoop = loop;
        }
        for (auto& it : items) {
            if (!it.tween) continue;
            if (it.tween->IsTargetDead()) it.tween->End(false);
            else if (local >= it.start || it.tween->started) it.tween->Goto(std::max(0.0, local - it.start));
        }
        if (forward) FireCallbacks(lastLocal, local);
        lastLocal = local;
        (void)t;
    }

    void KillChildren() override {
        for (auto& it : items)
            if (it.tween) it.tween->End(true);
    }

private:
    void FireCallbacks(double after, double upTo) {
        for (auto& it : items)
            if (it.callback && it.start > after && it.start <= upTo && !killed) Call(it.callback);
    }
};

std::shared_ptr<TweenCore> Live(const std::shared_ptr<TweenCore>& c) { return c && !c->killed ? c : nullptr; }

}  // namespace

// ---- Tween handle ----

Tween& Tween::SetEase(Ease ease) {
    if (auto* c = Synced(m_Core)) c->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* c = Synced(m_Core)) c->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* c = Synced(m_Core)) {
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetClock(TimeKind clock) {
    if (auto* c = Synced(m_Core)) c->clock = clock;
    return *this;
}
Tween& Tween::SetTimeScale(float scale) {
    if (auto* c = Synced(m_Core)) c->timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
    return *this;
}
Tween& Tween::SetSpeedBased() {
    if (auto* c = Synced(m_Core)) c->speedBased = true;
    return *this;
}
Tween& Tween::SetRelative() {
    if (auto* c = Synced(m_Core)) c->relative = true;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (auto* c = Synced(m_Core)) {
        Sys().Retarget(*c, target);
        c->life = LifeToken::Of(target);
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto* c = Synced(m_Core)) c->Extra().onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* c = Synced(m_Core)) c->Extra().onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* c = Synced(m_Core)) c->Extra().onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto* c = Synced(m_Core)) c->Extra().onKill = std::move(fn);
    return *this;
}

void Tween::Kill() {
    if (auto c = Live(m_Core)) Synced(c)->Kill(false);
}
void Tween::Complete() {
    if (auto c = Live(m_Core)) Synced(c)->Kill(true);
}
void Tween::Pause() {
    if (auto* c = Synced(m_Core)) c->paused = true;
}
void Tween::Play() {
    if (auto* c = Synced(m_Core)) c->paused = false;
}
bool Tween::IsActive() const { return Live(m_Core) != nullptr; }
bool Tween::IsPlaying() const { return IsActive() && !m_Core->paused; }
bool Tween::IsComplete() const { return m_Core && m_Core->complete; }
float Tween::Duration() const { return m_Core ? static_cast<float>(m_Core->duration) : 0; }
float Tween::Elapsed() const { return m_Core ? static_cast<float>(Sys().ElapsedOf(*m_Core)) : 0; }
Task<void> Tween::AwaitCompletionAsync() const {
    return m_Core ? Task<void>(m_Core->Completion()) : Task<void>::Completed();
}

// ---- Sequence ----

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    core->ease = Ease::Linear;
    Sequence s;
    s.m_Core = Sys().Add(core).Core();
    return s;
}

namespace {
SequenceCore& Seq(const std::shared_ptr<TweenCore>& c) { return static_cast<SequenceCore&>(*c); }
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    auto& s = Seq(m_Core);
    s.Add(s.duration, tween.Core(), nullptr);
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    auto& s = Seq(m_Core);
    s.Add(s.lastStart, tween.Core(), nullptr);
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    Seq(m_Core).Add(std::max(0.0f, atSeconds), tween.Core(), nullptr);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    auto& s = Seq(m_Core);
    s.duration += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto& s = Seq(m_Core);
    s.Add(s.duration, nullptr, std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    Seq(m_Core).Add(std::max(0.0f, atSeconds), nullptr, std::move(fn));
    return *this;
}

// ---- factories ----

Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeValue<float>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return MakeValue<Vector2>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return MakeValue<Vector3>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeValue<Color>(std::move(g), std::move(s), end, d);
}

Tween Tweens::Shake(std::function<Vector3()> g, std::function<void(Vector3)> s, float duration, Vector3 strength,
                    ShakeOptions options) {
    auto t = std::make_shared<ShakeTweener>();
    t->get = std::move(g);
    t->set = std::move(s);
    t->duration = std::max(0.0f, duration);
    t->strength = strength;
    t->options = options;
    t->ease = Ease::Linear;
    return Sys().Add(t);
}

Tween Tweens::Path(std::function<Vector3()> g, std::function<void(Vector3)> s, std::vector<Vector3> waypoints,
                   float duration, PathType type, int resolution) {
    auto t = std::make_shared<PathTweener>();
    t->get = std::move(g);
    t->set = std::move(s);
    t->waypoints = std::move(waypoints);
    t->duration = std::max(0.0f, duration);
    t->type = type;
    t->resolution = resolution;
    return Sys().Add(t);
}

Tween Tweens::LocalMove(Transform* t, Vector3 end, float d) {
    return To([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, d).SetTarget(t);
}
Tween Tweens::Move(Transform* t, Vector3 end, float d) {
    return To([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, d).SetTarget(t);
}
Tween Tweens::Scale(Transform* t, Vector3 end, float d) {
    return To([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, d).SetTarget(t);
}
Tween Tweens::Scale(Transform* t, float end, float d) { return Scale(t, Vector3{end, end, end}, d); }
Tween Tweens::LocalRotate(Transform* t, Vector3 endEuler, float d) {
    return To([t] { return t->LocalEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, endEuler, d)
        .SetTarget(t);
}
Tween Tweens::AnchorPos(RectTransform* t, Vector2 end, float d) {
    return To([t] { return t->AnchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); }, end, d)
        .SetTarget(t);
}
Tween Tweens::LocalPath(Transform* t, std::vector<Vector3> waypoints, float d, PathType type, int resolution) {
    return Path([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, std::move(waypoints), d,
                type, resolution)
        .SetTarget(t);
}
Tween Tweens::ShakeLocalPosition(Transform* t, float d, float strength, ShakeOptions o) {
    return Shake([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, d,
                 {strength, strength, strength}, o)
        .SetTarget(t);
}
Tween Tweens::ShakeAnchorPos(RectTransform* t, float d, float strength, ShakeOptions o) {
    return Shake([t] { return Vector3(t->AnchoredPosition()); }, [t](Vector3 v) { t->SetAnchoredPosition(Vector2(v)); },
                 d, {strength, strength, 0}, o)
        .SetTarget(t);
}

int Tweens::Kill(const Object* target) {
    return Sys().ForTarget(target, [](TweenCore& t) { Synced(t)->Kill(false); });
}
int Tweens::Complete(const Object* target) {
    return Sys().ForTarget(target, [](TweenCore& t) { Synced(t)->Kill(true); });
}
bool Tweens::IsTweening(const Object* target) {
    return Sys().ForTarget(target, [](TweenCore&) {}) > 0;
}
void Tweens::KillAll() {
    for (auto& t : std::vector(Sys().Owners())) Synced(t)->Kill(false);
}
int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : Sys().Owners()) n += !t->killed && !t->inSequence;
    return n;
}

}  // namespace engine
